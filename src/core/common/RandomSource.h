#pragma once

#include <cstdint>

namespace pelloria {

// Uniform draws in [0, 1). Every random choice of the framework takes one, so tests can
// script the draws; standard() is the process-wide generator the game uses.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual double next() = 0;

  static RandomSource& standard();
  // From now on standard() gives the same draws for the same seed, so a whole run can be
  // replayed (sandbox.conf's random.seed).
  static void seedStandard(std::uint64_t seed);
};

}  // namespace pelloria
