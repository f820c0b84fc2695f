/*
 * Passes the module's name to the base constructor, then sets its version in the body.
 */
#include "core/gameservice/GameServicesModuleInfo.h"

#include "core/gameservice/GameServicesModule.h"

namespace pelloria {

GameServicesModuleInfo::GameServicesModuleInfo() : BaseModuleInfo(GameServicesModule::MODULE_NAME) { _version = "1.0.2"; }

}  // namespace pelloria
