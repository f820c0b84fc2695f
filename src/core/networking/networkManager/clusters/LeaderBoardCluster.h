/*
 * Gives the universal-leaderboard interface its concrete form. Its sole member is the borrowed
 * service, so several clusters can be built over the same service and will share its open batch.
 */
#pragma once

#include "core/networking/networkManager/clusters/ILeaderBoardCluster.h"

namespace pelloria::networking {

// Builds each universal-leaderboard call from its arguments and hands it to the common service.
class LeaderBoardCluster : public ILeaderBoardCluster {
 public:
  explicit LeaderBoardCluster(IBaseNetworkService& service) : _service(service) {}

  void callUniversalLeaderboardGetPage(bool batch, Text leaderboardKey, Text timeFrame, std::int32_t pageSize,
                                       std::int32_t pageNumber, std::int32_t offset, Text userIds, Text userDataKeys,
                                       CallCallback callback, bool useCachedData, bool preventDuplicateSends) override;
  void callUniversalLeaderboardSavePoints(bool batch, Text leaderboardKey, double value, bool isReplaceValue,
                                          CallCallback callback, bool useCachedData,
                                          bool preventDuplicateSends) override;

 private:
  // Has to outlive the cluster, which uses it without owning it.
  IBaseNetworkService& _service;
};

}  // namespace pelloria::networking
