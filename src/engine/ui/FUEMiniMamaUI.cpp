/*
 * Builds and animates a counter of the Mama matches still to make. initialize has to run before
 * the counter can show anything: it creates the texts, draws the first count through updateLabel
 * and starts the slide. Later calls of updateLabel compare the live count with the last one drawn
 * and redraw only on a change. The slide and fade run on this object and the pop on the number
 * field, so dispose stops both.
 */
#include "engine/ui/FUEMiniMamaUI.h"

#include <algorithm>
#include <string>

#include "constants/FontTypes.h"
#include "core/ui/QorTextField.h"
#include "data/DataManager.h"
#include "engine/GoalCriteria.h"
#include "platform/display/Image.h"
#include "platform/display/Pivot.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria {
namespace {

constexpr double BOX_WIDTH = 200;
constexpr double BOX_HEIGHT = 100;
constexpr double TEXT_AT_X = 0.26;  // of the back's width, from its left edge
constexpr double TEXT_AT_Y = 0.49;  // of its height, from its top
constexpr double WORD_RAISE = 7;
constexpr double START_X = 140;
constexpr double END_X = 246;
constexpr double AT_Y = 102;
constexpr double SLIDE_DELAY = 0.4;
constexpr double SLIDE_TIME = 0.6;

std::shared_ptr<QorTextField> text(const std::string& value, double size, double alpha, const char* hAlign) {
  auto field = QorTextField::create(BOX_WIDTH, BOX_HEIGHT, value, FontTypes::GOLD, size);
  field->setAlpha(static_cast<float>(alpha));
  field->setHAlign(hAlign);
  field->setVAlign("bottom");
  field->setTouchable(false);
  return field;
}

}  // namespace

std::shared_ptr<FUEMiniMamaUI> FUEMiniMamaUI::create(GridObject::Services services) {
  return std::shared_ptr<FUEMiniMamaUI>(new FUEMiniMamaUI(std::move(services)));
}

void FUEMiniMamaUI::initialize() {
  setScale(SCALE);
  double left = 0, top = 0, width = 0, height = 0;
  // A back of its own: the merge chart's icons would stand under the words.
  if (auto back = _services.image("miniMamaCounterBack")) {
    width = back->width();
    height = back->height();
    platform::centrePivot(*back, static_cast<float>(width), static_cast<float>(height));
    left = -width / 2;
    top = -height / 2;
    addChild(back);
  }
  // With a back of 200 by 100, the texts meet at (-100 + 52, -50 + 49) = (-48, -1). Without a back
  // both values are 0 and they meet at the origin.
  const double textX = left + TEXT_AT_X * width;
  const double textY = top + TEXT_AT_Y * height;
  _leftText = text(" left", 20, 0.7, "left");
  _leftText->setPivotY(static_cast<float>(BOX_HEIGHT));
  _leftText->setX(static_cast<float>(textX));
  _leftText->setY(static_cast<float>(textY - WORD_RAISE));
  addChild(_leftText);
  _goalValueText = text("", 52, 0.9, "right");
  // The number's box ends where the word's box begins, so extra digits grow to the left and never
  // push the word.
  _goalValueText->setPivotX(static_cast<float>(BOX_WIDTH));
  _goalValueText->setPivotY(static_cast<float>(BOX_HEIGHT));
  _goalValueText->setX(static_cast<float>(textX));
  _goalValueText->setY(static_cast<float>(textY));
  addChild(_goalValueText);
  updateLabel();
  setAlpha(0);
  setX(static_cast<float>(START_X));
  setY(static_cast<float>(AT_Y));
  _services.tween(sharedFromThis(), SLIDE_TIME,
                  {.properties = {{"alpha", 1}, {"x", END_X}}, .delay = SLIDE_DELAY, .ease = platform::Easing::quartOut},
                  weak_from_this());
}

int FUEMiniMamaUI::value() const {
  const DataManager& data = *_services.dataManager;
  const int required = data.goalCriteria() ? data.goalCriteria()->mamaMatchesRequired() : 0;
  // With 5 required and 2 made this gives 3; with 6 made it gives 0, not -1.
  return std::max(0, required - data.mamaMatchesMade());
}

void FUEMiniMamaUI::updateLabel() {
  const int shown = value();
  // The stored value starts at -1, which no count can equal, so the first call always draws.
  if (shown == _lastKnownEarnedValue || !_goalValueText) return;
  _lastKnownEarnedValue = shown;
  _goalValueText->setText(std::to_string(shown));
  _goalValueText->setScale(2);
  _services.tween(_goalValueText, POP_TIME,
                  {.properties = {{"scaleX", 1}, {"scaleY", 1}}, .ease = platform::Easing::elasticOut},
                  weak_from_this());
}

void FUEMiniMamaUI::hide() {
  // A slide still running would keep pulling alpha towards 1 against the fade.
  _services.tweens->killTweensOf(this);
  _services.tween(sharedFromThis(), HIDE_TIME,
                  {.properties = {{"alpha", 0}}, .onComplete = [this] { removeFromParent(true); }}, weak_from_this());
}

void FUEMiniMamaUI::dispose() {
  if (_services.tweens) {
    _services.tweens->killTweensOf(this);
    if (_goalValueText) _services.tweens->killTweensOf(_goalValueText.get());
  }
  Sprite::dispose();
}

}  // namespace pelloria
