#pragma once

#include "engine/effects/Particle.h"

namespace pelloria {

// The kind of particle a flying toxin would leave a trail of; the board makes none yet.
class ToxinParticle : public Particle {
 protected:
  using Particle::Particle;
};

}  // namespace pelloria
