/*
 * Adds up stepped time until it reaches the delay, then makes its one call from inside that step.
 */
#include "platform/tween/DelayedCall.h"

#include <utility>

#include "platform/tween/TweenEngine.h"

namespace pelloria::platform {

DelayedCall::DelayedCall(double delay, std::function<void()> function, WeakOwner owner,
                         const void* key)
    : Animation(std::move(owner)),
      _function(std::move(function)),
      _key(key),
      _delay(toMicros(delay)) {}

void DelayedCall::advance(Micros elapsed, TweenEngine&) {
  _elapsed = later(_elapsed, elapsed);
  if (_elapsed < _delay) return;
  // Killed first, so the function already finds its own handle inactive.
  kill();
  if (_function) _function();
}

void DelayedCall::retire(TweenEngine& engine) {
  engine.forget(*this);
  _function = nullptr;
}

}  // namespace pelloria::platform
