#pragma once

#include <optional>
#include <string>

#include "core/networking/networkManager/AbstractPlatformNetworkCall.h"
#include "core/networking/networkManager/ServiceParams.h"

namespace pelloria::networking {

// Saves the signed-in player's value on a game's leaderboard in a division, signed over the value,
// the replace flag and the timestamp; "ts" stands before the session token. A write: each one
// reaches the platform.
class GameLeaderboardSaveNetworkCall : public AbstractPlatformNetworkCall {
 public:
  static constexpr const char* PATH = "GameLeaderboard/Save";

  GameLeaderboardSaveNetworkCall(const std::optional<std::string>& gameKey,
                                 const std::optional<std::string>& gameDivision, double value, bool isReplaceValue,
                                 CallCallback callback = {}, bool useCachedData = true,
                                 bool preventDuplicateSends = true);

  bool writes() const override { return true; }
  void setServiceParams(std::shared_ptr<ServiceParams> settings) override;

 protected:
  std::vector<SettingParam> settingParams() const override {
    return {{"ts", ServiceParams::START_SERVER_TIME}, {"userAuthToken", ServiceParams::USER_AUTH_TOKEN}};
  }
};

}  // namespace pelloria::networking
