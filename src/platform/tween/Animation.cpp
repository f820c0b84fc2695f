/*
 * Gates every step on the owner still being there, and turns seconds into microsecond counts.
 */
#include "platform/tween/Animation.h"

#include <algorithm>
#include <cmath>

namespace pelloria::platform {

void Animation::step(Micros elapsed, TweenEngine& engine) {
  const auto owner = _owner.hold();
  if (_owner.gone()) {
    kill();
    return;
  }
  advance(elapsed, engine);
}

Animation::Micros Animation::toMicros(double seconds) {
  constexpr double kLongest = 1e9;  // some 30 years; keeps every sum of times far from overflow
  if (!(seconds > 0)) return 0;
  return std::llround(std::min(seconds, kLongest) * 1e6);
}

Animation::Micros Animation::later(Micros time, Micros by) {
  // Compares before adding, since the sum itself could overflow; by must not be negative.
  return time >= kForever - by ? kForever : time + by;
}

}  // namespace pelloria::platform
