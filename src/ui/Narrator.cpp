/*
 * Builds a pose image, a bubble with a tail and a text, and pops them in with tweens. Body and
 * speech can be shown in either order, as showBodyAt and showSpeechAt both end by working out the
 * tail again from the two. For speech the order is fixed: the text is set, its box fitted, and
 * only then is the text measured to size the bubble. initialize must come first and nothing may be
 * shown after destroy, since the parts are used unchecked.
 */
#include "ui/Narrator.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "constants/FontTypes.h"
#include "core/assets/ITextureManager.h"
#include "core/ui/QorTextField.h"
#include "core/ui/WidgetParts.h"
#include "platform/display/Image.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria {
namespace {

// Fractions of the 360 pixel maximum, so 216, 266.4 and 316.8. They must stay in rising order
// because fitSpeechWidth takes the first that fits.
constexpr double WIDTH_FACTORS[] = {0.60, 0.74, 0.88};
constexpr double ROUNDING = 1e-3;

// Accepts null, such as the body before the first showBodyAt. Callers pass the pointer through
// std::exchange, so the member is already empty while its object is being disposed.
void removeAndDispose(std::shared_ptr<platform::DisplayObject> object) {
  if (object) object->removeFromParent(true);
}

}  // namespace

// Without an engine the shared one is used. The narrator keeps only a reference, so an engine
// passed in has to outlive it.
std::shared_ptr<Narrator> Narrator::create(std::shared_ptr<ITextureManager> textures, platform::TweenEngine* tweens) {
  return std::shared_ptr<Narrator>(
      new Narrator(std::move(textures), tweens ? *tweens : platform::TweenEngine::shared()));
}

Narrator::Narrator(std::shared_ptr<ITextureManager> textures, platform::TweenEngine& tweens)
    : _textures(std::move(textures)), _tweens(tweens) {}

void Narrator::initialize() {
  _bodyLayer = platform::Sprite::create();
  _speechBubbleBody = widget::centredImage(_textures.get(), "speechBubble");
  _speechBubbleTail = widget::centredImage(_textures.get(), "speechBubbleTail");
  // With the pivot on the top edge, the tail grows downwards when its vertical scale is animated
  // from 0.
  _speechBubbleTail->setPivotY(0);
  _speechText = QorTextField::create(SPEECH_BUBBLE_MAX_WIDTH, 400, "Hello there!", FontTypes::WITH_SHADOW, 28,
                                     0xDA5444);
  // Half of 360 and half of 400: the middle of the box at its full width.
  _speechText->setPivotX(180);
  _speechText->setPivotY(200);
  _speechText->setTouchable(false);
  // Children added later are drawn on top, so the body lies behind the bubble and the text in
  // front of everything.
  for (const auto& part : std::initializer_list<std::shared_ptr<platform::DisplayObject>>{
           _bodyLayer, _speechBubbleBody, _speechBubbleTail, _speechText})
    addChild(part);
  hide();
}

void Narrator::showBodyAt(double x, double y, const std::string& pose, double scale) {
  setVisible(true);
  removeAndDispose(std::exchange(_body, nullptr));
  _body = widget::centredImage(_textures.get(), pose);
  _body->setX(static_cast<float>(x));
  _body->setY(static_cast<float>(y));
  _body->setAlpha(0);
  // Starts at 80 percent of the requested scale: for 1.5 it grows from 1.2, and the easing
  // overshoots slightly before it settles.
  _body->setScale(static_cast<float>(0.8 * scale));
  _bodyLayer->addChild(_body);
  _tweens.to(_body, 0.4,
             {.properties = {{"alpha", 1}, {"scaleX", scale}, {"scaleY", scale}}, .ease = platform::Easing::backOut,
              .owner = weak_from_this()});
  updateSpeechBubbleTail();
}

void Narrator::updateSpeechBubbleTail() {
  auto& bubble = *_speechBubbleBody;
  auto& tail = *_speechBubbleTail;
  const double bx = bubble.x(), by = bubble.y(), bw = bubble.width(), bh = bubble.height();
  // The tail needs both ends, a visible bubble and a visible body to point at.
  tail.setVisible(bubble.visible() && _body && _body->visible());
  if (_body) tail.setX(_body->x());
  tail.setScaleX(tail.x() < bx ? -1 : 1);  // decided before the clamp
  // Keeps the tail under the bubble however far away the body stands: a bubble 300 wide at x 200
  // allows 92 to 290.
  tail.setX(static_cast<float>(std::clamp<double>(tail.x(), bx - 0.36 * bw, bx + 0.3 * bw)));
  tail.setY(static_cast<float>(by + 0.93 * bh));
}

