/*
 * Carries the outcome of an initialisation in the event's type and the module alongside it, so one
 * listener can serve both outcomes.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/events/Event.h"

namespace pelloria {

class IModule;

// A module's report that its initialisation has ended.
class ModuleEvent : public platform::Event {
 public:
  static constexpr const char* EVENT_MODULE_INITIALIZED = "event.modules.moduleInitialized";
  static constexpr const char* EVENT_MODULE_INITIALIZED_WITH_ERRORS = "event.modules.moduleInitializedWithErrors";

  ModuleEvent(std::string type, std::shared_ptr<IModule> module, bool bubbles = false, bool cancelable = false)
      : Event(std::move(type), bubbles, cancelable), _module(std::move(module)) {}

  const std::shared_ptr<IModule>& module() const { return _module; }

 private:
  // Shared ownership keeps the module alive for as long as the event exists; it may be null.
  std::shared_ptr<IModule> _module;
};

}  // namespace pelloria
