/*
 * Looks the ad provider up once in the application context and passes availability questions and
 * show requests on to it; without a provider, the two questions and showAd answer false.
 */
#include "ads/SupersonicAdManager.h"

#include "core/ads/SupersonicAdsConstants.h"
#include "core/app/IApplicationContext.h"

namespace pelloria {

void SupersonicAdManager::initialize(const std::shared_ptr<IApplicationContext>& context) {
  _context = context;
  // Calling initialize again with a null context drops the earlier provider.
  _adsProvider = context ? context->getRealization<ISupersonicAdsProvider>() : nullptr;
  if (_adsProvider) _adsProvider->resume();
}

bool SupersonicAdManager::isISAvailable() const {
  return _adsProvider && _adsProvider->isAvailable(SupersonicAdsConstants::AD_TYPE_INTERSTITIAL);
}

bool SupersonicAdManager::isRVAvailable() const {
  return _adsProvider && _adsProvider->isAvailable(SupersonicAdsConstants::AD_TYPE_REWARDED);
}

bool SupersonicAdManager::showAd(const std::string& adType) {
  if (!_adsProvider || !_adsProvider->isAvailable(adType)) return false;
  _adsProvider->show(adType);
  return true;
}

}  // namespace pelloria
