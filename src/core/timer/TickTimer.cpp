/*
 * Moves the timer forward and reports it, with the subclass hooks running around the events.
 */
#include "core/timer/TickTimer.h"

#include <cmath>

#include "core/timer/TickTimerEvent.h"

namespace pelloria {

void TickTimer::update(double dt) {
  if (_paused) return;
  // Going from 900 to 1100 ms changes the count from 0 to 1 and ticks; a jump from 900 to 3100
  // still ticks once.
  const double secondsBefore = std::trunc(_elapsed / 1000);
  _elapsed += dt;
  const double secondsAfter = std::trunc(_elapsed / 1000);
  preUpdate(dt);
  report(TickTimerEvent::UPDATE);
  if (secondsBefore != secondsAfter) report(TickTimerEvent::TICK);
  postUpdate(dt);
}

void TickTimer::report(const char* type) {
  TickTimerEvent event(type);
  dispatchEvent(event);
}

}  // namespace pelloria
