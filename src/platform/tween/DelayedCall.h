#pragma once

#include <functional>

#include "platform/events/WeakOwner.h"
#include "platform/tween/Animation.h"

namespace pelloria::platform {

// A function called once after a delay on the tween clock. With an owner it dies with the
// owner; the key groups calls so TweenEngine::killDelayedCallsTo can cancel them together
// (one key per function, or the owner's address to cancel everything it scheduled).
// Made by TweenEngine::delayedCall.
class DelayedCall final : public Animation {
 public:
  DelayedCall(double delay, std::function<void()> function, WeakOwner owner, const void* key);

  const void* key() const { return _key; }

 private:
  void advance(Micros elapsed, TweenEngine& engine) override;
  void retire(TweenEngine& engine) override;

  std::function<void()> _function;
  const void* _key;
  Micros _delay;
  Micros _elapsed = 0;
};

}  // namespace pelloria::platform
