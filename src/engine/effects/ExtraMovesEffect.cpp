/*
 * Launches one orb per bought move and leaves the rest to tween callbacks. All orbs are made at
 * once in initialize and differ in start point and delay; each landing reports its number to the
 * counter and frees its orb. One delayed call ends the effect, and dispose cancels whatever is
 * still pending before it hands the counter back.
 */
#include "engine/effects/ExtraMovesEffect.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "constants/GameProperties.h"
#include "engine/model/GridGeometry.h"
#include "platform/display/Image.h"
#include "platform/display/Pivot.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria {

std::shared_ptr<ExtraMovesEffect> ExtraMovesEffect::create(GridObject::Services services) {
  return std::shared_ptr<ExtraMovesEffect>(new ExtraMovesEffect(std::move(services)));
}

ExtraMovesEffect::ExtraMovesEffect(GridObject::Services services) : _services(std::move(services)) {
  setTouchable(false);
}

// Orb k sets off at 0.8 + 0.2k s and flies for 0.7 s, so the last of n lands at 0.2n + 1.3 s, half
// a second before this end at 0.2n + 1.8 s. With 3 orbs that is 1.9 s and 2.4 s.
double ExtraMovesEffect::lifetime() {
  return FIRST_ARRIVAL_DELAY + GameProperties::EXTRA_MOVES_EARN_FOR_HARD_CURRENCY * DELAY_BETWEEN_ORBS + 1;
}

void ExtraMovesEffect::initialize(double targetX, double targetY, SetMovesText setMovesText,
                                  UpdateMovesText updateMovesText) {
  _setMovesTextFunction = std::move(setMovesText);
  _updateMovesTextFunction = std::move(updateMovesText);
  _services.playSound("Success");
  for (int k = 0; k < GameProperties::EXTRA_MOVES_EARN_FOR_HARD_CURRENCY; ++k) launchOrb(k, targetX, targetY);
  _services.tweens->delayedCall(lifetime(), [this] { removeFromParent(true); }, weak_from_this(), this);
}

void ExtraMovesEffect::launchOrb(int index, double targetX, double targetY) {
  std::shared_ptr<platform::DisplayObject> orb = _services.image("orangeOrb");
  if (orb) {
    platform::centrePivot(*orb);
    orb->setWidth(ORB_SIZE);
    orb->setHeight(ORB_SIZE);
  } else {
    orb = platform::Sprite::create();  // the flight and the count still run without the picture
  }
  const double angle = _services.random01() * 2 * std::numbers::pi;
  orb->setX(_services.grid().gridX() + _services.grid().gridWidth() / 2.0 + START_SPREAD * std::cos(angle));
  orb->setY(_services.grid().gridY() + _services.grid().gridHeight() / 2.0 + START_SPREAD * std::sin(angle));
  addChildAt(orb, 0);  // each new orb below the earlier ones
  // Orbs are launched in index order, so an orb's place in this list is its index, which
  // onOrbArrived relies on.
  _movesImages.push_back(orb);
  _services.tween(orb, FLIGHT_TIME,
                  {.properties = {{"x", targetX}, {"y", targetY}},
                   .delay = FIRST_ARRIVAL_DELAY + DELAY_BETWEEN_ORBS * index,
                   .ease = platform::Easing::quintIn,
                   .onComplete = [this, index] { onOrbArrived(index); }},
                  weak_from_this());
}

void ExtraMovesEffect::onOrbArrived(int index) {
  if (_setMovesTextFunction) _setMovesTextFunction(index + 1);
  // The slot is emptied but not erased, so the later indices stay valid and dispose skips orbs
  // that have landed.
  if (auto orb = std::exchange(_movesImages[index], nullptr)) orb->removeFromParent(true);
  _services.playSound("TileMerge");
}

void ExtraMovesEffect::dispose() {
  if (isDisposed()) return;
  _services.tweens->killDelayedCallsTo(this);
  for (auto& orb : _movesImages) {
    if (!orb) continue;
    // Without this a tween could still complete and call onOrbArrived with an index into the
    // cleared list.
    _services.tweens->killTweensOf(orb.get());
    orb->removeFromParent(true);
  }
  _movesImages.clear();
  _setMovesTextFunction = nullptr;
  // The member is emptied before the call, so the callback cannot run twice, even if it leads back
  // here.
  if (auto update = std::exchange(_updateMovesTextFunction, nullptr)) update();
  Sprite::dispose();
}

}  // namespace pelloria
