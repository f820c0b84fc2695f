#pragma once

namespace pelloria::platform {

// What a new tween does to the tweens already running on its target.
enum class Overwrite {
  None,  // nothing: tweens of one property fight, the later one in the frame wins
  All,   // at creation, every other tween of the target stops (waiting ones too)
  Auto,  // when it starts, running tweens of the target lose the properties it shares with them
};

}  // namespace pelloria::platform
