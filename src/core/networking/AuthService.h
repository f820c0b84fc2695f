#pragma once

#include <optional>
#include <string>

#include "core/networking/BaseNetworkService.h"
#include "core/networking/IAuthService.h"

namespace pelloria::networking {

// The common API's sign-in: an answer with ErrorCode 0 (the number or the text) and a Result
// puts its session token into the settings as "userAuthToken" and sends
// "socialNetworkAuthComplete"; anything else sends "socialNetworkAuthFailed" with the code (none
// when no answer came) and keeps the earlier token.
class AuthService : public BaseNetworkService, public IAuthService {
 public:
  using BaseNetworkService::BaseNetworkService;

  void authentiticate() override;

  bool isNewUser() const { return _isNewUser; }
  const std::optional<std::string>& authToken() const { return _authToken; }
  const std::optional<std::string>& expiresIn() const { return _expiresIn; }

 private:
  void onAnswer(const CallResult& result);

  bool _isNewUser = false;
  std::optional<std::string> _authToken;
  std::optional<std::string> _expiresIn;
  platform::OwnerToken _signInToken;
};

}  // namespace pelloria::networking
