/*
 * Gives the module info its name, taken from the module class, and its version text.
 */
#include "core/ads/AdsModuleInfoMediabrix.h"

#include "core/ads/AdsModuleMediabrix.h"

namespace pelloria {

AdsModuleInfoMediabrix::AdsModuleInfoMediabrix() : BaseModuleInfo(AdsModuleMediabrix::MODULE_NAME) { _version = "1.0.0 dev"; }

}  // namespace pelloria
