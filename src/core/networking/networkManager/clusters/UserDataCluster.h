/*
 * Ties the user-data interface to a service the cluster borrows, so callers ask for reads and
 * saves without building calls themselves. The cluster has no other state.
 */
#pragma once

#include "core/networking/networkManager/clusters/IUserDataCluster.h"

namespace pelloria::networking {

// Builds each user-data call from its arguments and hands it to the common service.
class UserDataCluster : public IUserDataCluster {
 public:
  explicit UserDataCluster(IBaseNetworkService& service) : _service(service) {}

  void callUserPlexaDataGetList(bool batch, Text keys, Text logins, CallCallback callback, bool useCachedData,
                                bool preventDuplicateSends) override;
  void callUserPlexaDataSave(bool batch, Text key, Text value,
                             std::optional<std::chrono::system_clock::time_point> expirationDate,
                             Text referralUserLogin, Text access, CallCallback callback, bool useCachedData,
                             bool preventDuplicateSends) override;

 private:
  // Borrowed, not owned: the service has to outlive the cluster, because both methods use it.
  IBaseNetworkService& _service;
};

}  // namespace pelloria::networking
