#pragma once

#include "core/app/preloader/BaseApplicationPreloaderAction.h"

namespace pelloria {

// The one preloader action of the game: it will start the sound manager from
// "assets/config/sounds.xml". Until the sound manager exists it is done at once.
class SoundManagerInitializationAction : public BaseApplicationPreloaderAction {
 public:
  static constexpr const char* ID = "action.soundManagerInitialization";
  static constexpr const char* FILE_SOUNDS_CONFIG = "assets/config/sounds.xml";
  static constexpr double PROGRESS_WEIGHT = 0.05;

  SoundManagerInitializationAction() : BaseApplicationPreloaderAction(ID, PROGRESS_WEIGHT) {}
};

}  // namespace pelloria
