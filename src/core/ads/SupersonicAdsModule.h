#pragma once

#include "core/SingleServiceModule.h"
#include "core/ads/ISupersonicAdsProvider.h"
#include "core/modules/BaseModuleInfo.h"

namespace pelloria {

// Starts the Supersonic network with the application key and the player's ad user id and
// serves its provider.
class SupersonicAdsModule : public SingleServiceModule<ISupersonicAdsProvider> {
 public:
  static constexpr const char* MODULE_NAME = "AdsModuleSupersonicAds";
  static constexpr const char* INTERFACE_ISUPERSONICADS_PROVIDER = ISupersonicAdsProvider::NAME;
  static constexpr const char* PARAM_APP_ID = "param.AdsModuleSupersonicAdsWeb.appId";
  static constexpr const char* PARAM_USER_APP_ID = "param.AdsModuleSupersonicAdsWeb.userAppId";
  // The key's misspelling is the configurators' key, kept as it is.
  static constexpr const char* PARAMS_REWARDED_INITIAL = "param.AdsModuleSupersonicAdsWeb.inititialRewardedParams";

  SupersonicAdsModule();

  void initialize(const std::shared_ptr<IApplicationContext>& context, ParameterDictionary& params) override;
  void destroy() override { destroyService(); }
};

class SupersonicAdsModuleInfo : public BaseModuleInfo {
 public:
  SupersonicAdsModuleInfo() : BaseModuleInfo(SupersonicAdsModule::MODULE_NAME, "1.0.1 dev") {}
};

}  // namespace pelloria
