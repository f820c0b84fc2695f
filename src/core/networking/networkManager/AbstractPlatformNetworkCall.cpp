/*
 * Sends a call to the service and checks the reply. setServiceParams adds settings as parameters,
 * executeInternal builds the address and hands over to sendParams, and replyText and processData
 * turn the outcome into a result. fieldTexts and listFieldTexts gather values for a signature,
 * whose order matters. Failures of transfer, status, format or signature all reach the callback as
 * an ErrorCode.
 */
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

namespace pelloria::networking {

namespace {

using platform::json::Value;
using Outcome = platform::UrlResponse::Outcome;

// The protocol signs with "null" when the game has no key; said once, by the setting's name only.
std::optional<std::string> signingKey(const ServiceParams* settings) {
  auto key = settings ? settings->getData(ServiceParams::MD_5_SIGN) : std::nullopt;
  if (!key) {
    static std::once_flag traced;
    std::call_once(traced, [] { Logger::log("Backend signing key not set, signing with null:", ServiceParams::MD_5_SIGN); });
  }
  return key;
}

// The member's name does not matter: {"getUser": {...}} gives the inner record, and [x, y] gives
// x. The pointer leads into top, which must outlive it.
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
    : AbstractHttpNetworkCall(std::move(id), std::move(params), std::move(callback), useCachedData,
                              preventDuplicateSends) {}

// Only a whole 2xx answer is a reply; every other status and a cut reply end the call as an I/O
// error.
std::string AbstractPlatformNetworkCall::replyText(const platform::UrlResponse& response) const {
  if (response.outcome != Outcome::Answered) return failureReply(response);
  const bool whole = response.status >= 200 && response.status < 300 && !response.truncated;
  return whole ? response.body : NetworkManagerUtil::codeReply(ServiceErrorCodes::IO_ERROR);
}

void AbstractPlatformNetworkCall::setServiceParams(std::shared_ptr<ServiceParams> settings) {
  // The base must store the settings first, as appendSetting reads them from there.
  AbstractHttpNetworkCall::setServiceParams(std::move(settings));
  for (const auto& param : settingParams()) appendSetting(param.name, param.key);
}

void AbstractPlatformNetworkCall::executeInternal() {
  const auto* settings = serviceParams().get();
  const auto address = settings ? settings->getData(ServiceParams::PLEXA_COMMON_SERVICE) : std::nullopt;
  const std::string tenant = settings ? settings->getData(ServiceParams::PLEXA_KEY).value_or("null") : "null";
  // Percent-encoding leaves dots as they are, and a path step of "." or ".." would be resolved
  // away, so the call would go to another path.
  if (!address || tenant == "." || tenant == "..") return handleCallComplete(NetworkManagerUtil::codeReply(ServiceErrorCodes::NETWORK_ERROR));
  // With key k1 and method user/get the address is followed by /k1/user/get; the method name is
  // not encoded, so its slash stays.
  sendParams(*address + "/" + NetworkManagerUtil::percentEncode(tenant) + "/" + executeMethodName(), paramData());
}

CallResult AbstractPlatformNetworkCall::processData(const std::optional<std::string>& raw) {
  const Value top = parseReply(raw);
  // A code at the top, from the server or from a failed transfer, settles the result: no envelope
  // is opened and no signature checked.
  if (PlatformCallResult::readErrorCode(BaseEntity::member(top, "ErrorCode")) != 0)
    return std::make_shared<PlatformCallResult>(&top);
  if (!top.is_object() && !top.is_array()) return PlatformCallResult::withCode(ServiceErrorCodes::BAD_RESULT);
  const Value* envelope = envelopeOf(top);
  CallResult result = id() == NetworkCallTypes::BATCH_CALL ? std::make_shared<BatchCallResult>(envelope)
                                                           : std::make_shared<PlatformCallResult>(envelope);
  verifyReply(*result);
  return result;
}

// Applies when a result is present and signatureKeys returns values for it. A missing sign, or a
// ts that is zero or not finite, then counts the same as a mismatch. Only ErrorCode changes and
// Result stays, so readers must look at the code first.
void AbstractPlatformNetworkCall::verifyReply(PlatformCallResult& result) const {
  if (!result.hasResult()) return;
  auto keys = signatureKeys(result.Result);
  if (keys.empty()) return;
  const bool stamped = std::isfinite(result.ts) && result.ts != 0;
  if (result.sign && !result.sign->empty() && stamped) {
    // ts goes last, as in addTimestampAndSignature.
    keys.emplace_back(result.ts);
    if (NetworkManagerUtil::createSignature(keys, signingKey(serviceParams().get())) == *result.sign) return;
  }
  result.ErrorCode = ServiceErrorCodes::INVALID_SIGNATURE;
}

// Fields id and name of {"id":7} give 7 and "undefined", so a missing field keeps its place in the
// signed list. A field that is null stays null.
std::vector<Value> AbstractPlatformNetworkCall::fieldTexts(const Value& entry, std::initializer_list<const char*> fields) {
  std::vector<Value> texts;
  if (entry.is_array() && entry.empty()) return texts;  // no entry came
  for (const char* field : fields) {
    const auto found = entry.find(field);  // end() also when the entry is no record
    texts.push_back(found == entry.end() ? Value("undefined") : *found);
  }
  return texts;
}

// Two records with two fields give four texts in one flat list; an empty array among the entries
// adds none.
std::vector<Value> AbstractPlatformNetworkCall::listFieldTexts(const Value& result,
                                                               std::initializer_list<const char*> fields) {
  std::vector<Value> texts;
  if (!result.is_array()) return texts;
  for (const auto& entry : result)
    for (auto& text : fieldTexts(entry, fields)) texts.push_back(std::move(text));
  return texts;
}

// Needs the settings in place. Without START_SERVER_TIME the signature covers the given list alone
// and ts is not set. A second call replaces the sign parameter where it stands.
void AbstractPlatformNetworkCall::addTimestampAndSignature(std::vector<Value> signList) {
  const auto* settings = serviceParams().get();
  if (const auto ts = settings ? settings->getData(ServiceParams::START_SERVER_TIME) : std::nullopt) {
    signList.emplace_back(*ts);
    setParamValue("ts", *ts);
  }
  setParamValue("sign", NetworkManagerUtil::createSignature(signList, signingKey(settings)));
}

}  // namespace pelloria::networking
