/*
 * Sets the authorization key, if the settings hold one, before the common settings step; null
 * settings go straight to that step.
 */
#include "core/networking/networkManager/calls/UserDetailsGetListNetworkCall.h"

#include "core/networking/networkManager/ServiceParams.h"

namespace pelloria::networking {

void UserDetailsGetListNetworkCall::setServiceParams(std::shared_ptr<ServiceParams> settings) {
  if (settings)
    if (const auto key = settings->getData(ServiceParams::AUTHORIZATION_KEY)) setParamValue("authorizationKey", *key);
  AbstractPlatformNetworkCall::setServiceParams(std::move(settings));
}

}  // namespace pelloria::networking
