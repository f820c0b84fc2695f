/*
 * Keeps five hats in an endless loop: each waits out its own delay, flies an arc advanced one step
 * per update, and goes back to the launch point once it has dropped off the bottom. The images are
 * made once in initialize and reused for every throw.
 */
#include "engine/effects/HatFountainEffect.h"

#include <algorithm>

#include "platform/display/Image.h"
#include "platform/display/Pivot.h"

namespace pelloria {

std::shared_ptr<HatFountainEffect> HatFountainEffect::create(GridObject::Services services) {
  return std::shared_ptr<HatFountainEffect>(new HatFountainEffect(std::move(services)));
}

HatFountainEffect::HatFountainEffect(GridObject::Services services) : _services(std::move(services)) {
  setTouchable(false);
}

std::shared_ptr<platform::DisplayObject> HatFountainEffect::makeHat() const {
  auto hat = _services.image("hatIcon");
  if (!hat) return platform::Sprite::create();  // the hats still fly, with nothing drawn
  platform::centrePivot(*hat);
  hat->setWidth(HAT_WIDTH);
  hat->setScaleY(hat->scaleX());
  return hat;
}

void HatFountainEffect::initialize() {
  for (int i = 0; i < NUM_HATS; ++i) {
    _hatImages[i] = makeHat();
    _hatImages[i]->setVisible(false);
    addChild(_hatImages[i]);
    respawnHat(i);
    // The first throws are staggered at 1500, 2300, 3100, 3900 and 4700 ms; later throws follow at
    // once, as respawnHat leaves the delay alone.
    _hatDelays[i] = (1.5 + 0.8 * i) * 1000;
  }
}

void HatFountainEffect::respawnHat(int i) {
  _hatImages[i]->setX(LAUNCH_X);
  _hatImages[i]->setY(LAUNCH_Y);
  // Sideways speed lies between -10 and 10 units per update, and the spin takes its sign and
  // strength from it. The angle itself carries over from the last throw.
  _hatXVels[i] = (0.5 - _services.random01()) * 20;
  _hatYVels[i] = LAUNCH_SPEED_Y;
  _hatRotationVels[i] = _hatXVels[i] * 0.02;
}

void HatFountainEffect::update(double stepMs) {
  // Stopping at an empty slot makes an update before initialize or after destroy do nothing.
  for (int i = 0; i < NUM_HATS && _hatImages[i]; ++i) {
    if (_hatDelays[i] > 0) {
      _hatImages[i]->setVisible(false);
      _hatDelays[i] -= stepMs;
      if (_hatDelays[i] > 0) continue;
      _hatImages[i]->setVisible(true);
    }
    moveHat(i);
  }
}

void HatFountainEffect::moveHat(int i) {
  auto& hat = *_hatImages[i];
  hat.setX(static_cast<float>(hat.x() + _hatXVels[i]));
  hat.setY(static_cast<float>(hat.y() + _hatYVels[i]));
  hat.setRotation(static_cast<float>(hat.rotation() + _hatRotationVels[i]));
  // Gravity acts after the move, so a hat climbs 16 + 15 + ... + 1 = 136 units in 16 updates
  // before it falls.
  _hatYVels[i] += GRAVITY;
  // Opaque down to y = 381, half faded at 571.5 and gone at 762.
  hat.setAlpha(static_cast<float>(std::clamp(1 - (hat.y() - FADE_START_Y) / FADE_START_Y, 0.0, 1.0)));
  if (hat.y() > BOTTOM_Y + hat.height() / 2) respawnHat(i);
}

void HatFountainEffect::destroy() {
  _hatImages = {};
  removeFromParent(true);
}

}  // namespace pelloria
