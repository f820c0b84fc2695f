/*
 * Turns a call's parameters into one HTTP request and its outcome into a reply text for the base
 * class. sendParams builds the request and send starts it; onTransferDone passes the reply to
 * handleCallComplete, which finishes the call. While the transfer runs, _inFlight points at the
 * call itself, and this cycle is broken by the outcome, by stop or by destroy.
 */
#include "core/networking/networkManager/AbstractHttpNetworkCall.h"

#include "core/networking/networkManager/NetworkManagerUtil.h"
#include "core/networking/networkManager/ServiceErrorCodes.h"
#include "platform/net/UrlLoader.h"
#include "platform/runtime/IRuntime.h"

namespace pelloria::networking {

using Outcome = platform::UrlResponse::Outcome;

AbstractHttpNetworkCall::~AbstractHttpNetworkCall() = default;

std::string AbstractHttpNetworkCall::failureReply(const platform::UrlResponse& response) {
  if (response.outcome == Outcome::TlsFailure) return NetworkManagerUtil::codeReply(ServiceErrorCodes::SECURITY_ERROR);
  if (response.outcome == Outcome::Refused) return NetworkManagerUtil::codeReply(ServiceErrorCodes::NETWORK_ERROR);
  return NetworkManagerUtil::codeReply(ServiceErrorCodes::IO_ERROR);
}

// Parameters a=1 and b=2 give the query a=1&b=2 or the body {"a":1,"b":2}. The bytes sent are the
// query's length, 7 here, for POST as well. The address must have no query yet, since a "?" is
// added.
void AbstractHttpNetworkCall::sendParams(std::string url, const std::vector<KeyValuePair>& params) {
  if (!runtime()) return handleCallComplete(NetworkManagerUtil::codeReply(ServiceErrorCodes::NETWORK_ERROR));
  platform::json::Value record = platform::json::Value::object();
  std::string query;
  for (const auto& pair : params) {
    record[pair.key()] = pair.value;
    query += (query.empty() ? "" : "&") + NetworkManagerUtil::percentEncode(pair.key()) + "=" +
             NetworkManagerUtil::percentEncode(NetworkManagerUtil::valueText(pair.value));
  }
  setBytesSent(query.size());
  platform::UrlRequest request;
  request.method = requestMethod() == "GET" ? "GET" : "POST";
  request.headers = {{"Content-Type", "application/json"}};
  if (request.method == "GET" && !query.empty()) url += "?" + query;
  if (request.method == "POST") request.body = platform::json::stringify(record);
  request.url = std::move(url);
  send(std::move(request));
}

void AbstractHttpNetworkCall::send(platform::UrlRequest request) {
  _loader = std::make_unique<platform::UrlLoader>(runtime()->urlSession());
  // Throws unless a shared_ptr already owns the call.
  _inFlight = shared_from_this();
  _starting = true;
  _loader->start(std::move(request), [this](const platform::UrlResponse& response) { onTransferDone(response); },
                 weak_from_this());
  _starting = false;
  if (_earlyReply) {
    // Finishing destroys the loader and clears the base state; self keeps the object itself until
    // this block ends.
    const auto self = std::move(_inFlight);
    handleCallComplete(std::exchange(_earlyReply, std::nullopt));
  }
}

void AbstractHttpNetworkCall::onTransferDone(const platform::UrlResponse& response) {
  if (_starting) {
    _earlyReply = replyText(response);  // the loader is still inside start: finish once it returns
    return;
  }
  const auto self = std::move(_inFlight);
  handleCallComplete(replyText(response));
}

void AbstractHttpNetworkCall::stop(CallResult data) {
  releaseWebServiceCall();
  AbstractNetworkCall::stop(std::move(data));
}

void AbstractHttpNetworkCall::releaseWebServiceCall() {
  // A call stopped meanwhile is already finished, so handleCallComplete drops the outcome that
  // comes later.
  if (_starting) return;  // the loader is inside start; its outcome is taken when it returns
  _loader.reset();       // a closed transfer calls nobody back
  _inFlight.reset();
}

void AbstractHttpNetworkCall::destroy() {
  releaseWebServiceCall();
  AbstractNetworkCall::destroy();
}

}  // namespace pelloria::networking
