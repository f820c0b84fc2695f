/*
 * Draws one level's button, reports its tap and animates its scale. initialize() stores the record
 * and services through setUp(), settles whether the level is playable, then makes the button and,
 * for a playable level, its number; the hat is a separate, later step. The widget's origin is the
 * middle of its box, so the children are placed around zero and the pulse grows from the centre.
 */
#include "ui/LevelButton.h"

#include <cmath>
#include <string>

#include "constants/FontTypes.h"
#include "core/CommonManagers.h"
#include "core/assets/ITextureManager.h"
#include "core/eventbus/IQorEventBus.h"
#include "core/sounds/ISoundManager.h"
#include "core/ui/QorTextField.h"
#include "data/DataManager.h"
#include "data/LevelData.h"
#include "data/LevelsData.h"
#include "data/PlayerData.h"
#include "events/GameEvent.h"
#include "platform/display/Button.h"
#include "platform/display/Image.h"
#include "platform/display/Pivot.h"

namespace pelloria {

void LevelButton::setUp(const CommonManagers& managers, std::shared_ptr<LevelData> record, float left, float top,
                        float width, float height) {
  // The record must not be null, since the zone is read from it at once.
  _levelData = std::move(record);
  _zoneIndex = _levelData->zoneIndex();
  _buttonWidth = width;
  _buttonHeight = height;
  _eventBus = managers.eventBus();
  _soundManager = managers.soundManager();
  _textures = managers.textureManager();
  _playerData = managers.dataManager()->playerData();
  // The box comes by its top left corner: left 20 and width 100 put the centre at x = 70.
  setX(left + width / 2);
  setY(top + height / 2);
}

void LevelButton::initialize(const CommonManagers& managers, std::shared_ptr<LevelData> record, float left, float top,
                             float width, float height) {
  setUp(managers, std::move(record), left, top, width, height);
  // Must be known before makeLevelButton(), which picks the picture, the press scale and the lock
  // by it.
  _isPlayableLevel = managers.dataManager()->levelsData()->isPlayable(_levelData->levelIndex());
  makeLevelButton();
  if (!_isPlayableLevel) return;
  // The text box runs from -width to +width, so the number is centred on the button and has room
  // beyond its sides.
  _levelNumberText = QorTextField::create(2 * width, height, std::to_string(_levelData->levelIndex()),
                                          FontTypes::WITH_SHADOW, 32);
  _levelNumberText->setTouchable(false);
  _levelNumberText->setX(-width);
  _levelNumberText->setY(-height / 2);
  addChild(_levelNumberText);
}

void LevelButton::makeLevelButton() {
  const auto& textures = *_textures;
  const std::string zone = std::to_string(_zoneIndex);
  _levelButton = platform::Button::create(textures.getTextureInAtlas(_isPlayableLevel ? "levelButton" + zone
                                                                                      : "levelButtonLocked"));
  if (!_levelButton) return;
  if (!_isPlayableLevel) {
    // A scale of 1 keeps a locked button from shrinking under the finger as if it could be used.
    _levelButton->setScaleWhenDown(1);
    auto lock = platform::Image::create(textures.getTextureInAtlas("levelButtonLocked_lock" + zone));
    lock->setWidth(_levelButton->width());
    lock->setHeight(_levelButton->height());
    lock->setTouchable(false);
    _levelButton->addChild(lock);
  }
  _levelButton->setWidth(_buttonWidth);
  _levelButton->setHeight(_buttonHeight);
  _levelButton->setX(-_buttonWidth / 2);
  _levelButton->setY(-_buttonHeight / 2);
  addChild(_levelButton);
  // Locked buttons get the listener too; onButtonClicked() turns their taps away.
  _onTriggered = platform::makeListener([this](platform::Event&) { onButtonClicked(); }, weak_from_this());
  _levelButton->addEventListener(platform::Event::TRIGGERED, _onTriggered);
}

// The hat sits on the button's top edge, a little left of its middle, and overhangs its sides.
void LevelButton::maybeAddHardModeIcon() {
  // Needs initialize() first, for the record, the textures and the player data.
  if (!_isPlayableLevel || !_levelButton || !_playerData->isHardModeZoneUnlocked(_zoneIndex)) return;
  auto hat = platform::Image::create(
      _textures->getTextureInAtlas(_levelData->didCompleteHardMode() ? "hatIconOnButton" : "hatIconOnButtonEmpty"));
  // On a button 80 wide the hat becomes 88 wide, whatever its texture's size; a width of zero is
  // left unscaled.
  if (hat->width() > 0) hat->setScale(1.1f * _buttonWidth / hat->width());
  platform::centrePivot(*hat);
  hat->setX(-5);
  hat->setY(-_buttonHeight / 2 + 6);
  hat->setTouchable(false);
  addChild(hat);
  _hatIcon = hat;
}

void LevelButton::updateHardModeVisuals(bool visible) {
  // A button without a hat ignores the call, so the grid can make it on all of them.
  if (_hatIcon) _hatIcon->setVisible(visible);
}

void LevelButton::onButtonClicked() {
  if (!_isPlayableLevel) return;
  if (_soundManager) _soundManager->playSound("ButtonClick");
  // Sent last: the choice may replace the whole screen inside the dispatch.
  GameEvent clicked(GameEvent::LEVEL_BUTTON_CLICKED, GameEvent::LevelChoice{_levelData});
  _eventBus->dispatchDisplayEvent(clicked);
}

// Each call moves the phase by 0.06. A squared cosine stays between 0 and 1, so the width runs
// from 1 to 1.14 and the height from 1 to 1.12, never below full size. Squaring halves the period,
// so a pulse takes pi / 0.06, about 52 calls. The 0.9 lets the height run ahead of the width,
// which makes the button wobble.
void LevelButton::oscillate() {
  _oscillateCount += 0.06;
  const double horizontal = std::cos(_oscillateCount);
  const double vertical = std::cos(_oscillateCount + 0.9);
  setScaleX(static_cast<float>(1 + 0.14 * horizontal * horizontal));
  setScaleY(static_cast<float>(1 + 0.12 * vertical * vertical));
}

void LevelButton::destroy() {
  // The listener comes off before the services go, because a tap handled later would find no bus
  // to report to.
  if (_levelButton) _levelButton->removeEventListener(platform::Event::TRIGGERED, _onTriggered);
  removeFromParent(true);
  _eventBus.reset();
  _soundManager.reset();
  _textures.reset();
  _playerData.reset();
}

}  // namespace pelloria
