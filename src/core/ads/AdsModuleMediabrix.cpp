/*
 * Builds the ad provider from the module parameters and keeps it as the module's single service,
 * which getRealization then hands out.
 */
#include "core/ads/AdsModuleMediabrix.h"

#include "core/ModuleParameters.h"
#include "core/ads/AdsProviderMediabrixMobileImpl.h"

namespace pelloria {

AdsModuleMediabrix::AdsModuleMediabrix() : SingleServiceModule(std::make_shared<AdsModuleInfoMediabrix>()) {}

void AdsModuleMediabrix::initialize(const std::shared_ptr<IApplicationContext>& context,
                                    ParameterDictionary& params) {
  _service = std::make_shared<AdsProviderMediabrixMobileImpl>(ModuleParameters::text(params, PARAM_BASE_URL),
                                                              ModuleParameters::text(params, PARAM_APP_ID));
  // Comes after _service is set, so the provider is already in place when initialization is
  // reported.
  handleModuleInitialization();
}

}  // namespace pelloria
