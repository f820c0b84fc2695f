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
#include "events/GameEvent.h"
#include "platform/display/Button.h"
#include "platform/display/Image.h"

namespace pelloria {

namespace {

bool isPlayable(const LevelsData& levels, const LevelData& record) {
  const int level = record.levelIndex();
  if (level <= 1 || record.didCompleteLevel()) return true;
  const auto& records = levels.levels();
  return level - 1 < static_cast<int>(records.size()) && records[level - 1]->didCompleteLevel();
}

}  // namespace

void LevelButton::initialize(const CommonManagers& managers, std::shared_ptr<LevelData> record, float left, float top,
                             float width, float height) {
  _levelData = std::move(record);
  _zoneIndex = _levelData->zoneIndex();
  _buttonWidth = width;
  _buttonHeight = height;
  _eventBus = managers.eventBus();
  _soundManager = managers.soundManager();
  setX(left + width / 2);
  setY(top + height / 2);
  _isPlayableLevel = isPlayable(*managers.dataManager()->levelsData(), *_levelData);
  makeLevelButton(managers);
  if (!_isPlayableLevel) return;
  _levelNumberText = QorTextField::create(2 * width, height, std::to_string(_levelData->levelIndex()),
                                          FontTypes::WITH_SHADOW, 32);
  _levelNumberText->setTouchable(false);
  _levelNumberText->setX(-width);
  _levelNumberText->setY(-height / 2);
  addChild(_levelNumberText);
}

void LevelButton::makeLevelButton(const CommonManagers& managers) {
  const auto& textures = *managers.textureManager();
  const std::string zone = std::to_string(_zoneIndex);
  _levelButton = platform::Button::create(textures.getTextureInAtlas(_isPlayableLevel ? "levelButton" + zone
                                                                                      : "levelButtonLocked"));
  if (!_levelButton) return;
  if (!_isPlayableLevel) {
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
  _onTriggered = platform::makeListener([this](platform::Event&) { onButtonClicked(); }, weak_from_this());
  _levelButton->addEventListener(platform::Event::TRIGGERED, _onTriggered);
}

void LevelButton::onButtonClicked() {
  if (!_isPlayableLevel) return;
  if (_soundManager) _soundManager->playSound("ButtonClick");
  // Sent last: the choice may replace the whole screen inside the dispatch.
  GameEvent clicked(GameEvent::LEVEL_BUTTON_CLICKED, GameEvent::LevelChoice{_levelData});
  _eventBus->dispatchDisplayEvent(clicked);
}

void LevelButton::oscillate() {
  _oscillateCount += 0.06;
  const double horizontal = std::cos(_oscillateCount);
  const double vertical = std::cos(_oscillateCount + 0.9);
  setScaleX(static_cast<float>(1 + 0.14 * horizontal * horizontal));
  setScaleY(static_cast<float>(1 + 0.12 * vertical * vertical));
}

void LevelButton::destroy() {
  if (_levelButton) _levelButton->removeEventListener(platform::Event::TRIGGERED, _onTriggered);
  removeFromParent(true);
  _eventBus.reset();
  _soundManager.reset();
}

}  // namespace pelloria
