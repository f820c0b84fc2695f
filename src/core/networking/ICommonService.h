#pragma once

namespace pelloria::networking {

class IStoreCluster;
class IInventoryCluster;
class IUserDataCluster;
class ILeaderBoardCluster;
class IGameDataCluster;
class IABTestCluster;
class IGameLeaderBoardCluster;

// The call groups of the platform's general API. Realized with a base network service, which
// runs their calls (kept apart from IBaseNetworkService so that the realization is one event
// dispatcher).
class ICommonService {
 public:
  virtual ~ICommonService() = default;

  virtual IStoreCluster& store() = 0;
  virtual IInventoryCluster& inventory() = 0;
  virtual IUserDataCluster& userData() = 0;
  virtual ILeaderBoardCluster& leaderBoard() = 0;  // the universal leaderboards
  virtual IGameDataCluster& gameData() = 0;
  virtual IABTestCluster& abTest() = 0;
  virtual IGameLeaderBoardCluster& gameLeaderBoard() = 0;  // the per-game leaderboards
};

}  // namespace pelloria::networking
