/*
 * Gives a bonus level's button one of three looks when it is initialized: its own hat, a count of
 * the zone's hats, or half transparency. The count is a label below the button with a hat placed
 * against the drawn text, and destroy() takes that label away before the base class cleans up the
 * rest.
 */
#include "ui/BonusLevelButton.h"

#include <string>
#include <utility>

#include "constants/FontTypes.h"
#include "core/CommonManagers.h"
#include "core/assets/ITextureManager.h"
#include "core/ui/QorTextField.h"
#include "core/ui/WidgetParts.h"
#include "data/DataManager.h"
#include "data/LevelData.h"
#include "data/LevelsData.h"
#include "data/PlayerData.h"
#include "platform/display/Image.h"

namespace pelloria {

namespace {

// A zone outside the list counts as 0, so the label can read "0/0" but the lookup never leaves the
// vector.
int countOf(const std::vector<int>& counts, int zone) {
  return zone >= 0 && zone < static_cast<int>(counts.size()) ? counts[zone] : 0;
}

}  // namespace

void BonusLevelButton::initialize(const CommonManagers& managers, std::shared_ptr<LevelData> record, float left,
                                  float top, float width, float height) {
  setUp(managers, std::move(record), left, top, width, height);
  const LevelsData& levels = *managers.dataManager()->levelsData();
  _isPlayableLevel = levels.didUnlockBonusLevel(_zoneIndex);
  makeLevelButton();
  if (_isPlayableLevel) addOwnHat();
  else if (_playerData->isHardModeZoneUnlocked(_zoneIndex))
    addHatCount(countOf(levels.numHatsEarnedInZone(), _zoneIndex), countOf(levels.numLevelsInZone(), _zoneIndex));
  else setAlpha(0.5f);
}

void BonusLevelButton::addOwnHat() {
  auto hat = widget::centredImage(_textures.get(), _levelData->didCompleteLevel() ? "hatIcon" : "hatIconEmpty");
  hat->setScale(0.46f);
  hat->setTouchable(false);
  addChild(hat);
  _hatIcon = hat;
}

// Under the button, centred 15 pixels right of its middle, with a small hat left of the
// drawn text.
void BonusLevelButton::addHatCount(int earned, int needed) {
  _hatsRequiredText = widget::label(_buttonWidth, _buttonHeight, std::to_string(earned) + "/" + std::to_string(needed),
                                    FontTypes::WITH_SHADOW_SMALL, 22, "center", "top");
  // The label is as wide as the button, so this puts its centre at 15: for a width of 100 it runs
  // from -35 to 65.
  _hatsRequiredText->setX(15 - _buttonWidth / 2);
  _hatsRequiredText->setY(_buttonHeight / 2);
  addChild(_hatsRequiredText);
  const auto drawn = _hatsRequiredText->textBounds();
  if (!drawn) return;
  auto hat = platform::Image::create(_textures->getTextureInAtlas("levelsPagePipHat_on"));
  // Scaled to 20 high before it is placed, because the positions below read its width and height.
  // The test avoids dividing by zero.
  if (hat->height() > 0) hat->setScale(20 / hat->height());
  hat->setTouchable(false);
  hat->setX(_hatsRequiredText->x() + drawn->x - 3 - hat->width());
  hat->setY(_hatsRequiredText->y() + drawn->y + drawn->height / 2 - hat->height() / 2);
  addChild(hat);
}

void BonusLevelButton::destroy() {
  // The field is emptied before the removal, so a second destroy() finds nothing to remove.
  if (_hatsRequiredText) std::exchange(_hatsRequiredText, nullptr)->removeFromParent(true);
  LevelButton::destroy();
}

}  // namespace pelloria
