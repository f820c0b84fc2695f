/*
 * Fills in the pool manager module's name and version.
 */
#include "core/poolmanager/PoolManagerModuleInfo.h"

#include "core/poolmanager/PoolManagerModule.h"

namespace pelloria {

PoolManagerModuleInfo::PoolManagerModuleInfo() : BaseModuleInfo(PoolManagerModule::MODULE_NAME) { _version = "1.0.0"; }

}  // namespace pelloria
