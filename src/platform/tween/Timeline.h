#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/events/WeakOwner.h"
#include "platform/tween/Animation.h"

namespace pelloria::platform {

class Tween;

// A group of tweens on one clock, each starting at its own offset, and a call at the end.
// Its tweens still belong to their targets: killing a target's tweens stops its steps too, and
// the timeline ends on time all the same. A step that has ended lets go of its callbacks at
// once, and a timeline that would never end stops when none of its steps is left. Made by
// TweenEngine::timeline.
class Timeline final : public Animation {
 public:
  Timeline(std::vector<std::shared_ptr<Tween>> tweens, Micros end, WeakOwner owner,
           std::function<void()> onComplete);

  void kill() override;  // its tweens with it

 private:
  void advance(Micros elapsed, TweenEngine& engine) override;
  void retire(TweenEngine& engine) override;
  void retireEnded(TweenEngine& engine);

  std::vector<std::shared_ptr<Tween>> _tweens;
  Micros _end;
  Micros _elapsed = 0;
  std::function<void()> _onComplete;
};

}  // namespace pelloria::platform
