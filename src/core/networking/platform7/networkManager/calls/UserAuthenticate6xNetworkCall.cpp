/*
 * Gives the sign-in call its session token when the settings arrive, and later maps the answer to
 * a result.
 */
#include "core/networking/platform7/networkManager/calls/UserAuthenticate6xNetworkCall.h"

#include "core/networking/networkManager/ServiceErrorCodes.h"
#include "core/networking/networkManager/ServiceParams.h"

namespace pelloria::networking::platform7 {

void UserAuthenticate6xNetworkCall::setServiceParams(std::shared_ptr<ServiceParams> settings) {
  if (settings)
    if (const auto token = settings->getData(ServiceParams::USER_AUTH_TOKEN)) setParamValue("userAuthToken6x", *token);
  AbstractPlatformNetworkCall::setServiceParams(std::move(settings));
}

CallResult UserAuthenticate6xNetworkCall::processData(const std::optional<std::string>& raw) {
  const auto reply = codeMapped(raw, true);
  // Missing text also ends here, so the callback gets a result with a code rather than the base's
  // null.
  return resultOf(reply ? *reply : platform::json::Value{{"ErrorCode", ServiceErrorCodes::BAD_RESULT}});
}

}  // namespace pelloria::networking::platform7
