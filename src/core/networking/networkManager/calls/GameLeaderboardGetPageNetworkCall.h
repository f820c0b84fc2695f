/*
 * Describes one leaderboard page request: the constructor turns its arguments into named
 * parameters, and the base class does the sending and the reply handling. The division falls back
 * through the same helper as the game data reads, so a missing one means "default" in both places.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/networking/networkManager/AbstractPlatformNetworkCall.h"
#include "core/networking/networkManager/NetworkManagerUtil.h"
#include "core/networking/networkManager/ServiceParams.h"
#include "core/networking/networkManager/calls/GameDataGetNetworkCall.h"

namespace pelloria::networking {

// Reads a page of a game's leaderboard in a division ("default" when none is named).
class GameLeaderboardGetPageNetworkCall : public AbstractPlatformNetworkCall {
 public:
  static constexpr const char* PATH = "GameLeaderboard/GetPage";
  using Text = std::optional<std::string>;

  // Page size, page number and offset go out exactly as given. With both flags left true, a batch
  // may answer this call from its cache, or leave it out when the same request was the last one
  // sent.
  GameLeaderboardGetPageNetworkCall(const Text& gameKey, const Text& gameDivision, const Text& timeFrame,
                                    std::int32_t pageSize, std::int32_t pageNumber, std::int32_t offset,
                                    const Text& logins, CallCallback callback = {}, bool useCachedData = true,
                                    bool preventDuplicateSends = true)
      : AbstractPlatformNetworkCall(PATH,
                                    {{"gameKey", NetworkManagerUtil::textOrNull(gameKey)},
                                     {"gameDivision", GameDataGetNetworkCall::division(gameDivision)},
                                     {"timeFrame", NetworkManagerUtil::textOrNull(timeFrame)},
                                     {"pageSize", pageSize},
                                     {"pageNumber", pageNumber},
                                     {"offset", offset},
                                     {"logins", NetworkManagerUtil::textOrNull(logins)}},
                                    std::move(callback), useCachedData, preventDuplicateSends) {}

 protected:
  // Filled from the service settings, so callers don't pass the key themselves.
  std::vector<SettingParam> settingParams() const override {
    return {{"authorizationKey", ServiceParams::AUTHORIZATION_KEY}};
  }
};

}  // namespace pelloria::networking
