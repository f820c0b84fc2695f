#pragma once

namespace pelloria {

// Sound types, loop codes and the start-position code shared by the sound system.
struct SoundDefines {
  static constexpr int TYPE_ALL = -1;
  static constexpr int TYPE_SFX = 0;
  static constexpr int TYPE_MUSIC = 1;
  static constexpr int TYPE_VOICEOVER = 2;
  static constexpr int TYPE_NUM = 3;
  // The sound's own default: music repeats until stopped, other types play `loops` passes.
  static constexpr int DEFAULT_LOOPS = -2;
  static constexpr int INFINITE_LOOPS = -1;
  static constexpr double RANDOM_POSITION = -1;
  static constexpr double MAX_PLAYBACKS = 32;
};

}  // namespace pelloria
