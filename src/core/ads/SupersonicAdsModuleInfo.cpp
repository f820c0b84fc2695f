/*
 * Gives the base the module's name, then sets the version text.
 */
#include "core/ads/SupersonicAdsModuleInfo.h"

#include "core/ads/SupersonicAdsModule.h"

namespace pelloria {

SupersonicAdsModuleInfo::SupersonicAdsModuleInfo() : BaseModuleInfo(SupersonicAdsModule::MODULE_NAME) { _version = "1.0.1 dev"; }

}  // namespace pelloria
