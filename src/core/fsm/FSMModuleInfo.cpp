/*
 * Describes the state-machine module by its name, its version and its dependency on the event bus
 * module.
 */
#include "core/fsm/FSMModuleInfo.h"

#include "core/eventbus/EventBusModule.h"
#include "core/fsm/FSMModule.h"

namespace pelloria {

FSMModuleInfo::FSMModuleInfo() : BaseModuleInfo(FSMModule::MODULE_NAME) {
  _version = "1.0.2";
  addDependency(EventBusModule::MODULE_NAME);
}

}  // namespace pelloria
