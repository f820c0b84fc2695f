/*
 * Holds the process-wide generator, seeded from the random device until seedStandard restarts it
 * with a given seed.
 */
#include "core/common/RandomSource.h"

#include <random>

namespace pelloria {

namespace {

class StandardRandomSource final : public RandomSource {
 public:
  double next() override { return _distribution(_engine); }
  void seed(std::uint64_t value) {
    _engine.seed(value);
    // Drops anything the distribution kept from earlier draws, so the sequence depends on the new
    // seed alone.
    _distribution.reset();
  }

 private:
  std::mt19937_64 _engine{std::random_device{}()};
  std::uniform_real_distribution<double> _distribution{0.0, 1.0};
};

StandardRandomSource& standardSource() {
  static StandardRandomSource source;
  return source;
}

}  // namespace

RandomSource& RandomSource::standard() { return standardSource(); }

void RandomSource::seedStandard(std::uint64_t seed) { standardSource().seed(seed); }

}  // namespace pelloria
