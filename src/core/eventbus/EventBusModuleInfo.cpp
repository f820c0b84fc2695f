/*
 * Takes the name from EventBusModule and sets the inherited _version in the body.
 */
#include "core/eventbus/EventBusModuleInfo.h"

#include "core/eventbus/EventBusModule.h"

namespace pelloria {

EventBusModuleInfo::EventBusModuleInfo() : BaseModuleInfo(EventBusModule::MODULE_NAME) { _version = "1.0.4"; }

}  // namespace pelloria
