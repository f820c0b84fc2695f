/*
 * Drops expired armatures, then advances the rest; one added twice is advanced twice, and size
 * counts expired ones until then.
 */
#include "platform/skeleton/WorldClock.h"

#include <algorithm>

#include "platform/skeleton/Armature.h"

namespace pelloria::platform {

void WorldClock::advanceTime(double seconds) {
  std::erase_if(_armatures, [](const auto& weak) { return weak.expired(); });
  for (const auto& weak : _armatures)
    if (const auto armature = weak.lock()) armature->advanceTime(seconds);
}

}  // namespace pelloria::platform
