/*
 * Sends one sign-in call through the base service and turns its answer into stored fields, a
 * setting and one event. The fields and the setting are written before the success event goes out,
 * so a listener can read them at once.
 */
#include "core/networking/AuthService.h"

#include "core/networking/networkManager/NetworkManagerEvent.h"
#include "core/networking/networkManager/ServiceParams.h"
#include "core/networking/networkManager/calls/UserAuthenticateNetworkCall.h"

namespace pelloria::networking {

void AuthService::authentiticate() {
  executeCall(std::make_shared<UserAuthenticateNetworkCall>(
      std::nullopt, std::nullopt, std::nullopt,
      CallCallback([this](const CallResult& result) { onAnswer(result); }, _signInToken)));
}

void AuthService::onAnswer(const CallResult& result) {
  if (!result || result->ErrorCode != 0 || !result->hasResult()) {
    // The code is null when no answer came. An answer without a result also lands here, so a
    // failure may carry errorCode 0.
    NetworkManagerEvent failed(NetworkManagerEvent::SOCIAL_NETWORK_AUTH_FAILED,
                               {{"errorCode", result ? platform::json::Value(result->ErrorCode) : platform::json::Value()}});
    dispatchEvent(failed);
    return;
  }
  const auto& answer = result->Result;
  _isNewUser = BaseEntity::parseAsBoolean(BaseEntity::member(answer, "IsNewUser"));
  _authToken = BaseEntity::parseAsString(BaseEntity::member(answer, "AuthToken"));
  // ExpiresIn is a record, and its text sits one level down.
  _expiresIn = BaseEntity::parseAsString(BaseEntity::member(BaseEntity::member(answer, "ExpiresIn"), "DateTime"));
  if (_authToken && _serviceParams) _serviceParams->setData(ServiceParams::USER_AUTH_TOKEN, *_authToken);
  NetworkManagerEvent complete(NetworkManagerEvent::SOCIAL_NETWORK_AUTH_COMPLETE);
  dispatchEvent(complete);
}

}  // namespace pelloria::networking
