/*
 * Builds the info record from the module's own MODULE_NAME constant and a fixed version.
 */
#include "core/networking/NetworkServiceModuleInfo.h"

#include "core/networking/NetworkServiceModule.h"

namespace pelloria {

NetworkServiceModuleInfo::NetworkServiceModuleInfo() : BaseModuleInfo(NetworkServiceModule::MODULE_NAME) { _version = "1.0.4"; }

}  // namespace pelloria
