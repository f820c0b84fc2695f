#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "core/networking/networkManager/AbstractPlatformNetworkCall.h"
#include "core/networking/networkManager/ServiceParams.h"

namespace pelloria::networking {

// Saves one key of the player's platform data, signed over the key, the value and the timestamp.
class UserPlexaDataSaveNetworkCall : public AbstractPlatformNetworkCall {
 public:
  static constexpr const char* PATH = "User/PlexaData/Save";
  using Text = std::optional<std::string>;

  // The expiration date goes out as milliseconds since the epoch, or null without one.
  UserPlexaDataSaveNetworkCall(Text key, Text value, std::optional<std::chrono::system_clock::time_point> expirationDate,
                               Text referralUserLogin, Text access, CallCallback callback = {},
                               bool useCachedData = true, bool preventDuplicateSends = true);

  bool writes() const override { return true; }
  void setServiceParams(std::shared_ptr<ServiceParams> settings) override;

 protected:
  std::vector<SettingParam> settingParams() const override {
    return {{"authorizationKey", ServiceParams::AUTHORIZATION_KEY}, {"userAuthToken", ServiceParams::USER_AUTH_TOKEN}};
  }
};

}  // namespace pelloria::networking
