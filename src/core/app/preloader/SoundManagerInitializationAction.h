#pragma once

#include <memory>

#include "core/app/preloader/BaseApplicationPreloaderAction.h"

namespace pelloria {

class IFile;
class ISoundManager;

// The one preloader action of the game: it starts the sound manager from the sound list the
// asset list has loaded, and is done once the start-up sounds have loaded or failed. It never
// fails: a missing or broken list is logged and the game starts silent. Its head start hands
// the list to the sound manager as soon as the list has arrived, so the sounds are read and
// decoded beside the other assets.
class SoundManagerInitializationAction : public BaseApplicationPreloaderAction {
 public:
  static constexpr const char* ID = "action.soundManagerInitialization";
  static constexpr const char* FILE_SOUNDS_CONFIG = "assets/config/sounds.xml";
  static constexpr double PROGRESS_WEIGHT = 0.05;

  SoundManagerInitializationAction();

  void prepare(const std::shared_ptr<IApplicationContext>& context) override;
  void execute(const std::shared_ptr<IApplicationContext>& context) override;

 private:
  void onListArrived();
  void onInitialized();

  std::shared_ptr<ISoundManager> _sm;
  std::shared_ptr<IFile> _list;  // awaited by the head start
  platform::Listener _listArrived;
  platform::Listener _initialized;
};

}  // namespace pelloria
