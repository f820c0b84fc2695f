/*
 * Fills in the GUI module's name, version and dependency on EventBusModule.
 */
#include "core/ui/GuiModuleInfo.h"

#include "core/ui/GuiModule.h"

namespace pelloria {

GuiModuleInfo::GuiModuleInfo() : BaseModuleInfo(GuiModule::MODULE_NAME) {
  _version = "1.0.1 Dev";
  addDependency("EventBusModule");
}

}  // namespace pelloria
