/*
 * Gives the assets module's info record its name and version text.
 */
#include "core/assets/AssetsModuleInfo.h"

#include "core/assets/AssetsModule.h"

namespace pelloria {

AssetsModuleInfo::AssetsModuleInfo() : BaseModuleInfo(AssetsModule::MODULE_NAME) { _version = "1.0.2 dev"; }

}  // namespace pelloria
