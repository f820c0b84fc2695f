#include "core/timer/TickTimerEvent.h"

namespace pelloria {

std::string TickTimerEvent::toString() const {
  // The phase is "at target" while a dispatcher delivers the event, none otherwise.
  const int eventPhase = currentTarget() ? 2 : 0;
  return std::string("[TickTimerEvent type=\"") + type() + "\" bubbles=" + (bubbles() ? "true" : "false") +
         " cancelable=" + (cancelable() ? "true" : "false") + " eventPhase=" + std::to_string(eventPhase) + "]";
}

}  // namespace pelloria
