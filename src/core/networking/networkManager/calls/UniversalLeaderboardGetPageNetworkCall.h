/*
 * Assembles a leaderboard page request whose own parameters are complete at construction. The
 * authorization key is the one value named for the settings step, and this class neither signs
 * anything nor overrides that step, unlike the call that saves points.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/networking/networkManager/AbstractPlatformNetworkCall.h"
#include "core/networking/networkManager/NetworkCallTypes.h"
#include "core/networking/networkManager/NetworkManagerUtil.h"
#include "core/networking/networkManager/ServiceParams.h"

namespace pelloria::networking {

// Reads a page of a universal leaderboard.
class UniversalLeaderboardGetPageNetworkCall : public AbstractPlatformNetworkCall {
 public:
  using Text = std::optional<std::string>;

  // The three numbers go in as given, zero included, while a text without a value becomes null.
  // With the key "weekly", no time frame, page size 20, page 0 and offset 0, the list starts
  // "weekly", null, 20, 0, 0. Page number and offset are independent here: neither is worked out
  // from the other.
  UniversalLeaderboardGetPageNetworkCall(const Text& leaderboardKey, const Text& timeFrame, std::int32_t pageSize,
                                         std::int32_t pageNumber, std::int32_t offset, const Text& userIds,
                                         const Text& userDataKeys, CallCallback callback = {},
                                         bool useCachedData = true, bool preventDuplicateSends = true)
      : AbstractPlatformNetworkCall(NetworkCallTypes::UNIVERSAL_LEADERBOARD_GET_PAGE,
                                    {{"leaderboardKey", NetworkManagerUtil::textOrNull(leaderboardKey)},
                                     {"timeFrame", NetworkManagerUtil::textOrNull(timeFrame)},
                                     {"pageSize", pageSize},
                                     {"pageNumber", pageNumber},
                                     {"offset", offset},
                                     {"userIds", NetworkManagerUtil::textOrNull(userIds)},
                                     {"userDataKeys", NetworkManagerUtil::textOrNull(userDataKeys)}},
                                    std::move(callback), useCachedData, preventDuplicateSends) {}

 protected:
  // Uses the authorization key, where the points save names the player's session token.
  std::vector<SettingParam> settingParams() const override {
    return {{"authorizationKey", ServiceParams::AUTHORIZATION_KEY}};
  }
};

}  // namespace pelloria::networking
