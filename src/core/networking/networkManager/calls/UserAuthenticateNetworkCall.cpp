/*
 * Gathers the sign-in parameters once the settings arrive, then runs the common settings step.
 */
#include "core/networking/networkManager/calls/UserAuthenticateNetworkCall.h"

#include "core/networking/networkManager/ServiceParams.h"

namespace pelloria::networking {

void UserAuthenticateNetworkCall::setServiceParams(std::shared_ptr<ServiceParams> settings) {
  // A none is left out altogether, while an empty string is still set.
  const auto add = [this](const char* name, const std::optional<std::string>& value) {
    if (value) setParamValue(name, *value);
  };
  // Without settings these three are skipped, but the values below still go in.
  if (settings) {
    add("plexaKey", settings->getData(ServiceParams::PLEXA_KEY));
    add("externalUserAuthToken", settings->getData(ServiceParams::FB_APP_ACCESSTOKEN));
    add("authorizationKey", settings->getData(ServiceParams::AUTHORIZATION_KEY));
  }
  add("IP", _ip);
  add("location", _location);
  add("rs", _rs);
  setParamValue("forceCreate", true);
  // Comes last because it moves the settings away, and the reads above need them.
  AbstractPlatformNetworkCall::setServiceParams(std::move(settings));
}

}  // namespace pelloria::networking
