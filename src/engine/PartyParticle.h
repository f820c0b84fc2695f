#pragma once

#include <memory>

#include "platform/display/Sprite.h"

namespace pelloria::platform {
class Texture;
}

namespace pelloria {

// One sparkle of the level-won party. Made once at start-up and hidden until the party effect
// spawns it.
class PartyParticle : public platform::Sprite {
 public:
  static constexpr const char* TEXTURE_NAME = "sparkle1";

  static std::shared_ptr<PartyParticle> create() { return std::shared_ptr<PartyParticle>(new PartyParticle()); }

  // Without the sparkle image the particle gets no body: nothing is drawn from a missing texture.
  void initialize(const std::shared_ptr<platform::Texture>& sparkle);

 protected:
  PartyParticle() = default;
};

}  // namespace pelloria
