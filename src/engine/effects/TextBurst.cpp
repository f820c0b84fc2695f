#include "engine/effects/TextBurst.h"

#include "platform/tween/TweenEngine.h"

namespace pelloria {

std::shared_ptr<TextBurst> TextBurst::create(platform::TweenEngine& tweens) {
  return std::shared_ptr<TextBurst>(new TextBurst(tweens));
}

void TextBurst::initialize(int kind, double x, double y, std::string text, double delay, int colorId,
                           bool isVertical) {
  _kind = kind;
  _text = std::move(text);
  _delay = delay;
  _colorId = colorId;
  _isVertical = isVertical;
  setX(static_cast<float>(x));
  setY(static_cast<float>(y));
  _tweens.delayedCall(delay + SHOW_TIME, [this] { destroy(); }, weak_from_this(), this);
}

void TextBurst::destroy() {
  _tweens.killDelayedCallsTo(this);
  const auto keepAlive = sharedFromThis();
  removeFromParent(true);
}

}  // namespace pelloria
