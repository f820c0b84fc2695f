/*
 * Gives the per-game leaderboard interface its concrete form over one borrowed service. It keeps
 * no boards, pages or scores between calls, so the service reference is the only thing successive
 * calls share.
 */
#pragma once

#include "core/networking/networkManager/clusters/IGameLeaderBoardCluster.h"

namespace pelloria::networking {

// Builds each game-leaderboard call from its arguments and hands it to the common service.
class GameLeaderBoardCluster : public IGameLeaderBoardCluster {
 public:
  explicit GameLeaderBoardCluster(IBaseNetworkService& service) : _service(service) {}

  void callGameLeaderboardGetPageNetworkCall(bool batch, Text gameKey, Text gameDivision, Text timeFrame,
                                             std::int32_t pageSize, std::int32_t pageNumber, std::int32_t offset,
                                             Text logins, CallCallback callback, bool useCachedData,
                                             bool preventDuplicateSends) override;
  void callGameLeaderboardSave(bool batch, Text gameKey, Text gameDivision, double value, bool isReplaceValue,
                               CallCallback callback, bool useCachedData, bool preventDuplicateSends) override;

 private:
  // Must stay valid as long as this cluster is used; the cluster neither creates nor destroys the
  // service.
  IBaseNetworkService& _service;
};

}  // namespace pelloria::networking
