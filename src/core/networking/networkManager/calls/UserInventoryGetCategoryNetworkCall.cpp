#include "core/networking/networkManager/calls/UserInventoryGetCategoryNetworkCall.h"

#include "core/networking/networkManager/ServiceParams.h"

namespace pelloria::networking {

void UserInventoryGetCategoryNetworkCall::setServiceParams(std::shared_ptr<ServiceParams> settings) {
  AbstractPlatformNetworkCall::setServiceParams(std::move(settings));
  // An existing parameter keeps its place, so the login stands first.
  if (const auto login = setting(ServiceParams::LOGIN); login && getParamValue("userId").is_null())
    setParamValue("userId", *login);
  appendSetting("authorizationKey", ServiceParams::AUTHORIZATION_KEY);
}

}  // namespace pelloria::networking
