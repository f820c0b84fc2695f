/*
 * Turns a game-data request into a new shared call object and passes it to the inherited hand,
 * which picks batchCall when batch is true and executeCall when it is false. The cache and
 * duplicate flags travel inside the call; nothing here acts on them.
 */
#include "core/networking/networkManager/clusters/GameDataCluster.h"

#include "core/networking/networkManager/calls/GameDataGetListNetworkCall.h"
#include "core/networking/networkManager/calls/GameDataGetNetworkCall.h"

namespace pelloria::networking {

// The division goes on exactly as given; no "default" is filled in here.
void GameDataCluster::callGameDataGet(bool batch, Text gameDivision, Text key, CallCallback callback,
                                      bool useCachedData, bool preventDuplicateSends) {
  hand(_service, batch,
       std::make_shared<GameDataGetNetworkCall>(gameDivision, key, std::move(callback), useCachedData,
                                                preventDuplicateSends));
}

void GameDataCluster::callGameDataGetList(bool batch, Text gameDivision, Text keys, CallCallback callback,
                                          bool useCachedData, bool preventDuplicateSends) {
  hand(_service, batch,
       std::make_shared<GameDataGetListNetworkCall>(gameDivision, keys, std::move(callback), useCachedData,
                                                    preventDuplicateSends));
}

}  // namespace pelloria::networking
