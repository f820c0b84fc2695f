/*
 * Runs the celebration after a won level as a chain of timed steps. onGameWin() stores the tiles
 * and schedules startTheParty(), which schedules doTheWave1(), which schedules endTheParty(), with
 * after() doing the handover between them. initialize() has to run first, because the steps use
 * the layers it sets up. destroy() cancels a pending step and the fades, then lets go of layers
 * and tiles.
 */
#include "engine/effects/PartyEffects.h"

#include "constants/ScreenProperties.h"
#include "core/common/RandomSource.h"
#include "data/DataManager.h"
#include "engine/PartyParticle.h"
#include "engine/objects/Tile.h"
#include "events/GameEvent.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria {

namespace {
constexpr double DESIGN_WIDTH = ScreenProperties::ORIGINAL_DIMENSIONS.x;
constexpr double DESIGN_HEIGHT = ScreenProperties::ORIGINAL_DIMENSIONS.y;
constexpr double FADE_OUT_TIME = 0.7;
constexpr double HUD_FADE_IN_TIME = 1.5;
constexpr double BLACKOUT_FADE_IN_TIME = 2;
constexpr double SECOND_BOUNCE_DELAY = 1;
}  // namespace

std::shared_ptr<PartyEffects> PartyEffects::create(GridObject::Services services) {
  return std::shared_ptr<PartyEffects>(new PartyEffects(std::move(services)));
}

PartyEffects::PartyEffects(GridObject::Services services) : _services(std::move(services)) {}

void PartyEffects::initialize(const std::shared_ptr<platform::DisplayObjectContainer>& contentLayer,
                              const std::shared_ptr<platform::DisplayObjectContainer>& backgroundLayer,
                              const std::shared_ptr<platform::DisplayObject>& hudLayer) {
  _hudLayer = hudLayer;
  _particleLayer = platform::Sprite::create();
  _particleLayer->setTouchable(false);
  contentLayer->addChild(_particleLayer);
  _backgroundBlackout = _services.image("whiteSquare32");
  // Without the image the party still runs, only without the darkening: later steps test this
  // pointer or go through fade(), which skips a null target.
  if (!_backgroundBlackout) return;
  _backgroundBlackout->setColor(0x000000);
  _backgroundBlackout->setSmoothing(false);
  _backgroundBlackout->setWidth(DESIGN_WIDTH);
  _backgroundBlackout->setHeight(DESIGN_HEIGHT);
  _backgroundBlackout->setTouchable(false);
  _backgroundBlackout->setVisible(false);
  backgroundLayer->addChild(_backgroundBlackout);
}

void PartyEffects::after(double delay, void (PartyEffects::*step)()) {
  // The last argument is the same pointer that destroy() hands to killDelayedCallsTo(), which is
  // how a pending step is found and cancelled.
  _services.tweens->delayedCall(delay, [this, step] { (this->*step)(); }, weak_from_this(), this);
}

void PartyEffects::fade(const std::shared_ptr<platform::DisplayObject>& target, double duration, double alpha) {
  if (!target) return;
  _services.tween(target, duration, {.properties = {{"alpha", alpha}}, .ease = platform::Easing::quartOut},
                  weak_from_this());
}

void PartyEffects::onGameWin(std::vector<std::shared_ptr<Tile>> tiles) {
  _tiles = std::move(tiles);
  after(START_DELAY, &PartyEffects::startTheParty);
}

void PartyEffects::startTheParty() {
  fade(_hudLayer, FADE_OUT_TIME, 0);
  if (_backgroundBlackout) {
    // Alpha drops to 0 before the square becomes visible, otherwise it would show at its old alpha
    // before the fade begins.
    _backgroundBlackout->setAlpha(0);
    _backgroundBlackout->setVisible(true);
    fade(_backgroundBlackout, FADE_OUT_TIME, BLACKOUT_ALPHA);
  }
  for (const auto& particle : _services.dataManager->partyParticles()) {
    particle->spawnRinseRepeat(*_services.tweens, _services.random ? *_services.random : RandomSource::standard(),
                               _services.geometry);
    _particleLayer->addChild(particle);
  }
  after(WAVE_DELAY, &PartyEffects::doTheWave1);
}

void PartyEffects::doTheWave1() {
  for (const auto& tile : _tiles) {
    // The column sets the start: column 5 begins at 5 * 0.06 = 0.3 s and gets its second bounce at
    // 1 + 0.3 = 1.3 s.
    tile->startPartyDancing(tile->col() * COLUMN_DELAY);
    tile->doADancingWaveWithDelay(SECOND_BOUNCE_DELAY + tile->col() * COLUMN_DELAY);
  }
  after(END_DELAY, &PartyEffects::endTheParty);
}

void PartyEffects::endTheParty() {
  fade(_hudLayer, HUD_FADE_IN_TIME, 1);
  fade(_backgroundBlackout, BLACKOUT_FADE_IN_TIME, 0);
  for (const auto& particle : _services.dataManager->partyParticles()) particle->setDoRespawn(false);
  // The event goes out as the fades begin, so listeners hear it while the HUD still needs 1.5 s
  // and the background 2 s.
  dispatchEventWith(GameEvent::POST_GAME_PARTY_ENDED);
}

void PartyEffects::destroy() {
  if (_hudLayer) _services.tweens->killTweensOf(_hudLayer.get());
  _services.tweens->killDelayedCallsTo(this);
  if (_backgroundBlackout) {
    _services.tweens->killTweensOf(_backgroundBlackout.get());
    _backgroundBlackout->removeFromParent(true);
  }
  // The sparkles are shared by every level: their flights end here, not with the next screen.
  if (_services.dataManager) {
    for (const auto& particle : _services.dataManager->partyParticles()) {
      particle->stopFlights();
      // The particles leave the layer before it is itself removed with true below, so they are no
      // longer its children by then.
      particle->removeFromParent(false);
    }
  }
  if (_particleLayer) _particleLayer->removeFromParent(true);
  // The pointers are dropped last because the kill calls above need the objects' addresses.
  _hudLayer.reset();
  _tiles.clear();
  _backgroundBlackout.reset();
  _particleLayer.reset();
}

}  // namespace pelloria
