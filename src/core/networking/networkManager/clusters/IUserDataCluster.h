/*
 * Sets out reading lists of player data and saving a single entry, both answering through the
 * callback. Reads and saves share the same defaults for the cache and duplicate flags.
 */
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "core/networking/networkManager/CallCallback.h"
#include "core/networking/networkManager/clusters/ICallsCluster.h"

namespace pelloria::networking {

// The players' platform data by key; the first argument sends the call with the open batch.
class IUserDataCluster : public ICallsCluster {
 public:
  using Text = std::optional<std::string>;

  virtual void callUserPlexaDataGetList(bool batch, Text keys, Text logins, CallCallback callback = {},
                                        bool useCachedData = true, bool preventDuplicateSends = true) = 0;
  // Expiration date, referral login and access have no defaults, so a caller without them passes
  // std::nullopt for each one explicitly.
  virtual void callUserPlexaDataSave(bool batch, Text key, Text value,
                                     std::optional<std::chrono::system_clock::time_point> expirationDate,
                                     Text referralUserLogin, Text access, CallCallback callback = {},
                                     bool useCachedData = true, bool preventDuplicateSends = true) = 0;
};

}  // namespace pelloria::networking
