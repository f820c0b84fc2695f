#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/Animation.h"
#include "platform/events/WeakOwner.h"

namespace pelloria::platform {

class Tween;

// A group of tweens on one clock, each starting at its own offset, and a call at the end.
// Its tweens still belong to their targets: killing a target's tweens stops its steps too, and
// the timeline ends on time all the same. Made by TweenEngine::timeline.
class Timeline final : public Animation {
 public:
  Timeline(std::vector<std::shared_ptr<Tween>> tweens, Micros end, WeakOwner owner,
           std::function<void()> onComplete);

  void kill() override;  // its tweens with it

 private:
  void advance(Micros elapsed, TweenEngine& engine) override;
  void retire(TweenEngine& engine) override;

  std::vector<std::shared_ptr<Tween>> _tweens;
  Micros _end;
  Micros _elapsed = 0;
  WeakOwner _owner;
  std::function<void()> _onComplete;
};

}  // namespace pelloria::platform
