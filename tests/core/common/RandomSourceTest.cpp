#include <gtest/gtest.h>

#include <vector>

#include "core/common/RandomSource.h"

namespace pelloria {
namespace {

std::vector<double> draws(int count) {
  std::vector<double> out;
  for (int i = 0; i < count; ++i) out.push_back(RandomSource::standard().next());
  return out;
}

// A seeded run replays: the same seed gives the same draws whatever was drawn before it.
TEST(RandomSourceTest, TheSeededStandardSourceRepeatsItsDraws) {
  RandomSource::seedStandard(7);
  const auto first = draws(5);
  draws(3);
  RandomSource::seedStandard(7);
  EXPECT_EQ(draws(5), first);
  RandomSource::seedStandard(8);
  EXPECT_NE(draws(5), first);
  for (const double draw : first) {
    EXPECT_GE(draw, 0.0);
    EXPECT_LT(draw, 1.0);
  }
}

}  // namespace
}  // namespace pelloria
