/*
 * Shows a text that fades in, pauses, moves out and then removes itself. initialize() builds the
 * text and picks the motion by kind: rise() or flyToCorner() sets the start state and passes the
 * two sets of target values to inThenOut(). That method chains two tweens and calls destroy()
 * after the second. The tween engine is held by reference and has to outlive the burst.
 */
#include "engine/effects/TextBurst.h"

#include <algorithm>

#include "constants/Colors.h"
#include "constants/FontTypes.h"
#include "core/ui/QorTextField.h"
#include "engine/model/GridGeometry.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria {
namespace {

constexpr double BOX_WIDTH = 200;
constexpr double BOX_HEIGHT = 100;
constexpr double SHIFT_X = -7;
constexpr double PAUSE = 0.2;
constexpr double OUT_TIME = 0.3;

}  // namespace

std::shared_ptr<TextBurst> TextBurst::create(platform::TweenEngine& tweens, std::shared_ptr<const GridGeometry> grid) {
  return std::shared_ptr<TextBurst>(new TextBurst(tweens, std::move(grid)));
}

double TextBurst::fontSize(int kind, const std::string& text, const GridGeometry& grid) {
  if (kind != SCORE_MAMA_MATCH) return 24;
  // The size is cast before the subtraction, so an empty text gives -1, raised to 1, instead of
  // wrapping around. Five characters on cells of 60 give 60 / 4 * 1.36 = 20.4; three would give
  // 40.8, capped at 28. The game scale comes after the cap, and 8 is the floor of the result.
  const double gaps = std::max<double>(1, static_cast<double>(text.size()) - 1);
  return std::max(8.0, std::min(28.0, grid.tileDiameter() / gaps * 1.36) * grid.gameScale());
}

void TextBurst::initialize(int kind, double x, double y, std::string text, double delay, int colorId,
                           bool isVertical) {
  _kind = kind;
  _text = std::move(text);
  _delay = delay;
  _colorId = colorId;
  _isVertical = isVertical;
  _textField = QorTextField::create(BOX_WIDTH, BOX_HEIGHT, _text, FontTypes::WITH_SHADOW_SMALL,
                                    fontSize(kind, _text, *_grid), Colors::getScoreBurstFill(colorId));
  _textField->setHAlign("center");
  _textField->setVAlign("center");
  // Half the box is subtracted so that the burst's own origin lies at the text's centre and
  // scaling keeps it in place.
  _textField->setX(static_cast<float>(-BOX_WIDTH / 2));
  _textField->setY(static_cast<float>(-BOX_HEIGHT / 2));
  addChild(_textField);
  setX(static_cast<float>(x + SHIFT_X));
  setY(static_cast<float>(y));
  // The burst stays invisible during the delay; both motions bring alpha up to 1.
  setAlpha(0);
  if (kind == SCORE_MAMA_MATCH) flyToCorner();
  else rise();
}

void TextBurst::rise() {
  // From y 200 the text rises to 170, and the way out starts from there and ends at 120.
  inThenOut(0.3, {{"alpha", 1}, {"y", y() - 30}}, [this] { return Properties{{"alpha", 0}, {"y", y() - 50}}; });
}

// The classic score's burst: a faint number that pops up and flies to the screen's corner.
void TextBurst::flyToCorner() {
  // This alpha belongs to the text field and multiplies with the burst's own, so the number stays
  // faint even when the burst reaches 1.
  _textField->setAlpha(0.4f);
  const float homeY = y();
  setY(homeY + 16);
  setScaleY(0.5f);
  inThenOut(0.2, {{"alpha", 1}, {"y", homeY}, {"scaleX", 1}, {"scaleY", 1}},
            [] { return Properties{{"x", 60}, {"y", 20}, {"scaleX", 0.2}, {"scaleY", 0.2}}; });
}

// In after the delay (back out), out after a pause (back in), then gone. The way out is read
// when it starts, from where the way in ended.
void TextBurst::inThenOut(double inTime, Properties in, std::function<Properties()> out) {
  _tweens.to(sharedFromThis(), inTime,
             {.properties = std::move(in),
              .delay = _delay,
              .ease = platform::Easing::backOut,
              .owner = weak_from_this(),
              .onComplete = [this, out = std::move(out)] {
                _tweens.to(sharedFromThis(), OUT_TIME,
                           {.properties = out(),
                            .delay = PAUSE,
                            .ease = platform::Easing::backIn,
                            .owner = weak_from_this(),
                            .onComplete = [this] { destroy(); }});
              }});
}

void TextBurst::destroy() {
  // Leaving the parent may drop the last other reference, so this one holds the object until the
  // method ends.
  const auto keepAlive = sharedFromThis();
  removeFromParent(true);
}

void TextBurst::dispose() {
  _tweens.killTweensOf(this);
  _textField = nullptr;
  platform::Sprite::dispose();
}

}  // namespace pelloria
