#include "platform/tween/DelayedCall.h"

#include <utility>

namespace pelloria::platform {

DelayedCall::DelayedCall(double delay, std::function<void()> function, WeakOwner owner,
                         const void* key)
    : _function(std::move(function)),
      _owner(std::move(owner)),
      _key(key),
      _delay(toMicros(delay)) {}

void DelayedCall::advance(Micros elapsed, TweenEngine&) {
  if (_owner.gone()) {
    kill();
    return;
  }
  _elapsed = later(_elapsed, elapsed);
  if (_elapsed < _delay) return;
  const auto owner = _owner.hold();
  kill();
  if (_function) _function();
}

}  // namespace pelloria::platform
