#pragma once

#include <optional>
#include <string>

#include "core/networking/networkManager/AbstractPlatformNetworkCall.h"
#include "core/networking/networkManager/ServiceParams.h"

namespace pelloria::networking {

// Saves the signed-in player's points on a universal leaderboard, signed over the value, the
// replace flag and the timestamp. A write: each one reaches the platform.
class UniversalLeaderboardSavePointsNetworkCall : public AbstractPlatformNetworkCall {
 public:
  UniversalLeaderboardSavePointsNetworkCall(const std::optional<std::string>& leaderboardKey, double value,
                                            bool isReplaceValue, CallCallback callback = {},
                                            bool useCachedData = true, bool preventDuplicateSends = true);

  bool writes() const override { return true; }
  void setServiceParams(std::shared_ptr<ServiceParams> settings) override;

 protected:
  std::vector<SettingParam> settingParams() const override {
    return {{"userSessionKey", ServiceParams::USER_AUTH_TOKEN}};
  }
};

}  // namespace pelloria::networking
