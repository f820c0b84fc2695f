/*
 * Holds the concrete A/B test cluster, whose only state is a reference to the service given at
 * construction. The overrides restate no default arguments: a caller going through IABTestCluster
 * gets the defaults, one holding this type must spell out each argument.
 */
#pragma once

#include "core/networking/networkManager/clusters/IABTestCluster.h"

namespace pelloria::networking {

// Builds each A/B test call from its arguments and hands it to the common service.
class ABTestCluster : public IABTestCluster {
 public:
  // The explicit keyword keeps a service from turning silently into a cluster where one is
  // expected.
  explicit ABTestCluster(IBaseNetworkService& service) : _service(service) {}

  void callABTestAssignUserToGroupNetworkCall(bool batch, Text testKey, Text groupKey, CallCallback callback,
                                              bool useCachedData, bool preventDuplicateSends) override;
  void callABTestGetListNetworkCall(bool batch, CallCallback callback, bool useCachedData,
                                    bool preventDuplicateSends) override;
  void callABTestGetNetworkCall(bool batch, Text key, CallCallback callback, bool useCachedData,
                                bool preventDuplicateSends) override;
  void callABTestUserGroupGetNetworkCall(bool batch, Text testKey, bool autoAssign, CallCallback callback,
                                         bool useCachedData, bool preventDuplicateSends) override;
  void callABTestUserTestGetListNetworkCall(bool batch, CallCallback callback, bool useCachedData,
                                            bool preventDuplicateSends) override;

 private:
  // Borrowed, not owned, so the service must outlive this cluster. A reference member also rules
  // out copy assignment.
  IBaseNetworkService& _service;
};

}  // namespace pelloria::networking
