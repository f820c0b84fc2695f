#include "connect/analytics/sdk/impl/HttpClient.h"

#include "platform/net/UrlLoader.h"
#include "platform/net/UrlSession.h"

namespace pelloria {

HttpClient::HttpClient(std::string address, int timeoutMs) : _address(std::move(address)), _timeoutMs(timeoutMs) {}

HttpClient::~HttpClient() = default;

void HttpClient::send(platform::UrlSession& session, std::string message, std::string method, OnResult onResult) {
  _currentHttpStatus = 0;
  platform::UrlRequest request;
  request.url = _address;
  request.method = std::move(method);
  request.headers = {{"Content-Type", "application/json"}};
  request.body = std::move(message);
  request.connectTimeoutMs = _timeoutMs;
  request.timeoutMs = _timeoutMs;
  _loader = std::make_unique<platform::UrlLoader>(session);
  _loader->start(std::move(request), [this, onResult = std::move(onResult)](const platform::UrlResponse& response) {
    _currentHttpStatus = response.status;
    onResult(resultOf(response), response);  // last: it may destroy this client
  });
}

void HttpClient::destroy() { _loader.reset(); }

const char* HttpClient::resultOf(const platform::UrlResponse& response) {
  if (!response.answered()) return ERROR;
  const int status = response.status;
  if (status >= 200 && status < 300) return COMPLETE;
  // A failing or busy server will take the events later: only a refusal of the events themselves
  // lets them go.
  if (status == BadRequest || status == Forbidden) return SERVER_DECLINE;
  return ERROR;
}

}  // namespace pelloria
