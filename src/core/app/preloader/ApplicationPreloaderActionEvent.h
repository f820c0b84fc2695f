/*
 * Carries an action's outcome to its listeners: the type string tells success from failure, and
 * the shared pointer keeps the action alive as long as the event exists.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/events/Event.h"

namespace pelloria {

class IApplicationPreloaderAction;

// A preloader action's report: done or failed (a failed action counts as done).
class ApplicationPreloaderActionEvent : public platform::Event {
 public:
  static constexpr const char* EVENT_ACTION_COMPLETED = "event.preloaderAction.completed";
  static constexpr const char* EVENT_ACTION_FAILED = "event.preloaderAction.failed";

  ApplicationPreloaderActionEvent(std::string type, std::shared_ptr<IApplicationPreloaderAction> action,
                                  bool bubbles = false, bool cancelable = false)
      : Event(std::move(type), bubbles, cancelable), _action(std::move(action)) {}

  const std::shared_ptr<IApplicationPreloaderAction>& action() const { return _action; }

 private:
  // Null when no shared_ptr owned the sender, as report() takes it from a weak reference.
  std::shared_ptr<IApplicationPreloaderAction> _action;
};

}  // namespace pelloria
