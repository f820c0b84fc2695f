#pragma once

#include <cstdint>
#include <random>

#include "core/common/RandomSource.h"

namespace pelloria {

// The same draws for the same seed on every machine: replays, tools and property tests.
class SeededRandomSource final : public RandomSource {
 public:
  explicit SeededRandomSource(std::uint64_t seed) : _engine(seed) {}

  // 53 bits of one 64-bit draw, so the sequence does not depend on the standard library's
  // distributions.
  double next() override { return static_cast<double>(_engine() >> 11) * 0x1.0p-53; }

 private:
  std::mt19937_64 _engine;
};

}  // namespace pelloria
