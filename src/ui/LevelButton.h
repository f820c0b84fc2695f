#pragma once

#include <memory>

#include "platform/display/Sprite.h"
#include "platform/events/Listener.h"

namespace pelloria {

namespace platform {
class Button;
}

class CommonManagers;
class IQorEventBus;
class ISoundManager;
class ITextureManager;
class LevelData;
class PlayerData;
class QorTextField;

// One regular level on the level grid, standing at the centre of the box it is given. A
// playable level shows its zone's colour and its number, and once its zone's hat mode is open
// its hat, filled when earned; a locked one its zone's lock. A tap on a playable button plays
// the click and reports the level on the bus, so a button lifted out of the grid still reaches
// it.
class LevelButton : public platform::Sprite {
 public:
  static std::shared_ptr<LevelButton> create() { return std::shared_ptr<LevelButton>(new LevelButton()); }

  virtual ~LevelButton() = default;

  // Playable when it is the first level, its predecessor is won, or it is won itself.
  virtual void initialize(const CommonManagers& managers, std::shared_ptr<LevelData> record, float left, float top,
                          float width, float height);
  // Adds the hat once the zone's hat mode is open; the grid calls it when every button exists.
  void maybeAddHardModeIcon();
  // One step of the pulse of the highest accessible level's button.
  void oscillate();
  void updateHardModeVisuals(bool visible);
  virtual void destroy();

  bool isPlayableLevel() const { return _isPlayableLevel; }
  const std::shared_ptr<LevelData>& levelData() const { return _levelData; }
  const std::shared_ptr<platform::Button>& button() const { return _levelButton; }
  const std::shared_ptr<QorTextField>& levelNumberText() const { return _levelNumberText; }
  const std::shared_ptr<platform::DisplayObject>& hatIcon() const { return _hatIcon; }

 protected:
  LevelButton() = default;

  // Keeps the record, the services and the size and stands the button at the box's centre.
  void setUp(const CommonManagers& managers, std::shared_ptr<LevelData> record, float left, float top, float width,
             float height);
  void makeLevelButton();

  std::shared_ptr<LevelData> _levelData;
  std::shared_ptr<platform::Button> _levelButton;
  std::shared_ptr<QorTextField> _levelNumberText;
  std::shared_ptr<platform::DisplayObject> _hatIcon;
  std::shared_ptr<ITextureManager> _textures;
  std::shared_ptr<PlayerData> _playerData;
  float _buttonWidth = 0;
  float _buttonHeight = 0;
  int _zoneIndex = 0;
  bool _isPlayableLevel = false;

 private:
  void onButtonClicked();

  std::shared_ptr<IQorEventBus> _eventBus;
  std::shared_ptr<ISoundManager> _soundManager;
  platform::Listener _onTriggered;
  double _oscillateCount = 0;
};

}  // namespace pelloria
