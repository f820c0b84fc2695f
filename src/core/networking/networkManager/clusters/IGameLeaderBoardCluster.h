#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/networking/networkManager/CallCallback.h"
#include "core/networking/networkManager/clusters/ICallsCluster.h"

namespace pelloria::networking {

// The per-game leaderboards, by game key and division ("default" for none or the empty text); the
// first argument sends the call with the open batch.
class IGameLeaderBoardCluster : public ICallsCluster {
 public:
  using Text = std::optional<std::string>;

  virtual void callGameLeaderboardGetPageNetworkCall(bool batch, Text gameKey, Text gameDivision, Text timeFrame,
                                                     std::int32_t pageSize, std::int32_t pageNumber,
                                                     std::int32_t offset, Text logins, CallCallback callback = {},
                                                     bool useCachedData = true,
                                                     bool preventDuplicateSends = true) = 0;
  virtual void callGameLeaderboardSave(bool batch, Text gameKey, Text gameDivision, double value, bool isReplaceValue,
                                       CallCallback callback = {}, bool useCachedData = true,
                                       bool preventDuplicateSends = true) = 0;
};

}  // namespace pelloria::networking
