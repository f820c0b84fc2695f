#pragma once

#include <array>

#include "core/sounds/ISoundManager.h"
#include "core/sounds/SoundDefines.h"

namespace pelloria {

// The sound manager; it reads the sound list when the start-up's preloader action asks it to.
// Until it plays its clips, playSound answers no channel.
class SoundManager : public ISoundManager {
 public:
  std::shared_ptr<ISoundClipChannel> playSound(const std::string&, double = 0, double = -1, int = -2, double = 0,
                                               Callback = {}, Callback = {}) override {
    return nullptr;
  }
  void toggleSoundType(int type) override;
  void muteSoundType(int type, bool muted) override;
  bool isSoundTypeMuted(int type) const override;
  void setSoundTypeVolume(int type, double volume) override;
  double getSoundTypeVolume(int type) const override;

 private:
  static bool isType(int type) { return type >= 0 && type < SoundDefines::TYPE_NUM; }

  std::array<bool, SoundDefines::TYPE_NUM> _typeMuted{};
  std::array<double, SoundDefines::TYPE_NUM> _typeVolume{1, 1, 1};
};

}  // namespace pelloria
