/*
 * Runs the platform-7 sign-in: one authentication call goes out, and its answer either updates the
 * shared settings and announces success, or announces failure. Offer calls later read the token
 * and user id from those settings.
 */
#include "core/networking/platform7/Auth7Service.h"

#include "core/networking/networkManager/BaseEntity.h"
#include "core/networking/networkManager/ServiceParams.h"
#include "core/networking/platform7/networkManager/calls/UserAuthenticate6xNetworkCall.h"

namespace pelloria::networking {

void Auth7Service::authentiticate() {
  const auto& settings = serviceParams();
  if (!settings) return;
  executeCall(std::make_shared<platform7::UserAuthenticate6xNetworkCall>(
      settings->getData(ServiceParams::AUTH_MODULE_URL).value_or(""),
      CallCallback([this](const CallResult& result) { onAnswer(result); }, _token)));
}

void Auth7Service::onAnswer(const CallResult& result) {
  // A null result, as from a disabled service, becomes a null JSON value and ends in the failure
  // branch with a null "errorCode".
  const platform::json::Value reply = result ? result->Result : platform::json::Value();
  const auto token = BaseEntity::parseAsString(BaseEntity::member(reply, "AccessToken"));
  if (!result || result->ErrorCode != 0 || !token || token->empty()) {
    NetworkManagerEvent failed(NetworkManagerEvent::SOCIAL_NETWORK_AUTH_FAILED,
                               {{"errorCode", result ? platform::json::Value(result->ErrorCode) : platform::json::Value()}});
    dispatchEvent(failed);
    return;
  }
  _accessToken = token;
  _expiresIn = BaseEntity::member(reply, "ExpiresIn");
  _userId = BaseEntity::parseAsString(BaseEntity::member(reply, "UserId"));
  // Stored before the success event, so a listener that starts an offer call at once already finds
  // the new token.
  serviceParams()->setData(ServiceParams::USER7_AUTH_TOKEN, *token);
  // An answer without a user id leaves the stored one in place.
  if (_userId) serviceParams()->setData(ServiceParams::PLATFORM_USER_ID, *_userId);
  NetworkManagerEvent complete(NetworkManagerEvent::SOCIAL_NETWORK_AUTH_COMPLETE);
  dispatchEvent(complete);
}

}  // namespace pelloria::networking
