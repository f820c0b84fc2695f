#pragma once

#include <optional>
#include <string>

#include "core/networking/networkManager/CallCallback.h"
#include "core/networking/networkManager/clusters/ICallsCluster.h"

namespace pelloria::networking {

// The player's platform inventory; the first argument sends the call with the open batch.
class IInventoryCluster : public ICallsCluster {
 public:
  using Text = std::optional<std::string>;

  virtual void callUserInventoryGetAll(bool batch, Text userId, bool includeEmpty, CallCallback callback = {},
                                       bool useCachedData = true, bool preventDuplicateSends = true) = 0;
  virtual void callUserInventorySaveList(bool batch, Text keyAndQuantityList, Text transactionType,
                                         Text transactionComment, CallCallback callback = {},
                                         bool useCachedData = true, bool preventDuplicateSends = true) = 0;
  // Without a user id, the signed-in player's login.
  virtual void callUserInventoryGetCategory(bool batch, Text userId, Text categoryKey, bool recursive = true,
                                            CallCallback callback = {}, bool useCachedData = true,
                                            bool preventDuplicateSends = true) = 0;
  // "me" stands for the signed-in player's login.
  virtual void callUserInventoryGet(bool batch, Text key, Text userId = "me", CallCallback callback = {},
                                    bool useCachedData = true, bool preventDuplicateSends = true) = 0;
};

}  // namespace pelloria::networking
