/*
 * Sets out the page read and the score save for leaderboards that take a leaderboard key but no
 * game key or division. Results come through the callback, since both operations return nothing.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/networking/networkManager/CallCallback.h"
#include "core/networking/networkManager/clusters/ICallsCluster.h"

namespace pelloria::networking {

// The universal leaderboards, named by their key; the first argument sends the call with the open
// batch.
class ILeaderBoardCluster : public ICallsCluster {
 public:
  using Text = std::optional<std::string>;

  // Page size, page number and offset are neighbouring integers of one type, so a wrong order
  // compiles silently; keep the order the same in overrides and callers.
  virtual void callUniversalLeaderboardGetPage(bool batch, Text leaderboardKey, Text timeFrame, std::int32_t pageSize,
                                               std::int32_t pageNumber, std::int32_t offset, Text userIds,
                                               Text userDataKeys, CallCallback callback = {},
                                               bool useCachedData = true, bool preventDuplicateSends = true) = 0;
  virtual void callUniversalLeaderboardSavePoints(bool batch, Text leaderboardKey, double value, bool isReplaceValue,
                                                  CallCallback callback = {}, bool useCachedData = true,
                                                  bool preventDuplicateSends = true) = 0;
};

}  // namespace pelloria::networking
