#pragma once

#include <memory>
#include <string>

#include "core/sounds/ISoundClipChannel.h"
#include "platform/events/EventDispatcher.h"

namespace pelloria {

// Every sound of the game by id, with playback limits and mute and volume per sound type.
// Tells its clips of type changes with "sce.mutechanged" and "sce.volchanged".
class ISoundManager : public platform::EventDispatcher {
 public:
  static constexpr const char* NAME = "com.quorvia.core.sounds::ISoundManager";

  using Callback = ISoundClipChannel::Callback;

  // Pan comes before volume. A volume of 0 or less takes the list's, loop code -2 the sound's
  // default. None for an id the list lacks, one still loading, or a play the limit refuses.
  virtual std::shared_ptr<ISoundClipChannel> playSound(const std::string& id, double pan = 0, double volume = -1,
                                                       int loops = -2, double startPosition = 0,
                                                       Callback onComplete = {}, Callback onLoop = {}) = 0;
  virtual void toggleSoundType(int type) = 0;
  virtual void muteSoundType(int type, bool muted) = 0;
  virtual bool isSoundTypeMuted(int type) const = 0;
  virtual void setSoundTypeVolume(int type, double volume) = 0;
  virtual double getSoundTypeVolume(int type) const = 0;
};

}  // namespace pelloria
