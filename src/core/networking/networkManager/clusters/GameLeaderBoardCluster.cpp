/*
 * Wraps a page read or a score save for a per-game leaderboard in a new shared call object and
 * lets the inherited hand choose between the open batch and immediate execution. Page numbers,
 * scores and texts are passed on unchecked, so any range rule has to be kept by the caller or by
 * the call itself.
 */
#include "core/networking/networkManager/clusters/GameLeaderBoardCluster.h"

#include "core/networking/networkManager/calls/GameLeaderboardGetPageNetworkCall.h"
#include "core/networking/networkManager/calls/GameLeaderboardSaveNetworkCall.h"

namespace pelloria::networking {

void GameLeaderBoardCluster::callGameLeaderboardGetPageNetworkCall(bool batch, Text gameKey, Text gameDivision,
                                                                   Text timeFrame, std::int32_t pageSize,
                                                                   std::int32_t pageNumber, std::int32_t offset,
                                                                   Text logins, CallCallback callback,
                                                                   bool useCachedData, bool preventDuplicateSends) {
  // The callback is moved into the call, so it must not be used after this statement.
  hand(_service, batch,
       std::make_shared<GameLeaderboardGetPageNetworkCall>(gameKey, gameDivision, timeFrame, pageSize, pageNumber,
                                                           offset, logins, std::move(callback), useCachedData,
                                                           preventDuplicateSends));
}

void GameLeaderBoardCluster::callGameLeaderboardSave(bool batch, Text gameKey, Text gameDivision, double value,
                                                     bool isReplaceValue, CallCallback callback, bool useCachedData,
                                                     bool preventDuplicateSends) {
  // The value and the replace flag go on together; this method does not compare the value with an
  // earlier score.
  hand(_service, batch,
       std::make_shared<GameLeaderboardSaveNetworkCall>(gameKey, gameDivision, value, isReplaceValue,
                                                        std::move(callback), useCachedData, preventDuplicateSends));
}

}  // namespace pelloria::networking
