#pragma once

#include <optional>
#include <string>

#include "core/networking/networkManager/AbstractPlatformNetworkCall.h"

namespace pelloria::networking {

// Signs the player in to the platform's common API with the game's keys and the Facebook
// application token; the "Result" carries the session token. A sign-in is never answered from the
// cache: each one reaches the platform.
class UserAuthenticateNetworkCall : public AbstractPlatformNetworkCall {
 public:
  static constexpr const char* PATH = "User/Authenticate";

  explicit UserAuthenticateNetworkCall(std::optional<std::string> ip = std::nullopt,
                                       std::optional<std::string> location = std::nullopt,
                                       std::optional<std::string> rs = std::nullopt, CallCallback callback = {},
                                       bool useCachedData = true, bool preventDuplicateSends = true)
      : AbstractPlatformNetworkCall(PATH, {}, std::move(callback), useCachedData, preventDuplicateSends),
        _ip(std::move(ip)),
        _location(std::move(location)),
        _rs(std::move(rs)) {}

  bool writes() const override { return true; }
  void setServiceParams(std::shared_ptr<ServiceParams> settings) override;

 private:
  std::optional<std::string> _ip, _location, _rs;
};

}  // namespace pelloria::networking
