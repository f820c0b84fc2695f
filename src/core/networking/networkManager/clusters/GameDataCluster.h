#pragma once

#include "core/networking/networkManager/clusters/IGameDataCluster.h"

namespace pelloria::networking {

// Builds each game-data call from its arguments and hands it to the common service.
class GameDataCluster : public IGameDataCluster {
 public:
  explicit GameDataCluster(IBaseNetworkService& service) : _service(service) {}

  void callGameDataGet(bool batch, Text gameDivision, Text key, CallCallback callback, bool useCachedData,
                       bool preventDuplicateSends) override;
  void callGameDataGetList(bool batch, Text gameDivision, Text keys, CallCallback callback, bool useCachedData,
                           bool preventDuplicateSends) override;

 private:
  IBaseNetworkService& _service;
};

}  // namespace pelloria::networking
