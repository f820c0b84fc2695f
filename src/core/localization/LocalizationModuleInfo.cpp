/*
 * Fills in the localization module's version and names the event bus and assets modules as its
 * dependencies.
 */
#include "core/localization/LocalizationModuleInfo.h"

#include "core/localization/LocalizationModule.h"

namespace pelloria {

LocalizationModuleInfo::LocalizationModuleInfo() : BaseModuleInfo(LocalizationModule::MODULE_NAME) {
  _version = "1.0.0 dev";
  addDependency("EventBusModule");
  addDependency("AssetsModule");
}

}  // namespace pelloria
