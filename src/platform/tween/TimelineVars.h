#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/tween/TweenVars.h"

namespace pelloria::platform {

class ITweenable;

// A timeline: tweens placed on one clock, with a call when the last of them has ended.
//   {.steps = {{panel, 0.3, {.properties = {{"alpha", 0}}}}, {panel, 0.2, {.onComplete = go}}}}
struct TimelineVars {
  struct Step {
    std::shared_ptr<ITweenable> target{};
    double duration = 0;
    TweenVars vars{};
    std::optional<double> at{};  // seconds into the timeline; unset: after every earlier step
  };

  std::vector<Step> steps{};
  double delay = 0;
  std::weak_ptr<const void> owner{};  // when given, the timeline dies with it
  std::function<void()> onComplete{};
};

}  // namespace pelloria::platform
