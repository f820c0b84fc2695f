/*
 * Sets out the A/B test operations that callers use without knowing the concrete cluster. Each
 * operation reports through an optional callback rather than a return value, and by default allows
 * cached data and prevents duplicate sends.
 */
#pragma once

#include <optional>
#include <string>

#include "core/networking/networkManager/CallCallback.h"
#include "core/networking/networkManager/clusters/ICallsCluster.h"

namespace pelloria::networking {

// The platform's A/B tests; the first argument sends the call with the open batch.
class IABTestCluster : public ICallsCluster {
 public:
  using Text = std::optional<std::string>;

  // Both keys are of type Text, so swapping the test and the group compiles without a warning.
  virtual void callABTestAssignUserToGroupNetworkCall(bool batch, Text testKey, Text groupKey,
                                                      CallCallback callback = {}, bool useCachedData = true,
                                                      bool preventDuplicateSends = true) = 0;
  virtual void callABTestGetListNetworkCall(bool batch, CallCallback callback = {}, bool useCachedData = true,
                                            bool preventDuplicateSends = true) = 0;
  virtual void callABTestGetNetworkCall(bool batch, Text key, CallCallback callback = {}, bool useCachedData = true,
                                        bool preventDuplicateSends = true) = 0;
  // autoAssign has no default, so each caller has to decide it; only the callback and the two
  // flags after it may be left out.
  virtual void callABTestUserGroupGetNetworkCall(bool batch, Text testKey, bool autoAssign, CallCallback callback = {},
                                                 bool useCachedData = true, bool preventDuplicateSends = true) = 0;
  virtual void callABTestUserTestGetListNetworkCall(bool batch, CallCallback callback = {}, bool useCachedData = true,
                                                    bool preventDuplicateSends = true) = 0;
};

}  // namespace pelloria::networking
