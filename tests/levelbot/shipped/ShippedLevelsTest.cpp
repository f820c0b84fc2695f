// Every shipped level is won by the strong player on at least one of two fixed seeds within its
// move limit, and every zone-1 level by the person on one of four.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "LevelBot.h"
#include "LevelDesignRules.h"
#include "LevelSurvey.h"
#include "data/LevelFile.h"
#include "data/ShippedLevelFile.h"

namespace pelloria {
namespace {

constexpr int STRONG_SEEDS = 2;
constexpr int PERSON_SEEDS = 4;
constexpr int JOBS = 3;  // ctest runs the zones side by side as well

TEST(ShippedLevels, HoldNoFaultThatTheDesignRulesRefuse) {
  const auto file = shippedLevelFile();
  ASSERT_TRUE(file);
  EXPECT_EQ(LevelDesignRules::faults(*file), std::vector<std::string>{});
}

// Zone 6 stands for the bonus levels.
void expectEachLevelWonOnASeed(int zone, LevelBot::Player player, int seeds) {
  const auto file = shippedLevelFile();
  ASSERT_TRUE(file);
  const bool isBonus = zone == 6;
  const auto levels = LevelSurvey::run(*file, {.seeds = seeds,
                                               .jobs = JOBS,
                                               .player = player,
                                               .only = [&](bool bonus, int index) {
                                                 return bonus == isBonus &&
                                                        (isBonus || LevelFile::zoneIndex(index, false) == zone);
                                               }});
  EXPECT_FALSE(levels.empty());
  for (const auto& level : levels) {
    const auto won = [](int moves) { return moves >= 0 || moves == LevelSurvey::SCRIPTED; };
    EXPECT_TRUE(std::any_of(level.moves.begin(), level.moves.end(), won))
        << (isBonus ? "bonus level " : "level ") << level.index << " is won on none of " << seeds
        << " seeds within its limit" << (level.moves.front() == LevelSurvey::BROKEN ? ": it cannot be built" : "");
  }
}

// One zone per test (the bonus levels are "zone" 6), so ctest can play them in parallel.
class ShippedZone : public ::testing::TestWithParam<int> {};

TEST_P(ShippedZone, IsWonByTheStrongPlayerOnOneOfTwoSeedsWithinItsLimits) {
  expectEachLevelWonOnASeed(GetParam(), LevelBot::Player::Strong, STRONG_SEEDS);
}

TEST(ShippedLevels, OfZoneOneAreWonByThePersonOnOneOfFourSeedsWithinTheirLimits) {
  expectEachLevelWonOnASeed(0, LevelBot::Player::Person, PERSON_SEEDS);
}

INSTANTIATE_TEST_SUITE_P(Zones, ShippedZone, ::testing::Range(0, 7),
                         [](const auto& info) { return "Zone" + std::to_string(info.param); });

}  // namespace
}  // namespace pelloria
