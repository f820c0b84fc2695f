/*
 * Adds to the platform calls what the offer module needs: the session token as a parameter, the
 * user id in the path and the echo of an offer's id or code in the result. The first two are
 * filled in when the settings arrive, before the request is built.
 */
#include "core/networking/platform7/networkManager/calls/AbstractOfferNetworkCall.h"

#include "core/networking/networkManager/ServiceErrorCodes.h"
#include "core/networking/networkManager/ServiceParams.h"

namespace pelloria::networking::platform7 {

namespace {

std::vector<KeyValuePair> targetParams(const std::optional<std::string>& target) {
  if (!target) return {};
  return {KeyValuePair("target", *target)};
}

}  // namespace

void AbstractOfferNetworkCall::setServiceParams(std::shared_ptr<ServiceParams> settings) {
  if (settings)
    if (const auto token = settings->getData(ServiceParams::USER7_AUTH_TOKEN)) setParamValue("authToken", *token);
  AbstractPlatformNetworkCall::setServiceParams(std::move(settings));
}

CallResult AbstractOfferNetworkCall::processData(const std::optional<std::string>& raw) {
  // Calls without an echo keep the plain handling, so their "Code" is not copied into ErrorCode.
  if (!_echo) return AbstractPlatformNetworkCall::processData(raw);
  auto reply = codeMapped(raw, false);
  // The failure result carries no echo; otherwise the echo replaces a reply field of the same
  // name.
  if (!reply) return resultOf({{"ErrorCode", ServiceErrorCodes::BAD_RESULT}});
  (*reply)[_echo->first] = _echo->second;
  return resultOf(*reply);
}

GetUserOffersNetworkCall::GetUserOffersNetworkCall(std::string moduleUrl, std::string userId,
                                                   std::optional<std::string> target, CallCallback callback,
                                                   bool useCachedData)
    : AbstractOfferNetworkCall(std::move(moduleUrl), "offer/user/", targetParams(target), std::move(callback),
                               useCachedData),
      _userId(std::move(userId)) {}

void GetUserOffersNetworkCall::setServiceParams(std::shared_ptr<ServiceParams> settings) {
  std::string userId = _userId;
  // With a stored id of 42, "me" gives "offer/user/42"; without one it gives "offer/user/null".
  if (userId == "me") userId = settings ? settings->getData(ServiceParams::PLATFORM_USER_ID).value_or("null") : "null";
  // Extends the stored path, so settings may be set only once per call object: a second time would
  // append the id again.
  appendToPath(segment(userId));
  AbstractOfferNetworkCall::setServiceParams(std::move(settings));
}

}  // namespace pelloria::networking::platform7
