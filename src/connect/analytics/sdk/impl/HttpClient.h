#pragma once

#include <functional>
#include <memory>
#include <string>

namespace pelloria {

namespace platform {
class UrlLoader;
class UrlSession;
struct UrlResponse;
}  // namespace platform

// One request to the analytics server and the result word its outcome maps to. The reply's
// content is never read.
class HttpClient {
 public:
  static constexpr const char* COMPLETE = "complete";
  static constexpr const char* SERVER_DECLINE = "server_decline";
  static constexpr const char* ERROR = "error";
  static constexpr int OK = 200;
  static constexpr int BadRequest = 400;
  static constexpr int Forbidden = 403;

  // The result word, and the request's outcome for whoever reports it.
  using OnResult = std::function<void(const std::string& result, const platform::UrlResponse& response)>;

  HttpClient(std::string address, int timeoutMs);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts the request; onResult runs once, from a later frame, or before send returns when
  // the request is refused. Send nothing on this client after that call: onResult may have
  // destroyed it.
  void send(platform::UrlSession& session, std::string message, std::string method, OnResult onResult);
  void destroy();  // lets the request go unheard

  // 2xx "complete"; 400 and 403 "server_decline"; any other status (5xx and 429 among them), a
  // failure or a refusal "error".
  static const char* resultOf(const platform::UrlResponse& response);

 private:
  std::string _address;
  int _timeoutMs;
  std::unique_ptr<platform::UrlLoader> _loader;
  int _currentHttpStatus = 0;
};

}  // namespace pelloria
