/*
 * Builds the seven call groups over one base service and hands them out by reference. Each cluster
 * is given this service at construction, and the references stay valid only as long as the service
 * lives.
 */
#include "core/networking/CommonService.h"

#include "core/networking/networkManager/clusters/ABTestCluster.h"
#include "core/networking/networkManager/clusters/GameDataCluster.h"
#include "core/networking/networkManager/clusters/GameLeaderBoardCluster.h"
#include "core/networking/networkManager/clusters/InventoryCluster.h"
#include "core/networking/networkManager/clusters/LeaderBoardCluster.h"
#include "core/networking/networkManager/clusters/StoreCluster.h"
#include "core/networking/networkManager/clusters/UserDataCluster.h"

namespace pelloria::networking {

// The base is complete when the clusters are made, but the service itself is not: a cluster's
// constructor must not ask it for another cluster.
CommonService::CommonService(platform::IRuntime& runtime)
    : BaseNetworkService(runtime),
      _store(std::make_unique<StoreCluster>(*this)),
      _inventory(std::make_unique<InventoryCluster>(*this)),
      _userData(std::make_unique<UserDataCluster>(*this)),
      _leaderBoard(std::make_unique<LeaderBoardCluster>(*this)),
      _gameData(std::make_unique<GameDataCluster>(*this)),
      _abTest(std::make_unique<ABTestCluster>(*this)),
      _gameLeaderBoard(std::make_unique<GameLeaderBoardCluster>(*this)) {}

// Defaulted here because the header only forward-declares the clusters, and unique_ptr needs
// complete types to delete them. They go before the base destructor stops the active calls.
CommonService::~CommonService() = default;

IStoreCluster& CommonService::store() { return *_store; }
IInventoryCluster& CommonService::inventory() { return *_inventory; }
IUserDataCluster& CommonService::userData() { return *_userData; }
ILeaderBoardCluster& CommonService::leaderBoard() { return *_leaderBoard; }
IGameDataCluster& CommonService::gameData() { return *_gameData; }
IABTestCluster& CommonService::abTest() { return *_abTest; }
IGameLeaderBoardCluster& CommonService::gameLeaderBoard() { return *_gameLeaderBoard; }

}  // namespace pelloria::networking
