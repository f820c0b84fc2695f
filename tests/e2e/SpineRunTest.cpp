#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameRun.h"

namespace {

using SpineRun = pelloria::e2e::GameRunTest;
using pelloria::e2e::inOrder;
using pelloria::e2e::inputFile;

// The game's spine as a player's touches drive it: the title, level select and level 1.
TEST_F(SpineRun, TheTitleLeadsToLevelSelectWhichStartsLevelOne) {
  const auto run = runGame("--headless --input " + inputFile("spine.input") + " --seconds 30");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto found = inOrder(run.output, {"pageView IntroPanel", "pageView LevelSelectPanel", "beginGamePlay 1"});
  EXPECT_EQ(found.back() == std::string::npos, false) << run.output;
  const auto after = found.back() + std::string("\nbeginGamePlay 1").size();
  EXPECT_FALSE(after < run.output.size() && std::isdigit(static_cast<unsigned char>(run.output[after])))
      << "level 1, not 10 or more";
}

// Level 4 straight from the start, played until its moves run out; then Escape asks to quit,
// quit leads to level select, Escape there returns to the title and quits there. The draws are
// seeded: on some boards the script's drags win the level, and a won level asks no quit; on the
// seeds 1 to 8 they spend its moves.
TEST_F(SpineRun, LevelFourPlaysToItsEndAndEscapeLeadsBackOut) {
  writeSandbox("random.seed = 1\n");
  const auto run = runGame("--headless --level 4 --input " + inputFile("level4.input") + " --seconds 150");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto found = inOrder(run.output, {"beginGamePlay 4", "endGamePlay 4", "pageView QuitConfirmPopup",
                                          "pageView LevelSelectPanel", "pageView IntroPanel"});
  EXPECT_NE(found.back(), std::string::npos) << run.output;
}

}  // namespace
