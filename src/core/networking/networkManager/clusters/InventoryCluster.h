/*
 * Gives the inventory interface its concrete form over one borrowed service and caches no
 * inventory itself. The defaults, among them "me" for the user id and true for recursive, live
 * only in IInventoryCluster, so code holding this type directly must pass them itself.
 */
#pragma once

#include "core/networking/networkManager/clusters/IInventoryCluster.h"

namespace pelloria::networking {

// Builds each inventory call from its arguments and hands it to the common service.
class InventoryCluster : public IInventoryCluster {
 public:
  // Only binds the reference; no call is sent during construction.
  explicit InventoryCluster(IBaseNetworkService& service) : _service(service) {}

  void callUserInventoryGetAll(bool batch, Text userId, bool includeEmpty, CallCallback callback, bool useCachedData,
                               bool preventDuplicateSends) override;
  void callUserInventorySaveList(bool batch, Text keyAndQuantityList, Text transactionType, Text transactionComment,
                                 CallCallback callback, bool useCachedData, bool preventDuplicateSends) override;
  void callUserInventoryGetCategory(bool batch, Text userId, Text categoryKey, bool recursive, CallCallback callback,
                                    bool useCachedData, bool preventDuplicateSends) override;
  void callUserInventoryGet(bool batch, Text key, Text userId, CallCallback callback, bool useCachedData,
                            bool preventDuplicateSends) override;

 private:
  // Not owned: destroying the service before this cluster would leave the reference dangling.
  IBaseNetworkService& _service;
};

}  // namespace pelloria::networking
