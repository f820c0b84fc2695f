#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/effects/Particle.h"

namespace pelloria {

class Board;
class GridObject;
class Tile;
class ToxinParticle;

// The board's particles: toxins flying off, shards of hit glass and walls, sparks around new
// tiles. Two fixed pools are made once and reused; an effect that finds its pool empty simply
// has fewer pieces. They only decorate: the board's rules never wait for them.
class ParticleManager {
 public:
  static constexpr int NUM_GENERIC = 200;
  static constexpr int NUM_SPECIFIC = 100;
  static constexpr int SPARKS_PER_RING = 12;

  ParticleManager() = default;
  ParticleManager(const ParticleManager&) = delete;
  ParticleManager& operator=(const ParticleManager&) = delete;
  ~ParticleManager();

  void initialize(const std::shared_ptr<Board>& board);
  // One board tick: moves the live particles, newest first, and pools the ones that died.
  void update();
  void onKillOneToxin(Tile& tile);
  void onDoOneDamageToGridObject(GridObject& object);
  void onBabyTileAppear(int col, int row, int colorId, double delay);
  void onToxinParticleReleaseTrailParticle(const ToxinParticle&) {}
  void unspawnParticle(std::size_t index);
  void destroy();

  const std::vector<std::shared_ptr<Particle>>& liveParticles() const { return _live; }
  std::size_t numPooled(int type) const { return pool(type).size(); }

 private:
  using Particles = std::vector<std::shared_ptr<Particle>>;

  Particles& pool(int type) { return type == Particle::GENERIC ? _generic : _specific; }
  const Particles& pool(int type) const { return type == Particle::GENERIC ? _generic : _specific; }
  void spawnParticle(int type, Particle::Spawn spawn);
  std::shared_ptr<platform::Image> image(const std::string& name) const;
  // Uniform in (-1, 1].
  double spread() const;

  std::weak_ptr<Board> _board;
  Particles _live;
  Particles _generic;
  Particles _specific;
};

}  // namespace pelloria
