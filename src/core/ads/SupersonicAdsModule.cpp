/*
 * Creates the Supersonic provider from the module's parameters and publishes it. The provider is
 * fully initialized before it becomes the service, and handleModuleInitialization comes last, when
 * the service is already in place. A missing key or user id is passed as empty text.
 */
#include "core/ads/SupersonicAdsModule.h"

#include "core/ModuleParameters.h"
#include "core/ads/SupersonicAdsMobileImpl.h"

namespace pelloria {

SupersonicAdsModule::SupersonicAdsModule() : SingleServiceModule(std::make_shared<SupersonicAdsModuleInfo>()) {}

void SupersonicAdsModule::initialize(const std::shared_ptr<IApplicationContext>& context,
                                     ParameterDictionary& params) {
  auto provider = std::make_shared<SupersonicAdsMobileImpl>();
  provider->init(ModuleParameters::text(params, PARAM_APP_ID).value_or(""),
                 ModuleParameters::text(params, PARAM_USER_APP_ID).value_or(""),
                 ModuleParameters::value<SupersonicAdsMobileImpl::Parameters>(params, PARAMS_REWARDED_INITIAL));
  _service = std::move(provider);
  handleModuleInitialization();
}

}  // namespace pelloria
