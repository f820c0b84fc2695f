/*
 * Hands each step's elapsed time to its tweens in order, lets go of those that ended, and finishes
 * by its own clock rather than by asking the tweens. Killing it early stops the tweens too and
 * skips the end call.
 */
#include "platform/tween/Timeline.h"

#include <utility>

#include "platform/tween/Tween.h"

namespace pelloria::platform {

Timeline::Timeline(std::vector<std::shared_ptr<Tween>> tweens, Micros end, WeakOwner owner,
                   std::function<void()> onComplete)
    : Animation(std::move(owner)),
      _tweens(std::move(tweens)),
      _end(end),
      _onComplete(std::move(onComplete)) {}

void Timeline::kill() {
  for (const auto& tween : _tweens) tween->kill();
  Animation::kill();
}

void Timeline::advance(Micros elapsed, TweenEngine& engine) {
  _elapsed = later(_elapsed, elapsed);
  for (const auto& tween : _tweens) {
    // Checked on each turn, because a callback of an earlier tween may have killed this one.
    if (tween->isActive()) tween->step(elapsed, engine);
    if (!isActive()) return;  // a callback killed the timeline
  }
  retireEnded(engine);
  // An endless timeline has no end to reach, so it stops here, without calling _onComplete.
  if (_end == kForever && _tweens.empty()) kill();
  if (_elapsed < _end) return;
  kill();
  if (_onComplete) _onComplete();
}

// Out of the loop over the steps: a step's callbacks may be what ended it.
void Timeline::retireEnded(TweenEngine& engine) {
  std::erase_if(_tweens, [&engine](const std::shared_ptr<Tween>& tween) {
    if (tween->isActive()) return false;
    tween->retire(engine);
    return true;
  });
}

void Timeline::retire(TweenEngine& engine) {
  for (const auto& tween : _tweens) tween->retire(engine);
  _onComplete = nullptr;
}

}  // namespace pelloria::platform
