#pragma once

#include <cstdint>
#include <limits>
#include <utility>

#include "platform/events/WeakOwner.h"

namespace pelloria::platform {

class TweenEngine;

// Anything on the tween engine's clock: a tween, a timeline or a delayed call. The engine owns
// it; a caller may keep the handle to stop it early or to ask whether it still runs.
class Animation {
 public:
  // With an owner it is skipped, and killed, once the owner is gone.
  explicit Animation(WeakOwner owner = {}) : _owner(std::move(owner)) {}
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
  friend class Timeline;

  // Advances unless the owner is gone. The owner is held for the whole step, so a callback that
  // drops its last outside reference cannot free it under the ones still to come.
  void step(Micros elapsed, TweenEngine& engine);
  virtual void advance(Micros elapsed, TweenEngine& engine) = 0;
  // Called when the engine drops it, never from inside its callbacks: lets the engine forget
  // its tweens and frees what the callbacks hold, so a kept handle keeps nothing else alive.
  virtual void retire(TweenEngine& engine) = 0;

  WeakOwner _owner;
  bool _active = true;
};

}  // namespace pelloria::platform
