#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

#include "connect/IEventSender.h"

namespace pelloria {

class HttpClient;
namespace platform {
class IRuntime;
struct UrlResponse;
}  // namespace platform

namespace sdk {

// The tracking library's own sender: one message to "api/event/track", a batch to
// "api/event/batch", the ping to "api/event/ping", each one request with one callback. Any
// number may be in flight. Bodies are traced only in debug mode: they carry the player's ids.
class HttpEventSender : public IEventSender {
 public:
  static constexpr const char* REQUEST_TRACK_URI = "api/event/track";
  static constexpr const char* REQUEST_BATCH_URI = "api/event/batch";
  static constexpr const char* REQUEST_PING_URI = "api/event/ping";
  static constexpr const char* EMPTY_MESSAGE = "EventMessage must be not empty.";
  static constexpr const char* EMPTY_BATCH = "EventMessageBatch must be not empty.";
  static constexpr const char* TRACE_SEND = "HttpEventSender => sendMessage ::";
  static constexpr const char* TRACE_REFUSED = "HttpEventSender => the analytics server address is refused :: ";
  static constexpr int DEFAULT_TIMEOUT_MS = 30000;

  struct Options {
    bool isDebug = false;
    int timeoutMs = DEFAULT_TIMEOUT_MS;  // to connect, and for the whole request
  };

  HttpEventSender(std::weak_ptr<platform::IRuntime> runtime, std::string baseAddress, Options options);
  ~HttpEventSender() override;

  void send(const EventMessage& message, Callback callback = nullptr) override;
  void sendBatch(EventMessageBatch& batch, Callback callback = nullptr) override;
  void sendPing(const Callback& callback = nullptr) override;

  std::size_t inFlight() const { return _dict.size(); }

 protected:
  // EventCorruptedException for a message without its id or name, or a batch without messages.
  static void check(const EventMessage& message);
  static void check(const EventMessageBatch& batch);
  void post(std::string body, const char* path, Callback callback);
  // Dispatches the result on this sender, then calls the callback.
  void report(const Callback& callback, const std::string& result);

 private:
  void request(std::string body, const char* path, const char* method, const Callback& callback);
  void finish(HttpClient* client, const std::string& result, const platform::UrlResponse& response);

  std::weak_ptr<platform::IRuntime> _runtime;
  std::string _baseAddress;
  Options _options;
  std::unordered_map<HttpClient*, std::pair<std::unique_ptr<HttpClient>, Callback>> _dict;
  bool _refusalTraced = false;
};

}  // namespace sdk
}  // namespace pelloria
