#pragma once

#include <memory>

#include "platform/display/Sprite.h"
#include "platform/events/OwnedListener.h"

namespace pelloria {

namespace platform {
class Button;
}

class CommonManagers;
class IQorEventBus;
class ISoundManager;
class LevelData;
class QorTextField;

// One regular level on the level grid, standing at the centre of the box it is given. A
// playable level shows its zone's colour and its number; a locked one its zone's lock. A tap on
// a playable button plays the click and reports the level on the bus, so a button lifted out
// of the grid still reaches it.
class LevelButton : public platform::Sprite {
 public:
  static std::shared_ptr<LevelButton> create() { return std::shared_ptr<LevelButton>(new LevelButton()); }

  // Playable when it is the first level, its predecessor is won, or it is won itself.
  void initialize(const CommonManagers& managers, std::shared_ptr<LevelData> record, float left, float top, float width,
                  float height);
  // One step of the pulse of the highest accessible level's button.
  void oscillate();
  void destroy();

  bool isPlayableLevel() const { return _isPlayableLevel; }
  const std::shared_ptr<LevelData>& levelData() const { return _levelData; }
  const std::shared_ptr<platform::Button>& button() const { return _levelButton; }
  const std::shared_ptr<QorTextField>& levelNumberText() const { return _levelNumberText; }

 protected:
  LevelButton() = default;

 private:
  void makeLevelButton(const CommonManagers& managers);
  void onButtonClicked();

  std::shared_ptr<LevelData> _levelData;
  std::shared_ptr<platform::Button> _levelButton;
  std::shared_ptr<QorTextField> _levelNumberText;
  std::shared_ptr<IQorEventBus> _eventBus;
  std::shared_ptr<ISoundManager> _soundManager;
  platform::Listener _onTriggered;
  float _buttonWidth = 0;
  float _buttonHeight = 0;
  int _zoneIndex = 0;
  double _oscillateCount = 0;
  bool _isPlayableLevel = false;
};

}  // namespace pelloria
