/*
 * Gives the base the module's name, then sets version and dependency in the body.
 */
#include "core/panels/PanelManagerModuleInfo.h"

#include "core/panels/PanelManagerModule.h"

namespace pelloria {

PanelManagerModuleInfo::PanelManagerModuleInfo() : BaseModuleInfo(PanelManagerModule::MODULE_NAME) {
  _version = "1.0.1";
  addDependency("FSMModule");
}

}  // namespace pelloria
