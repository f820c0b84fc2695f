#pragma once

namespace pelloria {

// Every sound of the game by id, with playback limits and mute and volume per sound type.
class ISoundManager {
 public:
  static constexpr const char* NAME = "com.quorvia.core.sounds::ISoundManager";

  virtual ~ISoundManager() = default;
};

}  // namespace pelloria
