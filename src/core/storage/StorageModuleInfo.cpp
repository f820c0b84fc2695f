/*
 * Gives the storage module's info record the module's name and version.
 */
#include "core/storage/StorageModuleInfo.h"

#include "core/storage/StorageModule.h"

namespace pelloria {

StorageModuleInfo::StorageModuleInfo() : BaseModuleInfo(StorageModule::NAME) { _version = "1.0.0 stable"; }

}  // namespace pelloria
