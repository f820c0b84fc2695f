#pragma once

#include <any>
#include <string>

#include "platform/events/Event.h"

namespace pelloria {

// The context's reports: every module has finished, or one module was initialised again.
class ApplicationContextEvent : public platform::Event {
 public:
  static constexpr const char* EVENT_CONTEXT_INITIALIZED = "event.appContext.initialized";
  static constexpr const char* EVENT_MODULE_REINITIALIZED = "event.appContext.moduleReinitialized";

  explicit ApplicationContextEvent(std::string type, std::any data = {}, bool bubbles = false, bool cancelable = false)
      : Event(std::move(type), bubbles, cancelable, std::move(data)) {}
};

}  // namespace pelloria