void Narrator::showSpeechAt(double x, double y, const std::string& text, double delay) {
  setVisible(true);
  _speechText->setVisible(true);
  _speechBubbleBody->setVisible(true);
  if (x != 0) {
    // Only the bubble moves here; the text gets its x from the anchor in fitSpeechWidth.
    _anchorX = x;
    _speechBubbleBody->setX(static_cast<float>(x + 7));
  }
  if (y != 0) {
    _speechText->setY(static_cast<float>(y));
    _speechBubbleBody->setY(static_cast<float>(y + 9));
  }
  _speechText->setText(text);
  fitSpeechWidth();
  // A pop-in that is still running would go on writing the same alpha, scale and size values that
  // are reset below.
  for (const auto* part : {static_cast<platform::DisplayObject*>(_speechBubbleBody.get()),
                           static_cast<platform::DisplayObject*>(_speechBubbleTail.get()),
                           static_cast<platform::DisplayObject*>(_speechText.get())})
    _tweens.killTweensOf(part);

  const auto owner = weak_from_this();
  _speechText->setAlpha(0);
  _speechText->setScale(0.4f);
  _tweens.to(_speechText, 0.34,
             {.properties = {{"alpha", 1}, {"scaleX", 1}, {"scaleY", 1}}, .delay = delay + 0.1,
              .ease = platform::Easing::backOut, .owner = owner});
  // Text without bounds counts as 0 by 0 and gives a bubble of 70 by 82. Bounds of 200 by 60 give
  // 270 by 142, popping in from 108 by 56.8.
  const auto bounds = _speechText->textBounds().value_or(platform::Rectangle{});
  const double width = bounds.width + 70, height = bounds.height + 82;
  _bubbleWidth = width;
  _bubbleHeight = height;
  auto& bubble = *_speechBubbleBody;
  bubble.setWidth(static_cast<float>(0.4 * width));
  bubble.setHeight(static_cast<float>(0.4 * height));
  bubble.setAlpha(0);
  _tweens.to(_speechBubbleBody, 0.3,
             {.properties = {{"width", width}, {"height", height}, {"alpha", 1}}, .delay = delay + 0.1,
              .ease = platform::Easing::backOut, .owner = owner});
  _speechBubbleTail->setAlpha(0);
  _speechBubbleTail->setScaleY(0);
  _tweens.to(_speechBubbleTail, 0.3,
             {.properties = {{"alpha", 1}, {"scaleY", 1}}, .delay = delay + 0.2, .ease = platform::Easing::backOut,
              .owner = owner});
  updateSpeechBubbleTail();
}

// Works from the stored final size, because the image's own size is still growing during the
// pop-in. A 270 by 142 bubble at 180, 200 has its corner at 45, 129.
platform::Rectangle Narrator::speechBubbleBounds() const {
  const auto& bubble = *_speechBubbleBody;
  return {static_cast<float>(bubble.x() - _bubbleWidth / 2), static_cast<float>(bubble.y() - _bubbleHeight / 2),
          static_cast<float>(_bubbleWidth), static_cast<float>(_bubbleHeight)};
}

void Narrator::moveSpeechBy(double dx, double dy) {
  // The anchor moves along, or the next speech shown with x 0 would put its text back at the old
  // place.
  _anchorX += dx;
  for (const auto& part : {std::static_pointer_cast<platform::DisplayObject>(_speechText),
                           std::static_pointer_cast<platform::DisplayObject>(_speechBubbleBody)}) {
    part->setX(static_cast<float>(part->x() + dx));
    part->setY(static_cast<float>(part->y() + dy));
  }
  updateSpeechBubbleTail();
}

// The narrowest of three widths at which the text takes no more lines and gets narrower; the
// box keeps its pivot at 180, so x moves to keep it centred on the anchor.
void Narrator::fitSpeechWidth() {
  auto& text = *_speechText;
  // Measuring at full width first gives the height and width that the narrower boxes are compared
  // with. A short line that fits every box measures the same in each, so it keeps the full width.
  text.setWidth(static_cast<float>(SPEECH_BUBBLE_MAX_WIDTH));
  const auto full = text.textBounds().value_or(platform::Rectangle{});
  for (const double factor : WIDTH_FACTORS) {
    text.setWidth(static_cast<float>(SPEECH_BUBBLE_MAX_WIDTH * factor));
    const auto narrow = text.textBounds().value_or(platform::Rectangle{});
    // The glyphs are placed in font pixels times the size's factor: the same line measured in
    // two boxes can differ by rounding, which must not count as narrower.
    if (narrow.height < full.height + 1 && narrow.width < full.width - ROUNDING) {
      // At factor 0.74 the box is 266.4 wide and its middle lies 46.8 left of the pivot, so x
      // becomes the anchor plus 46.8.
      text.setX(static_cast<float>(_anchorX + SPEECH_BUBBLE_MAX_WIDTH * (1 - factor) / 2));
      return;
    }
  }
  text.setWidth(static_cast<float>(SPEECH_BUBBLE_MAX_WIDTH));
  text.setX(static_cast<float>(_anchorX));
}

void Narrator::hide() {
  // The body is hidden on its own as well, so a later showSpeechAt brings back the speech without
  // it; only showBodyAt makes a visible body again.
  hideBody();
  setVisible(false);
}

void Narrator::hideBody() {
  if (_body) _body->setVisible(false);
  updateSpeechBubbleTail();
}

void Narrator::hideSpeechText() {
  _speechText->setVisible(false);
  _speechBubbleBody->setVisible(false);
  _speechBubbleTail->setVisible(false);
}

// Takes the parts down but leaves the narrator itself in place. A second call finds only null
// pointers and does nothing.
void Narrator::destroy() {
  removeAndDispose(std::exchange(_body, nullptr));
  removeAndDispose(std::exchange(_bodyLayer, nullptr));
  removeAndDispose(std::exchange(_speechBubbleBody, nullptr));
  removeAndDispose(std::exchange(_speechBubbleTail, nullptr));
  removeAndDispose(std::exchange(_speechText, nullptr));
}

}  // namespace pelloria
