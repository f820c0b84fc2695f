/*
 * Runs the board's countdowns. tick() looks at the clear first and returns, so the check countdown
 * waits until no clear is pending.
 */
#include "engine/model/BoardClock.h"

#include <algorithm>

namespace pelloria {

BoardClock::Due BoardClock::tick(double elapsedSeconds) {
  if (_timeUntilClear >= 0) return runDown(_timeUntilClear, elapsedSeconds) ? Due::Clear : Due::Nothing;
  if (_timeUntilCheck >= 0) return runDown(_timeUntilCheck, elapsedSeconds) ? Due::Check : Due::Nothing;
  return Due::Nothing;
}

bool BoardClock::tickDragStep(double elapsedSeconds) {
  return _timeUntilDragStep >= 0 && runDown(_timeUntilDragStep, elapsedSeconds);
}

bool BoardClock::runDown(double& countdown, double elapsedSeconds) {
  // Overshoot is dropped: 0.1 s left and a tick of 0.25 s makes it due, and the extra 0.15 s isn't
  // carried over.
  countdown -= elapsedSeconds;
  if (countdown > 0) return false;
  countdown = NOT_RUNNING;
  return true;
}

void BoardClock::clearNoSoonerThan(double seconds) { _timeUntilClear = std::max(_timeUntilClear, seconds); }

void BoardClock::checkNoSoonerThan(double seconds) { _timeUntilCheck = std::max(_timeUntilCheck, seconds); }

}  // namespace pelloria
