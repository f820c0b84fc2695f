#pragma once

#include <memory>
#include <string>

#include "core/sounds/ISoundClipChannel.h"
#include "platform/events/EventDispatcher.h"

namespace pugi {
class xml_document;
}
namespace pelloria::platform {
class DecodedSound;
}

namespace pelloria {

class BatchResourceLoader;
class ISoundClip;
class SoundClipParams;
class ISoundLibrary;

// Every sound of the game by id, with playback limits and mute and volume per sound type.
// Events: "soundmanagerevent.loading_progress" and "soundmanagerevent.initialized" after the
// start-up sounds, "soundPackLoaded", "otherSoundLoaded"; to its clips "sce.mutechanged" and
// "sce.volchanged".
class ISoundManager : public platform::EventDispatcher {
 public:
  static constexpr const char* NAME = "com.quorvia.core.sounds::ISoundManager";

  using Callback = ISoundClipChannel::Callback;
  using Loader = std::shared_ptr<BatchResourceLoader>;

  // A head start before initialize: the start-up sounds of the list are read and decoded in
  // the background; none is added, and nothing is reported, before initialize.
  virtual void prepare(const pugi::xml_document& list) = 0;
  virtual void initialize(const pugi::xml_document* list = nullptr, Loader loader = nullptr,
                          std::shared_ptr<ISoundLibrary> library = nullptr) = 0;
  virtual std::shared_ptr<ISoundClip> getSound(const std::string& id) = 0;
  virtual void addSound(std::shared_ptr<platform::DecodedSound> sound, std::shared_ptr<SoundClipParams> params) = 0;
  virtual void removeSound(const std::string& id) = 0;
  virtual int getNumSounds(int type = -1) const = 0;
  // Pan comes before volume. A volume of 0 or less takes the list's, loop code -2 the sound's
  // default, pan 0 the list's pan, start position -1 a random point.
  virtual std::shared_ptr<ISoundClipChannel> playSound(const std::string& id, double pan = 0, double volume = -1,
                                                       int loops = -2, double startPosition = 0,
                                                       Callback onComplete = {}, Callback onLoop = {}) = 0;
  virtual void stopSound(const std::string& id) = 0;
  virtual void pauseSound(const std::string& id) = 0;
  virtual void resumeSound(const std::string& id) = 0;
  virtual void stopAllSounds(int type = -1) = 0;
  virtual void pauseAllSounds(int type = -1) = 0;
  virtual void resumeAllSounds(int type = -1) = 0;
  virtual void toggleSoundType(int type) = 0;
  virtual void muteSoundType(int type, bool muted) = 0;
  virtual bool isSoundTypeMuted(int type) const = 0;
  virtual void setSoundTypeVolume(int type, double volume) = 0;
  virtual double getSoundTypeVolume(int type) const = 0;
  virtual void addSoundWithoutParams(std::shared_ptr<platform::DecodedSound> sound, const std::string& id,
                                     double length = 0) = 0;
  // The sound under `id` (now or once added) plays on the mixer channels held back from
  // other sounds, so no number of effects takes its channel, also not over a pause.
  virtual void keepChannelFor(const std::string& id) = 0;
  virtual void loadOtherSounds(Loader loader = nullptr) = 0;
  virtual void loadSoundsPack(int pack, Loader loader = nullptr) = 0;
};

}  // namespace pelloria
