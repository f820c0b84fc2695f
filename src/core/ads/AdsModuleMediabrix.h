/*
 * Declares the ad module and its info. The base class answers interface lookups from _service,
 * which stays null until initialize() fills it from the two parameter keys and becomes null again
 * after destroy().
 */
#pragma once

#include "core/SingleServiceModule.h"
#include "core/ads/IMediabrixProvider.h"
#include "core/modules/BaseModuleInfo.h"

namespace pelloria {

// Starts the MediaBrix network with its manifest address and application id and serves its
// provider.
class AdsModuleMediabrix : public SingleServiceModule<IMediabrixProvider> {
 public:
  static constexpr const char* MODULE_NAME = "AdsModuleMediabrix";
  static constexpr const char* INTERFACE_IMEDIABRIX_PROVIDER = IMediabrixProvider::NAME;
  // An absent key, or one holding something other than text, reaches the provider as no value.
  static constexpr const char* PARAM_BASE_URL = "param.AdsModuleMediabrixMobile.baseURL";
  static constexpr const char* PARAM_APP_ID = "param.AdsModuleMediabrixMobile.appId";

  AdsModuleMediabrix();

  void initialize(const std::shared_ptr<IApplicationContext>& context, ParameterDictionary& params) override;
  void destroy() override { destroyService(); }
};

class AdsModuleInfoMediabrix : public BaseModuleInfo {
 public:
  AdsModuleInfoMediabrix() : BaseModuleInfo(AdsModuleMediabrix::MODULE_NAME, "1.0.0 dev") {}
};

}  // namespace pelloria
