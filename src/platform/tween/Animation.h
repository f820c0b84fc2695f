#pragma once

#include <cstdint>
#include <limits>

namespace pelloria::platform {

class TweenEngine;

// Anything on the tween engine's clock: a tween, a timeline or a delayed call. The engine owns
// it; a caller may keep the handle to stop it early or to ask whether it still runs.
class Animation {
 public:
  Animation() = default;
  virtual ~Animation() = default;
  Animation(const Animation&) = delete;
  Animation& operator=(const Animation&) = delete;

  // Stops for good: no more values, no more callbacks.
  virtual void kill() { _active = false; }
  // False once it has finished, was killed or lost its target or owner.
  bool isActive() const { return _active; }

 protected:
  using Micros = std::int64_t;
  static constexpr Micros kForever = std::numeric_limits<Micros>::max();

  // Time is counted in whole microseconds so stepped time is exact: ten steps of 0.1 s make
  // exactly 1 s. Negative and NaN give 0.
  static Micros toMicros(double seconds);
  static Micros later(Micros time, Micros by);  // time + by, stuck at kForever

 private:
  friend class TweenEngine;

  virtual void advance(Micros elapsed, TweenEngine& engine) = 0;
  // Called when the engine drops it, never from inside its callbacks: lets the engine forget
  // its tweens and frees what the callbacks hold, so a kept handle keeps nothing else alive.
  virtual void retire(TweenEngine& engine) = 0;

  bool _active = true;
};

}  // namespace pelloria::platform
