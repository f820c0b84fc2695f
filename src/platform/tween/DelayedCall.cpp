#include "platform/tween/DelayedCall.h"

#include <utility>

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
  kill();
  if (_function) _function();
}

}  // namespace pelloria::platform
