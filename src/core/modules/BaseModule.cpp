/*
 * Turns either outcome of an initialisation into one ModuleEvent, dispatched on the module itself.
 */
#include "core/modules/BaseModule.h"

#include "core/modules/ModuleEvent.h"

namespace pelloria {

void BaseModule::handleModuleInitialization() { report(ModuleEvent::EVENT_MODULE_INITIALIZED); }

void BaseModule::handleModuleInitializationWithErrors() {
  report(ModuleEvent::EVENT_MODULE_INITIALIZED_WITH_ERRORS);
}

void BaseModule::report(const char* type) {
  // The lock gives null when no shared_ptr owns the module, and the event then carries a null
  // module.
  ModuleEvent event(type, std::static_pointer_cast<IModule>(weak_from_this().lock()));
  dispatchEvent(event);
}

}  // namespace pelloria
