/*
 * Turns board events into launch states and moves particles between two pools and one live list. A
 * spawn takes a particle from the pool of its type, loads it, puts it on the particle layer and
 * appends it to the live list; update sends it back once it is dead. The board is held weakly, and
 * without it the event handlers do nothing. initialize has to come first, since the pools start
 * empty and are not refilled elsewhere.
 */
#include "engine/effects/ParticleManager.h"

#include <cmath>
#include <numbers>

#include "constants/Colors.h"
#include "engine/Board.h"
#include "engine/model/GridGeometry.h"
#include "engine/objects/DestructibleTile.h"
#include "engine/objects/Tile.h"
#include "platform/display/Image.h"

namespace pelloria {
namespace {

constexpr double FADE = -0.03;  // 34 ticks from alpha 1

}  // namespace

// Destroying particles cancels their delayed calls, so the tween engine must outlive this manager.
ParticleManager::~ParticleManager() { destroy(); }

void ParticleManager::initialize(const std::shared_ptr<Board>& board) {
  // Clears an earlier setup, so a second initialize does not add to the old pools. It has to
  // precede the assignment below, because destroy resets the board.
  destroy();
  _board = board;
  const auto& services = board->services().objects;
  for (int i = 0; i < NUM_GENERIC; ++i) {
    auto particle = Particle::create(*services.tweens);
    particle->initialize(Particle::GENERIC, services.image("whiteSquare32"));
    _generic.push_back(std::move(particle));
  }
  for (int i = 0; i < NUM_SPECIFIC; ++i) {
    auto particle = Particle::create(*services.tweens);
    particle->initialize(Particle::SPECIFIC, nullptr);
    _specific.push_back(std::move(particle));
  }
}

void ParticleManager::update() {
  // Walking backwards lets unspawnParticle erase entry i safely: only entries already updated
  // shift down, so none is skipped or moved twice.
  for (std::size_t i = _live.size(); i-- > 0;) {
    _live[i]->update();
    if (_live[i]->isDead()) unspawnParticle(i);
  }
}

void ParticleManager::unspawnParticle(std::size_t index) {
  if (index >= _live.size()) return;
  // This copy keeps the particle alive once it is out of the list and off its layer, until the
  // pool takes it over.
  auto particle = _live[index];
  _live.erase(_live.begin() + static_cast<std::ptrdiff_t>(index));
  particle->removeFromParent();
  particle->onUnspawn();
  // type() can be read in the same statement because std::move is only a cast; the pointer is
  // taken inside push_back.
  pool(particle->type()).push_back(std::move(particle));
}

void ParticleManager::spawnParticle(int type, Particle::Spawn spawn) {
  const auto board = _board.lock();
  auto& from = pool(type);
  // An empty pool drops the spawn. Particles still waiting out a delay count as live, so they are
  // missing from the pool too.
  if (!board || from.empty()) return;
  auto particle = std::move(from.back());
  from.pop_back();
  particle->onSpawn(std::move(spawn));
  board->particleLayer()->addChild(particle);
  _live.push_back(std::move(particle));
}

std::shared_ptr<platform::Image> ParticleManager::image(const std::string& name) const {
  const auto board = _board.lock();
  return board ? board->services().objects.image(name) : nullptr;
}

double ParticleManager::spread() const {
  const auto board = _board.lock();
  return board ? 1 - 2 * board->services().objects.random01() : 0;
}

void ParticleManager::onKillOneToxin(Tile& tile) {
  const auto board = _board.lock();
  if (!board) return;
  auto icon = image("toxinIcon");
  const auto side = static_cast<float>(board->geometry().toxinDiameter());
  // The spawn below gives no width or height, so the particle takes its size from the icon as set
  // here: 14 units for a cell of 50.
  if (icon) {
    icon->setWidth(side);
    icon->setHeight(side);
  }
  const auto& layer = *board->tileLayer();
  // Tile positions are relative to the tile layer, hence its offset is added. The sideways speed
  // stays between -3.4 and -0.6, so toxins always fly left; upwards they cover 5 + 4.1 + 3.2 + 2.3
  // + 1.4 + 0.5 = 16.5 units in 6 ticks, then fall.
  spawnParticle(Particle::SPECIFIC, {.image = std::move(icon),
                                     .x = layer.x() + tile.x() + tile.width() / 2,
                                     .y = layer.y() + tile.y() + tile.height() / 2,
                                     .xVelocity = -2 + 1.4 * spread(),
                                     .yVelocity = -5,
                                     .gravity = 0.9,
                                     .rotationVelocity = -0.05 + 0.03 * spread(),
                                     .alphaVelocity = FADE});
}

void ParticleManager::onDoOneDamageToGridObject(GridObject& object) {
  const auto board = _board.lock();
  if (!board) return;
  const std::string family =
      dynamic_cast<const DestructibleTile*>(&object) ? "destructibleTileParticle1_" : "glassParticle_";
  const auto& layer = *board->tileLayer();
  const double x0 = layer.x() + object.x();
  const double y0 = layer.y() + object.y();
  const double hw = object.width() / 2;
  const double hh = object.height() / 2;
  // Upper shards fly higher; left ones go left and spin one way, right ones the other.
  for (int digit = 0; digit < 4; ++digit) {
    // digit % 2 picks the column and digit / 2, an integer division, the row: 0 and 1 are the
    // upper left and right, 2 and 3 the lower. The random part of the speed is at most 1.4 against
    // a base of 2, so it never turns a shard to the other side.
    const double side = digit % 2 == 0 ? -1 : 1;
    spawnParticle(Particle::SPECIFIC, {.image = image(family + std::to_string(digit)),
                                       .x = x0 + (digit % 2) * hw,
                                       .y = y0 + (digit / 2) * hh,
                                       .width = 1.2 * hw,
                                       .height = 1.2 * hh,
                                       .xVelocity = 2 * side + 1.4 * spread(),
                                       .yVelocity = digit < 2 ? -3.0 : -1.0,
                                       .gravity = 0.7,
                                       .rotationVelocity = 0.05 * side + 0.03 * spread(),
                                       .alphaVelocity = FADE});
  }
}

void ParticleManager::onBabyTileAppear(int col, int row, int colorId, double delay) {
  const auto board = _board.lock();
  if (!board) return;
  const double d = board->geometry().tileDiameter();
  const auto& layer = *board->tileLayer();
  const double x = layer.x() + (col + 0.5) * d;
  const double y = layer.y() + (row + 0.5) * d;
  const auto& services = board->services().objects;
  // With 200 generic particles, 16 full rings fit at once (192 sparks); a 17th would get only 8.
  for (int i = 0; i < SPARKS_PER_RING; ++i) {
    // Each spark has its own 30 degree sector and strays at most 21 degrees into it, so neighbours
    // stay at least 9 degrees apart and the ring looks uneven without clumping.
    const double angle = (i + 0.7 * services.random01()) / SPARKS_PER_RING * 2 * std::numbers::pi;
    const double t = services.random01();
    const double speed = 3 + 5 * t;  // the fast ones are small
    // One random number drives both: t = 0 gives speed 3 and size 9, t near 1 gives speed 8 and
    // size 2. Shrinking by 0.2 per tick ends them after about 45 and 10 ticks, well before the
    // alpha, which would need 70.
    const double size = 9 - 7 * t;
    // The extra -4 in the vertical speed lifts the whole ring, so it opens upwards before gravity
    // pulls it down.
    spawnParticle(Particle::GENERIC, {.tint = Colors::getScoreBurstFill(colorId),
                                      .image = nullptr,
                                      .x = x,
                                      .y = y,
                                      .width = size,
                                      .height = size,
                                      .widthVelocity = -0.2,
                                      .heightVelocity = -0.2,
                                      .xVelocity = speed * std::cos(angle),
                                      .yVelocity = speed * std::sin(angle) - 4,
                                      .gravity = 0.7,
                                      .alpha = 1.4,
                                      .alphaVelocity = -0.02,
                                      .delay = delay});
  }
}

void ParticleManager::destroy() {
  _board.reset();
  // Live particles are in neither pool, so all three lists must be walked. They end up empty,
  // which makes a repeated call, such as the destructor's, do nothing more.
  for (auto* particles : {&_generic, &_live, &_specific}) {
    for (const auto& particle : *particles) particle->destroy();
    particles->clear();
  }
}

}  // namespace pelloria
