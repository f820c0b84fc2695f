/*
 * Shows an arrow at a target and keeps it moving until hidden. showAt() stores the target and
 * starts bounceAway(), whose end starts bounceBack(), which in turn starts bounceAway() again,
 * half a second each way. A method that starts a tween first kills the running ones, so one motion
 * acts at a time.
 */
#include "core/messaging/CalloutArrow.h"

#include <cmath>

#include "core/assets/ITextureManager.h"
#include "platform/display/Image.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria {

std::shared_ptr<CalloutArrow> CalloutArrow::create(const std::shared_ptr<ITextureManager>& textures,
                                                   platform::TweenEngine* tweens, double bounceDistance) {
  return std::shared_ptr<CalloutArrow>(
      new CalloutArrow(textures, tweens ? *tweens : platform::TweenEngine::shared(), bounceDistance));
}

CalloutArrow::CalloutArrow(const std::shared_ptr<ITextureManager>& textures, platform::TweenEngine& tweens,
                           double bounceDistance)
    : _tweens(tweens),
      _bounceDistance(bounceDistance),
      _body(platform::Image::create(textures ? textures->getTextureInAtlas("calloutArrow") : nullptr)) {
  setTouchable(false);
  // Centres the body across the origin: one 40 wide runs from -20 to 20.
  _body->setX(-_body->width() / 2);
  addChild(_body);
  setVisible(false);
}

void CalloutArrow::showAt(double x, double y, double rotation) {
  _targetX = x;
  _targetY = y;
  setX(static_cast<float>(x));
  setY(static_cast<float>(y));
  setRotation(static_cast<float>(rotation));
  // An earlier hide() may have left alpha at 0.
  setAlpha(1);
  setVisible(true);
  bounceAway();
}

void CalloutArrow::bounceAway() {
  _tweens.killTweensOf(this);
  // The ends are computed from the stored target, not the current position, so repeated bounces do
  // not drift. With distance 30, rotation 0 moves the arrow to y + 30 and pi/2 to x - 30.
  const double angle = rotation();
  _tweens.to(sharedFromThis(), 0.5,
             {.properties = {{"x", _targetX - std::sin(angle) * _bounceDistance},
                             {"y", _targetY + std::cos(angle) * _bounceDistance}},
              .ease = platform::Easing::quadOut, .owner = weak_from_this(), .onComplete = [this] { bounceBack(); }});
}

void CalloutArrow::bounceBack() {
  _tweens.killTweensOf(this);
  _tweens.to(sharedFromThis(), 0.5,
             {.properties = {{"x", _targetX}, {"y", _targetY}}, .ease = platform::Easing::quadIn,
              .owner = weak_from_this(), .onComplete = [this] { bounceAway(); }});
}

void CalloutArrow::hide() {
  // Comes before the check because makeNotVisible() leaves the bounce running.
  _tweens.killTweensOf(this);
  if (!visible()) return;
  _tweens.to(sharedFromThis(), 0.15,
             {.properties = {{"alpha", 0}}, .owner = weak_from_this(), .onComplete = [this] { setVisible(false); }});
}

void CalloutArrow::destroy() {
  _tweens.killTweensOf(this);
  _body->dispose();
  const auto self = sharedFromThis();  // the parent may hold the last other reference
  removeFromParent(true);
}

}  // namespace pelloria
