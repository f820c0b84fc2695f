#include "platform/tween/Timeline.h"

#include <utility>

#include "platform/tween/Tween.h"

namespace pelloria::platform {

Timeline::Timeline(std::vector<std::shared_ptr<Tween>> tweens, Micros end, WeakOwner owner,
                   std::function<void()> onComplete)
    : _tweens(std::move(tweens)),
      _end(end),
      _owner(std::move(owner)),
      _onComplete(std::move(onComplete)) {}

void Timeline::kill() {
  for (const auto& tween : _tweens) tween->kill();
  Animation::kill();
}

void Timeline::advance(Micros elapsed, TweenEngine& engine) {
  if (_owner.gone()) {
    kill();
    return;
  }
  const auto owner = _owner.hold();
  _elapsed = later(_elapsed, elapsed);
  for (const auto& tween : _tweens) {
    if (tween->isActive()) tween->advance(elapsed, engine);
    if (!isActive()) return;  // a callback killed the timeline
  }
  if (_elapsed < _end) return;
  kill();
  if (_onComplete) _onComplete();
}

void Timeline::retire(TweenEngine& engine) {
  for (const auto& tween : _tweens) tween->retire(engine);
  _onComplete = nullptr;
}

}  // namespace pelloria::platform
