#pragma once

#include <optional>
#include <string>

#include "core/networking/networkManager/CallCallback.h"
#include "core/networking/platform7/AbstractPlatform7Service.h"
#include "core/networking/platform7/IAuth7Service.h"
#include "platform/events/OwnerToken.h"

namespace pelloria::networking {

// Trades the platform session token for a platform-7 one. Only an answer with ErrorCode 0 and an
// access token counts: its token goes to "user7AuthToken", its user id to "platformUserId", and
// "socialNetworkAuthComplete" follows; anything else leaves the settings as they were and sends
// "socialNetworkAuthFailed" with the code.
class Auth7Service : public AbstractPlatform7Service<IAuth7Service> {
 public:
  using AbstractPlatform7Service::AbstractPlatform7Service;

  // Without settings nothing happens.
  void authentiticate() override;

  const std::optional<std::string>& accessToken() const { return _accessToken; }
  const platform::json::Value& expiresIn() const { return _expiresIn; }
  const std::optional<std::string>& userId() const { return _userId; }

 private:
  void onAnswer(const CallResult& result);

  std::optional<std::string> _accessToken;
  platform::json::Value _expiresIn;
  std::optional<std::string> _userId;
  platform::OwnerToken _token;
};

}  // namespace pelloria::networking
