/*
 * Describes the purchase module by name, version and the network service dependency.
 */
#include "core/iap/IAPModuleInfo.h"

#include "core/iap/IAPModule.h"

namespace pelloria {

IAPModuleInfo::IAPModuleInfo() : BaseModuleInfo(IAPModule::MODULE_NAME) {
  _version = "1.0.4 stable";
  addDependency("NetworkServiceModule");
}

}  // namespace pelloria
