#pragma once

#include <optional>
#include <string>

#include "core/networking/networkManager/CallCallback.h"
#include "core/networking/networkManager/clusters/ICallsCluster.h"

namespace pelloria::networking {

// The game's own data on the platform, by division ("default" for none or the empty text); the
// first argument sends the call with the open batch.
class IGameDataCluster : public ICallsCluster {
 public:
  using Text = std::optional<std::string>;

  virtual void callGameDataGet(bool batch, Text gameDivision, Text key, CallCallback callback = {},
                               bool useCachedData = true, bool preventDuplicateSends = true) = 0;
  virtual void callGameDataGetList(bool batch, Text gameDivision, Text keys, CallCallback callback = {},
                                   bool useCachedData = true, bool preventDuplicateSends = true) = 0;
};

}  // namespace pelloria::networking
