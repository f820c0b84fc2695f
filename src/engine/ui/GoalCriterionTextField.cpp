/*
 * Builds a goal placard and keeps its number current. create() constructs the object and then runs
 * build(), which stacks back, caption, value and optional icon in one content layer and ends with
 * the first updateLabel(). Later updateLabel() calls poll the value callback and, on a change,
 * write the text, move the icon beside it and restart the bounce, in that order.
 * checkIfFulfilled() asks a separate callback and does not read the value shown. After destroy()
 * both callbacks are empty, so polling does nothing.
 */
#include "engine/ui/GoalCriterionTextField.h"

#include "constants/FontTypes.h"
#include "core/common/StringUtility.h"
#include "core/ui/QorTextField.h"
#include "data/DataManager.h"
#include "engine/GoalCriteria.h"
#include "engine/model/GridGeometry.h"
#include "platform/display/Image.h"
#include "platform/display/Pivot.h"
#include "platform/tween/TweenEngine.h"
#include "util/GameUtility.h"

namespace pelloria {
namespace {

constexpr float BACK_X = 3;
constexpr float CAPTION_Y = -40;  // 10 px below the back's top edge
constexpr float VALUE_Y = -12;
constexpr float VALUE_WIDTH = 500;
constexpr double ICON_GAP_X = 8;
constexpr double ICON_DROP_Y = 5;

std::shared_ptr<QorTextField> makeLabel(double width, double height, const char* font, double size) {
  auto label = QorTextField::create(width, height, "", font, size, 0xFFFFFF);
  label->setVAlign("top");
  label->setPivotX(static_cast<float>(width / 2));
  label->setTouchable(false);
  return label;
}

}  // namespace

std::string GoalCriterionTextField::captionOf(const std::string& goalName, const GridGeometry& grid) {
  if (goalName == GoalCriteria::MAMA_MATCHES && grid.maxTileSize() <= 2) return GoalCriteria::MINI_MAMAS;
  return goalName;
}

std::shared_ptr<GoalCriterionTextField> GoalCriterionTextField::create(
    const GridObject::Services& services, std::string goalName, std::string caption,
    std::shared_ptr<platform::DisplayObject> icon, ValueFunction getCurrentValue, TestFunction getIsCriteriaFulfilled,
    double goalValue) {
  platform::TweenEngine& tweens = services.tweens ? *services.tweens : platform::TweenEngine::shared();
  // build() runs once the shared_ptr exists because its first bounce calls weak_from_this(), which
  // would still be empty inside the constructor.
  std::shared_ptr<GoalCriterionTextField> placard(new GoalCriterionTextField(
      tweens, std::move(getCurrentValue), std::move(getIsCriteriaFulfilled), goalValue));
  placard->build(services, caption.empty() ? captionOf(goalName, services.grid()) : caption, std::move(icon));
  return placard;
}

GoalCriterionTextField::GoalCriterionTextField(platform::TweenEngine& tweens, ValueFunction getCurrentValue,
                                               TestFunction getIsCriteriaFulfilled, double goalValue)
    : _tweens(tweens),
      _goalValue(goalValue),
      getCurrentValue(std::move(getCurrentValue)),
      getIsCriteriaFulfilled(std::move(getIsCriteriaFulfilled)) {}

void GoalCriterionTextField::build(const GridObject::Services& services, const std::string& caption,
                                   std::shared_ptr<platform::DisplayObject> icon) {
  _contentLayer = platform::Sprite::create();
  addChild(_contentLayer);
  const bool isHardMode = services.dataManager && services.dataManager->isHardMode();
  _back = services.imageOrEmpty(isHardMode ? "movesGoalsBackR_dark" : "movesGoalsBackR_light");
  platform::centrePivot(*_back);
  _back->setWidth(static_cast<float>(BACK_WIDTH));
  _back->setHeight(static_cast<float>(BACK_HEIGHT));
  _back->setX(BACK_X);
  _contentLayer->addChild(_back);
  _nameLabel = makeLabel(CAPTION_WIDTH, 36, FontTypes::WITH_SHADOW_SMALL, 24);
  _nameLabel->setAutoScale(true);
  _nameLabel->setText(caption);
  _nameLabel->setY(CAPTION_Y);
  _contentLayer->addChild(_nameLabel);
  _valueLabel = makeLabel(VALUE_WIDTH, 60, FontTypes::WITH_SHADOW, 42);
  _valueLabel->setY(VALUE_Y);
  _contentLayer->addChild(_valueLabel);
  if (icon) {
    // Measured in the icon's own space, so the pivot lands on the middle of its left edge even
    // when its drawing does not start at 0. placeIcon() relies on this: the x it sets is the
    // icon's left edge.
    const platform::Rectangle bounds = icon->getBounds(icon.get());
    icon->setPivotX(bounds.x);
    icon->setPivotY(bounds.y + bounds.height / 2);
    // Half the icon's width to the left keeps value and icon together about centred. With an icon
    // 30 wide and text 60 wide, the text spans -45 to 15 and the icon 23 to 53.
    _valueLabel->setX(-icon->width() / 2);
    _iconSprite = std::move(icon);
    _contentLayer->addChild(_iconSprite);
  }
  updateLabel();
}

std::string GoalCriterionTextField::labelSuffix() const {
  return _goalValue == 0 ? "" : " / " + StringUtility::numberToString(_goalValue);
}

void GoalCriterionTextField::updateLabel() {
  if (!getCurrentValue) return;
  const double value = getCurrentValue();
  // The stored value starts at -1, so a first value of 0 is still written. An unchanged value
  // leaves a running bounce alone.
  if (value == _lastKnownEarnedValue) return;
  _lastKnownEarnedValue = value;
  _valueLabel->setText(GameUtility::addCommas(value) + labelSuffix());
  // Measures the text, so it has to follow setText().
  placeIcon();
  bounce();
}

void GoalCriterionTextField::placeIcon() {
  if (!_iconSprite) return;
  const std::optional<platform::Rectangle> bounds = _valueLabel->textBounds();
  const double width = bounds ? bounds->width : 0;
  const double height = bounds ? bounds->height : 0;
  _iconSprite->setX(static_cast<float>(_valueLabel->x() + width / 2 + ICON_GAP_X));
  // The label hangs from its top edge, so half the text height leads to its middle: at y -12 with
  // text 42 high, the icon's middle stands at -12 + 21 + 5 = 14.
  _iconSprite->setY(static_cast<float>(_valueLabel->y() + height / 2 + ICON_DROP_Y));
}

void GoalCriterionTextField::bounce() {
  // A bounce still running would go on writing the scale against the new one.
  _tweens.killTweensOf(_valueLabel.get());
  _valueLabel->setScale(static_cast<float>(BOUNCE_SCALE));
  _tweens.to(_valueLabel, BOUNCE_TIME,
             {.properties = {{"scaleX", 1}, {"scaleY", 1}}, .ease = platform::Easing::elasticOut,
              .owner = weak_from_this()});
}

bool GoalCriterionTextField::checkIfFulfilled() const { return getIsCriteriaFulfilled && getIsCriteriaFulfilled(); }

void GoalCriterionTextField::destroy() {
  // Leaving the parent can release the last outside reference, so this one holds the object until
  // the method ends.
  const auto keepAlive = sharedFromThis();
  if (_valueLabel) _tweens.killTweensOf(_valueLabel.get());
  if (_contentLayer) _contentLayer->removeFromParent(true);  // the back, both labels and the icon
  _back.reset();
  _contentLayer.reset();
  _iconSprite.reset();
  _nameLabel.reset();
  _valueLabel.reset();
  getCurrentValue = nullptr;
  getIsCriteriaFulfilled = nullptr;
  removeFromParent(true);
}

}  // namespace pelloria
