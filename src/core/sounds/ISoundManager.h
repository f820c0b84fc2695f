#pragma once

#include "platform/events/EventDispatcher.h"

namespace pelloria {

// Every sound of the game by id, with playback limits and mute and volume per sound type.
// Tells its clips of type changes with "sce.mutechanged" and "sce.volchanged".
class ISoundManager : public platform::EventDispatcher {
 public:
  static constexpr const char* NAME = "com.quorvia.core.sounds::ISoundManager";

  virtual void toggleSoundType(int type) = 0;
  virtual void muteSoundType(int type, bool muted) = 0;
  virtual bool isSoundTypeMuted(int type) const = 0;
  virtual void setSoundTypeVolume(int type, double volume) = 0;
  virtual double getSoundTypeVolume(int type) const = 0;
};

}  // namespace pelloria
