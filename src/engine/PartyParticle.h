#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/Sprite.h"

namespace pelloria::platform {
class Image;
class Texture;
class TweenEngine;
}  // namespace pelloria::platform

namespace pelloria {

class GridGeometry;
class RandomSource;

// One sparkle of the level-won party. Made once at start-up and hidden until the party effect
// spawns it; each flight pops it in somewhere over the grid, lets it rise and shrink, and
// starts the next one while respawning is on.
class PartyParticle : public platform::Sprite {
 public:
  static constexpr const char* TEXTURE_NAME = "sparkle1";
  static constexpr double MAX_START_DELAY = 0.6;
  static constexpr double APPEAR_TIME = 0.3;

  static std::shared_ptr<PartyParticle> create() { return std::shared_ptr<PartyParticle>(new PartyParticle()); }

  // Without the sparkle image the particle gets no body: nothing is drawn from a missing texture.
  void initialize(const std::shared_ptr<platform::Texture>& sparkle);

  // Respawning on over `grid`; the first flight starts after a random delay. The engine and the
  // source must outlive the flights (the game's own do).
  void spawnRinseRepeat(platform::TweenEngine& tweens, RandomSource& random, std::shared_ptr<const GridGeometry> grid);
  bool doRespawn() const { return _doRespawn; }
  // Off lets the current flight end without a new one.
  void setDoRespawn(bool value) { _doRespawn = value; }
  // Ends the flight and the pending start at once and hides the sparkle, which stays ready for
  // the next party.
  void stopFlights();
  void dispose() override;

  // The tint of a flight from a random fraction: white four times in nine, else one of five colours.
  static std::uint32_t tintFor(double random01);

 protected:
  PartyParticle() = default;

 private:
  void spawn();
  void onAppearComplete();
  void onDone();
  double random01() const;

  std::shared_ptr<platform::Image> _bodyImage;
  bool _doRespawn = false;
  platform::TweenEngine* _tweens = nullptr;
  RandomSource* _random = nullptr;
  std::shared_ptr<const GridGeometry> _grid;
};

}  // namespace pelloria
