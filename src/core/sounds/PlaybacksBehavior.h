#pragma once

namespace pelloria {

// What a play does at a sound's playback limit; compared exactly, case included.
struct PlaybacksBehavior {
  static constexpr const char* STEAL_OLDEST = "StealOldest";
  static constexpr const char* STEAL_NEWEST = "StealNewest";
  static constexpr const char* STEAL_QUIETEST = "StealQuietest";
  static constexpr const char* NONE = "None";
};

}  // namespace pelloria
