/*
 * Reads one inventory item, settling whose item it is only when the settings arrive. The
 * constructor sets the item key and keeps the user id aside, since "me" cannot become a login
 * before then.
 */
#include "core/networking/networkManager/calls/UserInventoryGetNetworkCall.h"

#include "core/networking/networkManager/NetworkManagerUtil.h"
#include "core/networking/networkManager/ServiceParams.h"

namespace pelloria::networking {

UserInventoryGetNetworkCall::UserInventoryGetNetworkCall(std::optional<std::string> key,
                                                         std::optional<std::string> userId, CallCallback callback,
                                                         bool useCachedData, bool preventDuplicateSends)
    : AbstractPlatformNetworkCall(PATH, {{"key", NetworkManagerUtil::textOrNull(key)}}, std::move(callback),
                                  useCachedData, preventDuplicateSends),
      _userId(std::move(userId)) {}

void UserInventoryGetNetworkCall::setServiceParams(std::shared_ptr<ServiceParams> settings) {
  AbstractPlatformNetworkCall::setServiceParams(std::move(settings));
  // The match is exact: "me" gives the login, while "Me" is sent as it stands. A missing id
  // compares unequal to "me", so it takes the second branch and goes in as null.
  if (_userId == ME)
    appendSetting("userId", ServiceParams::LOGIN);
  else
    setParamValue("userId", NetworkManagerUtil::textOrNull(_userId));
  appendSetting("authorizationKey", ServiceParams::AUTHORIZATION_KEY);
}

std::vector<platform::json::Value> UserInventoryGetNetworkCall::signatureKeys(const platform::json::Value& result) const {
  return fieldTexts(result, {"Key", "PrivatePayload", "Quantity"});
}

}  // namespace pelloria::networking
