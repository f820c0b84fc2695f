/*
 * Flies one sparkle through a chain of tweens: a random wait, a spinning pop-in, a shrinking rise,
 * then the next spawn. Each stage starts the next from its completion callback, and the respawn
 * flag is read only when a flight ends. The image from initialize and the services from
 * spawnRinseRepeat must be in place before a flight can begin.
 */
#include "engine/PartyParticle.h"

#include <algorithm>
#include <array>
#include <numbers>

#include "core/common/RandomSource.h"
#include "engine/model/GridGeometry.h"
#include "platform/display/Image.h"
#include "platform/display/Pivot.h"
#include "platform/display/Texture.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria {

namespace {
constexpr std::array<std::uint32_t, 9> TINTS = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xF9FF57,
                                                0x81FF57, 0x70FFEC, 0xC68CFF, 0xFF70CB};
constexpr double TURNS_ANGLE = 20 * std::numbers::pi;
}  // namespace

void PartyParticle::initialize(const std::shared_ptr<platform::Texture>& sparkle) {
  setVisible(false);
  setTouchable(false);
  if (!sparkle) return;
  _bodyImage = platform::Image::create(sparkle);
  platform::centrePivotOnTexture(*_bodyImage);
  addChild(_bodyImage);
}

std::uint32_t PartyParticle::tintFor(double random01) {
  const auto index = static_cast<std::size_t>(random01 * TINTS.size());
  // A fraction of 0.5 gives 4.5, so index 4, the first coloured tint; the cap keeps a fraction of
  // 1 on the last entry.
  return TINTS[std::min(index, TINTS.size() - 1)];
}

double PartyParticle::random01() const { return _random->next(); }

void PartyParticle::spawnRinseRepeat(platform::TweenEngine& tweens, RandomSource& random,
                                     std::shared_ptr<const GridGeometry> grid) {
  _tweens = &tweens;
  _random = &random;
  _grid = std::move(grid);
  _doRespawn = true;
  _tweens->delayedCall(random01() * MAX_START_DELAY, [this] { spawn(); }, weak_from_this(), this);
}

void PartyParticle::spawn() {
  if (!_bodyImage || !_grid) return;  // nothing to show, or nowhere
  setX(static_cast<float>(_grid->gridX() + random01() * _grid->gridWidth()));
  setY(static_cast<float>(_grid->gridY() + random01() * _grid->gridHeight()));
  _bodyImage->setColor(tintFor(random01()));
  setAlpha(0);
  setRotation(0);
  setScale(1);
  setWidth(static_cast<float>(5 + random01() * 30));
  // The random width of 5 to 35 is read back as a scale, the pop-in's target, before the scale
  // drops to 0.
  const double scale = scaleX();
  setScale(0);
  _tweens->to(sharedFromThis(), APPEAR_TIME,
              {.properties = {{"alpha", std::min(1.0, 0.2 + random01())}, {"y", y() - 10}, {"scaleX", scale},
                               {"scaleY", scale}},
               .ease = platform::Easing::backOut,
               .owner = weak_from_this(),
               .onComplete = [this] { onAppearComplete(); }});
  // Lasts 8 to 28, against at most 3.6 for pop-in and rise together, so the sparkle still turns as
  // it vanishes.
  _tweens->to(sharedFromThis(), (0.4 + random01()) * 20,
              {.properties = {{"rotation", TURNS_ANGLE}}, .ease = platform::Easing::linear, .owner = weak_from_this()});
  setVisible(true);
}

void PartyParticle::onAppearComplete() {
  // The height grows with the duration of 0.3 to 3.3: a rise of 1.3 lifts the sparkle by 130.
  const double d = 0.3 + random01() * 3;
  _tweens->to(sharedFromThis(), d,
              {.properties = {{"y", y() - 100 * d}, {"scaleX", 0}, {"scaleY", 0}},
               .ease = platform::Easing::quadIn,
               .owner = weak_from_this(),
               .onComplete = [this] { onDone(); }});
}

void PartyParticle::onDone() {
  if (_doRespawn) {
    spawn();
  } else {
    setVisible(false);
  }
}

void PartyParticle::stopFlights() {
  _doRespawn = false;
  // The engine is null until the first spawnRinseRepeat. A delayed call left pending would run
  // spawn and show the sparkle again.
  if (_tweens) {
    _tweens->killTweensOf(this);
    _tweens->killDelayedCallsTo(this);
  }
  setVisible(false);
}

void PartyParticle::dispose() {
  stopFlights();
  Sprite::dispose();
}

}  // namespace pelloria
