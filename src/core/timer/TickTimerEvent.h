#pragma once

#include <string>

#include "platform/events/Event.h"

namespace pelloria {

// What a tick timer and the timer manager report.
class TickTimerEvent : public platform::Event {
 public:
  static constexpr const char* TICK = "tte.tick";          // the whole-second count changed
  static constexpr const char* UPDATE = "tte.update";      // every advance
  static constexpr const char* COMPLETE = "tte.complete";  // a finite timer ran out
  static constexpr const char* SET = "tte.set";

  explicit TickTimerEvent(std::string type, bool bubbles = false, bool cancelable = false)
      : Event(std::move(type), bubbles, cancelable) {}

  std::string toString() const;
};

}  // namespace pelloria
