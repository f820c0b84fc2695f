#pragma once

#include <memory>
#include <string>

#include "core/ads/ISupersonicAdsProvider.h"

namespace pelloria {

class IApplicationContext;

// The game's side of Supersonic: availability lives in the provider, so every question goes
// there, and a show asks again right before it shows.
class SupersonicAdManager {
 public:
  void initialize(const std::shared_ptr<IApplicationContext>& context);
  void destroy() {}
  void activate() {}
  void deactivate() {}
  void exiting() {}

  const std::shared_ptr<ISupersonicAdsProvider>& adsProvider() const { return _adsProvider; }
  bool isISAvailable() const;
  bool isRVAvailable() const;
  // True when the provider has an ad of the type and was asked to show it.
  bool showAd(const std::string& adType);

 private:
  std::shared_ptr<IApplicationContext> _context;
  std::shared_ptr<ISupersonicAdsProvider> _adsProvider;
};

}  // namespace pelloria
