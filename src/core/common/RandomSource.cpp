#include "core/common/RandomSource.h"

#include <random>

namespace pelloria {

namespace {

class StandardRandomSource final : public RandomSource {
 public:
  double next() override { return _distribution(_engine); }

 private:
  std::mt19937_64 _engine{std::random_device{}()};
  std::uniform_real_distribution<double> _distribution{0.0, 1.0};
};

}  // namespace

RandomSource& RandomSource::standard() {
  static StandardRandomSource source;
  return source;
}

}  // namespace pelloria
