/*
 * Turns messages, batches and pings into HTTP requests and reports each outcome as a result word.
 * The public calls check and serialize their input, then meet in request, which stores a client
 * with its callback in _dict and starts it. When the client answers, finish removes that entry and
 * report passes the result on. Several requests can overlap because each has its own client.
 */
#include "connect/analytics/sdk/impl/HttpEventSender.h"

#include "connect/EventCorruptedException.h"
#include "connect/EventMessage.h"
#include "connect/EventMessageBatch.h"
#include "connect/analytics/sdk/impl/HttpClient.h"
#include "core/DebugTrace.h"
#include "platform/json/Json.h"
#include "platform/net/UrlResponse.h"
#include "platform/runtime/IRuntime.h"

namespace pelloria::sdk {

HttpEventSender::HttpEventSender(std::weak_ptr<platform::IRuntime> runtime, std::string baseAddress, Options options)
    : _runtime(std::move(runtime)),
      _baseAddress(std::move(baseAddress)),
      _options(options) {}

// Defined here, where HttpClient is a complete type, because destroying the unique_ptrs in _dict
// requires it.
HttpEventSender::~HttpEventSender() = default;

void HttpEventSender::check(const EventMessage& message) {
  if (message.eventId.empty() || message.eventName.empty()) throw EventCorruptedException(EMPTY_MESSAGE);
}

void HttpEventSender::check(const EventMessageBatch& batch) {
  if (batch.eventMessages.empty()) throw EventCorruptedException(EMPTY_BATCH);
}

void HttpEventSender::send(const EventMessage& message, Callback callback) {
  // Throws before anything is posted, so for a corrupted message the callback is not called.
  check(message);
  post(message.toJsonText(), REQUEST_TRACK_URI, std::move(callback));
}

void HttpEventSender::sendBatch(EventMessageBatch& batch, Callback callback) {
  check(batch);
  post(batch.toJsonText(), REQUEST_BATCH_URI, std::move(callback));
}

void HttpEventSender::sendPing(const Callback& callback) { request("", REQUEST_PING_URI, "GET", callback); }

void HttpEventSender::post(std::string body, const char* path, Callback callback) {
  // The trace has to come before the next line, which moves the body away.
  if (_options.isDebug) DebugTrace::write(std::string(TRACE_SEND) + body);
  request(std::move(body), path, "POST", callback);
}

void HttpEventSender::report(const Callback& callback, const std::string& result) {
  // Listeners on this sender hear the result before the callback does; an empty callback is
  // skipped.
  dispatchEventWith(result);
  if (callback) callback(result);
}

void HttpEventSender::request(std::string body, const char* path, const char* method, const Callback& callback) {
  const auto runtime = _runtime.lock();
  // No server configured: nothing is sent or looked up, and the events stay stored.
  if (!runtime || _baseAddress.empty()) return report(callback, HttpClient::ERROR);
  // The two parts are joined as they are, so the base address must end with its own slash.
  auto client = std::make_unique<HttpClient>(_baseAddress + path, _options.timeoutMs);
  HttpClient* key = client.get();
  // The entry must exist before the client starts, because a refused request calls finish before
  // send returns. Moving the unique_ptr leaves the client where it is, so key stays valid until
  // finish erases the entry.
  _dict.emplace(key, std::make_pair(std::move(client), callback));
  key->send(runtime->urlSession(), std::move(body), method,
            [this, key](const std::string& result, const platform::UrlResponse& response) {
              finish(key, result, response);
            });
}

void HttpEventSender::finish(HttpClient* client, const std::string& result, const platform::UrlResponse& response) {
  const auto found = _dict.find(client);
  if (found == _dict.end()) return;
  // Moved out first because the erase destroys the stored callback along with the client.
  const Callback callback = std::move(found->second.second);
  _dict.erase(found);  // the client is done; its loader has let the request go
  if (response.outcome == platform::UrlResponse::Outcome::Refused && !_refusalTraced) {
    _refusalTraced = true;  // a refused address is refused every minute; say it once
    DebugTrace::write(TRACE_REFUSED + response.error);
  }
  // Runs after the erase, so inFlight no longer counts this request when the callback is called.
  report(callback, result);
}

}  // namespace pelloria::sdk
