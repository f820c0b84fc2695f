/*
 * Wraps a page read or a points save for a universal leaderboard in a new shared call object, then
 * leaves the route to the inherited hand: batch true goes to batchCall, false to executeCall.
 * Neither method waits for or returns a result; the callback goes along inside the call.
 */
#include "core/networking/networkManager/clusters/LeaderBoardCluster.h"

#include "core/networking/networkManager/calls/UniversalLeaderboardGetPageNetworkCall.h"
#include "core/networking/networkManager/calls/UniversalLeaderboardSavePointsNetworkCall.h"

namespace pelloria::networking {

void LeaderBoardCluster::callUniversalLeaderboardGetPage(bool batch, Text leaderboardKey, Text timeFrame,
                                                         std::int32_t pageSize, std::int32_t pageNumber,
                                                         std::int32_t offset, Text userIds, Text userDataKeys,
                                                         CallCallback callback, bool useCachedData,
                                                         bool preventDuplicateSends) {
  // The integers keep the order page size, page number, offset. For 20, 2, 5 the call gets size
  // 20, number 2 and offset 5; no start position is worked out here.
  hand(_service, batch,
       std::make_shared<UniversalLeaderboardGetPageNetworkCall>(leaderboardKey, timeFrame, pageSize, pageNumber,
                                                                offset, userIds, userDataKeys, std::move(callback),
                                                                useCachedData, preventDuplicateSends));
}

void LeaderBoardCluster::callUniversalLeaderboardSavePoints(bool batch, Text leaderboardKey, double value,
                                                            bool isReplaceValue, CallCallback callback,
                                                            bool useCachedData, bool preventDuplicateSends) {
  // Replacing or not is only a flag passed to the call; no points are read or added up here.
  hand(_service, batch,
       std::make_shared<UniversalLeaderboardSavePointsNetworkCall>(leaderboardKey, value, isReplaceValue,
                                                                   std::move(callback), useCachedData,
                                                                   preventDuplicateSends));
}

}  // namespace pelloria::networking
