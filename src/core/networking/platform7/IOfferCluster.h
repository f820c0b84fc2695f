#pragma once

#include <optional>
#include <string>

#include "core/networking/networkManager/CallCallback.h"
#include "core/networking/networkManager/clusters/ICallsCluster.h"

namespace pelloria::networking {

// The offer module of the platform-7 API. The use-cache flags are taken and have no effect:
// platform-7 calls are never cached.
class IOfferCluster : public ICallsCluster {
 public:
  virtual void getActiveApplicationOffers(CallCallback callback = {}, bool useCache = true) = 0;
  virtual void getUserOffers(const std::string& userId = "me", CallCallback callback = {},
                             std::optional<std::string> target = std::nullopt, bool useCache = true) = 0;
  virtual void getOfferCode(const std::string& offerId, CallCallback callback = {}, bool useCache = true) = 0;
  virtual void acceptOffer(const std::string& offerCode, CallCallback callback = {}, bool useCache = true) = 0;
  virtual void userCompleteOffer(const std::string& offerId, CallCallback callback = {}, bool useCache = true) = 0;
  virtual void userRewarded(const std::string& offerId, CallCallback callback = {}, bool useCache = true) = 0;
};

}  // namespace pelloria::networking
