#include "core/networking/platform7/networkManager/calls/AbstractPlatformNetworkCall.h"

#include "core/networking/networkManager/BaseEntity.h"
#include "core/networking/networkManager/NetworkManagerUtil.h"
#include "core/networking/networkManager/ServiceErrorCodes.h"
#include "core/networking/networkManager/ServiceParams.h"
#include "platform/net/UrlLoader.h"
#include "platform/runtime/IRuntime.h"

namespace pelloria::networking::platform7 {

namespace {

using platform::json::Value;
using Outcome = platform::UrlResponse::Outcome;

std::string codeReply(int code) { return "{\"ErrorCode\":" + std::to_string(code) + "}"; }

// The status is not looked at: a failed request's body is the reply, 1004 without one.
std::string replyText(const platform::UrlResponse& response) {
  if (response.outcome == Outcome::Answered && !response.truncated) {
    const bool failed = response.status < 200 || response.status >= 300;
    return failed && response.body.empty() ? codeReply(ServiceErrorCodes::IO_ERROR) : response.body;
  }
  if (response.outcome == Outcome::TlsFailure) return codeReply(ServiceErrorCodes::SECURITY_ERROR);
  if (response.outcome == Outcome::Refused) return codeReply(ServiceErrorCodes::NETWORK_ERROR);
  return codeReply(ServiceErrorCodes::IO_ERROR);
}

// A "." or ".." segment would climb out of the module's folder.
bool climbs(std::string_view path) {
  for (std::size_t start = 0; start <= path.size();) {
    const auto end = std::min(path.find('/', start), path.size());
    const auto piece = path.substr(start, end - start);
    if (piece == "." || piece == "..") return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

AbstractPlatformNetworkCall::AbstractPlatformNetworkCall(std::string moduleUrl, std::string path,
                                                         std::vector<KeyValuePair> params, CallCallback callback,
                                                         bool useCachedData)
    : AbstractNetworkCall(path, std::move(params), std::move(callback), useCachedData, true),
      _moduleUrl(std::move(moduleUrl)),
      _path(std::move(path)) {}

AbstractPlatformNetworkCall::~AbstractPlatformNetworkCall() = default;

std::string AbstractPlatformNetworkCall::segment(std::string_view value) { return NetworkManagerUtil::percentEncode(value); }

void AbstractPlatformNetworkCall::executeInternal() {
  const auto* settings = serviceParams().get();
  const std::string key = settings ? settings->getData(ServiceParams::PLEXA7_KEY).value_or("null") : "null";
  const std::string relative = segment(key) + "/" + _path;
  if (_moduleUrl.empty() || climbs(relative) || !runtime())
    return handleCallComplete(codeReply(ServiceErrorCodes::NETWORK_ERROR));

  Value record = Value::object();
  std::string query;
  auto add = [&](const std::string& name, const Value& value) {
    record[name] = value;
    query += (query.empty() ? "" : "&") + NetworkManagerUtil::percentEncode(name) + "=" +
             NetworkManagerUtil::percentEncode(NetworkManagerUtil::valueText(value));
  };
  for (const auto& pair : paramData()) add(pair.key(), pair.value);
  add("format", "json");
  setBytesSent(query.size());

  platform::UrlRequest request;
  request.url = _moduleUrl + "/" + relative;
  request.method = requestMethod() == "GET" ? "GET" : "POST";
  request.headers = {{"Content-Type", "application/json"}};
  if (request.method == "GET")
    request.url += "?" + query;
  else
    request.body = platform::json::stringify(record);
  send(std::move(request));
}

void AbstractPlatformNetworkCall::send(platform::UrlRequest request) {
  _loader = std::make_unique<platform::UrlLoader>(runtime()->urlSession());
  _inFlight = shared_from_this();
  _starting = true;
  _loader->start(std::move(request), [this](const platform::UrlResponse& response) { onTransferDone(response); },
                 weak_from_this());
  _starting = false;
  if (_earlyReply) {
    const auto self = std::move(_inFlight);
    handleCallComplete(std::exchange(_earlyReply, std::nullopt));
  }
}

void AbstractPlatformNetworkCall::onTransferDone(const platform::UrlResponse& response) {
  if (_starting) {
    _earlyReply = replyText(response);  // refused inside start: finish once it returns
    return;
  }
  const auto self = std::move(_inFlight);
  handleCallComplete(replyText(response));
}

CallResult AbstractPlatformNetworkCall::processData(const std::optional<std::string>& raw) {
  if (!raw) return nullptr;
  auto parsed = raw->empty() ? platform::json::ParseResult{} : platform::json::parse(*raw);
  return resultOf(parsed.ok() ? std::move(*parsed.value) : Value(*raw));
}

std::optional<Value> AbstractPlatformNetworkCall::codeMapped(const std::optional<std::string>& raw,
                                                            bool alwaysSetCode) {
  if (!raw) return std::nullopt;
  if (raw->empty()) return Value::object();
  auto parsed = platform::json::parse(*raw);
  if (!parsed.ok() || !parsed.value->is_object()) return std::nullopt;
  Value reply = std::move(*parsed.value);
  const Value& code = BaseEntity::member(reply, "Code");
  const auto number = code.is_number() ? BaseEntity::parseAsInteger(code) : 0;
  // A transport failure's own code stays: it must not read as a success.
  const bool failedTransfer = code.is_null() && PlatformCallResult::readErrorCode(BaseEntity::member(reply, "ErrorCode")) != 0;
  if (number != 0 || (alwaysSetCode && !failedTransfer)) reply["ErrorCode"] = number;
  return reply;
}

CallResult AbstractPlatformNetworkCall::resultOf(const Value& reply) {
  auto result = PlatformCallResult::withCode(PlatformCallResult::readErrorCode(BaseEntity::member(reply, "ErrorCode")));
  result->Result = reply;
  return result;
}

void AbstractPlatformNetworkCall::stop(CallResult data) {
  releaseTransfer();
  AbstractNetworkCall::stop(std::move(data));
}

void AbstractPlatformNetworkCall::releaseTransfer() {
  if (_starting) return;  // the loader is inside start; its outcome is taken when it returns
  _loader.reset();       // a closed transfer calls nobody back
  _inFlight.reset();
}

void AbstractPlatformNetworkCall::destroy() {
  releaseTransfer();
  AbstractNetworkCall::destroy();
}

}  // namespace pelloria::networking::platform7
