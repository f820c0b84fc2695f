#pragma once

#include <memory>

#include "core/networking/BaseNetworkService.h"
#include "core/networking/ICommonService.h"

namespace pelloria::networking {

class StoreCluster;
class InventoryCluster;
class UserDataCluster;
class LeaderBoardCluster;
class GameDataCluster;
class ABTestCluster;
class GameLeaderBoardCluster;

// The service of the platform's general API: store, inventory, user data, both leaderboards, game
// data and A/B tests, each a cluster made with the service and kept for its life.
class CommonService : public BaseNetworkService, public ICommonService {
 public:
  explicit CommonService(platform::IRuntime& runtime);
  ~CommonService() override;

  IStoreCluster& store() override;
  IInventoryCluster& inventory() override;
  IUserDataCluster& userData() override;
  ILeaderBoardCluster& leaderBoard() override;
  IGameDataCluster& gameData() override;
  IABTestCluster& abTest() override;
  IGameLeaderBoardCluster& gameLeaderBoard() override;

 private:
  std::unique_ptr<StoreCluster> _store;
  std::unique_ptr<InventoryCluster> _inventory;
  std::unique_ptr<UserDataCluster> _userData;
  std::unique_ptr<LeaderBoardCluster> _leaderBoard;
  std::unique_ptr<GameDataCluster> _gameData;
  std::unique_ptr<ABTestCluster> _abTest;
  std::unique_ptr<GameLeaderBoardCluster> _gameLeaderBoard;
};

}  // namespace pelloria::networking
