#include "core/networking/networkManager/AbstractPlatformNetworkCall.h"

#include <cmath>
#include <mutex>

#include "core/Logger.h"
#include "core/networking/networkManager/BatchCallResult.h"
#include "core/networking/networkManager/NetworkCallTypes.h"
#include "core/networking/networkManager/NetworkManagerUtil.h"
#include "core/networking/networkManager/ServiceErrorCodes.h"
#include "core/networking/networkManager/ServiceParams.h"
#include "platform/net/UrlLoader.h"
#include "platform/runtime/IRuntime.h"

namespace pelloria::networking {

namespace {

using platform::json::Value;
using Outcome = platform::UrlResponse::Outcome;

std::string codeReply(int code) { return "{\"ErrorCode\":" + std::to_string(code) + "}"; }

// Only a whole 2xx answer is a reply; every other status, a cut reply and every failed transfer
// end the call as an I/O error, a TLS failure as a security error.
std::string replyText(const platform::UrlResponse& response) {
  if (response.outcome == Outcome::Answered && response.status >= 200 && response.status < 300 &&
      !response.truncated)
    return response.body;
  if (response.outcome == Outcome::TlsFailure) return codeReply(ServiceErrorCodes::SECURITY_ERROR);
  if (response.outcome == Outcome::Refused) return codeReply(ServiceErrorCodes::NETWORK_ERROR);
  return codeReply(ServiceErrorCodes::IO_ERROR);
}

// The protocol signs with "null" when the game has no key; said once, by the setting's name only.
std::optional<std::string> signingKey(const ServiceParams* settings) {
  auto key = settings ? settings->getData(ServiceParams::MD_5_SIGN) : std::nullopt;
  if (!key) {
    static std::once_flag traced;
    std::call_once(traced, [] { Logger::log("Backend signing key not set, signing with null:", ServiceParams::MD_5_SIGN); });
  }
  return key;
}

const Value* envelopeOf(const Value& top) {
  const Value* envelope = nullptr;
  if (top.is_object() && !top.empty()) envelope = &top.begin().value();
  if (top.is_array() && !top.empty()) envelope = &top.front();
  return envelope && !envelope->is_null() ? envelope : nullptr;
}

}  // namespace

AbstractPlatformNetworkCall::AbstractPlatformNetworkCall(std::string id, std::vector<KeyValuePair> params,
                                                         CallCallback callback, bool useCachedData,
                                                         bool preventDuplicateSends)
    : AbstractNetworkCall(std::move(id), std::move(params), std::move(callback), useCachedData, preventDuplicateSends) {}

AbstractPlatformNetworkCall::~AbstractPlatformNetworkCall() = default;

void AbstractPlatformNetworkCall::executeInternal() {
  const auto* settings = serviceParams().get();
  const auto address = settings ? settings->getData(ServiceParams::PLEXA_COMMON_SERVICE) : std::nullopt;
  const std::string tenant = settings ? settings->getData(ServiceParams::PLEXA_KEY).value_or("null") : "null";
  if (!address || tenant == "." || tenant == "..") return handleCallComplete(codeReply(ServiceErrorCodes::NETWORK_ERROR));

  Value record = Value::object();
  std::string query;
  for (const auto& pair : paramData()) {
    record[pair.key()] = pair.value;
    query += (query.empty() ? "" : "&") + NetworkManagerUtil::percentEncode(pair.key()) + "=" +
             NetworkManagerUtil::percentEncode(NetworkManagerUtil::valueText(pair.value));
  }
  setBytesSent(query.size());
  std::string url = *address + "/" + NetworkManagerUtil::percentEncode(tenant) + "/" + executeMethodName();
  if (requestMethod() == "GET") {
    if (!query.empty()) url += "?" + query;
    return send(url, {});
  }
  send(url, platform::json::stringify(record));
}

void AbstractPlatformNetworkCall::send(const std::string& url, const std::string& body) {
  if (!runtime()) return handleCallComplete(codeReply(ServiceErrorCodes::NETWORK_ERROR));
  platform::UrlRequest request;
  request.url = url;
  request.method = requestMethod() == "GET" ? "GET" : "POST";
  request.headers = {{"Content-Type", "application/json"}};
  request.body = body;
  _loader = std::make_unique<platform::UrlLoader>(runtime()->urlSession());
  _inFlight = shared_from_this();
  _starting = true;
  _loader->start(std::move(request), [this](const platform::UrlResponse& response) { onTransferDone(response); },
                 weak_from_this());
  _starting = false;
  if (_earlyReply) handleCallComplete(std::exchange(_earlyReply, std::nullopt));
}

void AbstractPlatformNetworkCall::onTransferDone(const platform::UrlResponse& response) {
  if (_starting) {
    _earlyReply = replyText(response);  // the loader is still inside start: finish once it returns
    return;
  }
  const auto self = std::move(_inFlight);
  handleCallComplete(replyText(response));
}

CallResult AbstractPlatformNetworkCall::processData(const std::optional<std::string>& raw) {
  const Value top = parseReply(raw);
  if (PlatformCallResult::readErrorCode(BaseEntity::member(top, "ErrorCode")) != 0)
    return std::make_shared<PlatformCallResult>(&top);
  if (!top.is_object() && !top.is_array()) return PlatformCallResult::withCode(ServiceErrorCodes::BAD_RESULT);
  const Value* envelope = envelopeOf(top);
  CallResult result = id() == NetworkCallTypes::BATCH_CALL ? std::make_shared<BatchCallResult>(envelope)
                                                           : std::make_shared<PlatformCallResult>(envelope);
  verifyReply(*result);
  return result;
}

void AbstractPlatformNetworkCall::verifyReply(PlatformCallResult& result) const {
  if (!result.hasResult()) return;
  auto keys = signatureKeys(result.Result);
  if (keys.empty()) return;
  const bool stamped = std::isfinite(result.ts) && result.ts != 0;
  if (result.sign && !result.sign->empty() && stamped) {
    keys.emplace_back(result.ts);
    if (NetworkManagerUtil::createSignature(keys, signingKey(serviceParams().get())) == *result.sign) return;
  }
  result.ErrorCode = ServiceErrorCodes::INVALID_SIGNATURE;
}

void AbstractPlatformNetworkCall::addTimestampAndSignature(std::vector<Value> signList) {
  const auto* settings = serviceParams().get();
  if (const auto ts = settings ? settings->getData(ServiceParams::START_SERVER_TIME) : std::nullopt) {
    signList.emplace_back(*ts);
    setParamValue("ts", *ts);
  }
  setParamValue("sign", NetworkManagerUtil::createSignature(signList, signingKey(settings)));
}

void AbstractPlatformNetworkCall::stop(CallResult data) {
  releaseWebServiceCall();
  AbstractNetworkCall::stop(std::move(data));
}

void AbstractPlatformNetworkCall::releaseWebServiceCall() {
  if (_starting) return;  // the loader is inside start; its outcome is taken when it returns
  _loader.reset();       // a closed transfer calls nobody back
  _inFlight.reset();
}

void AbstractPlatformNetworkCall::destroy() {
  releaseWebServiceCall();
  AbstractNetworkCall::destroy();
}

}  // namespace pelloria::networking
