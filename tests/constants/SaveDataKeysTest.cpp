/*
 * Checks that a key joins the record's name and the level number, with "Bonus" before the number
 * for bonus levels.
 */
#include "constants/SaveDataKeys.h"

#include <gtest/gtest.h>

namespace pelloria {
namespace {

TEST(SaveDataKeys, BonusRecordsCarryTheirOwnInfix) {
  EXPECT_EQ(SaveDataKeys::didCompleteLevel(12, false), "didCompleteLevel_12");
  EXPECT_EQ(SaveDataKeys::didCompleteLevel(3, true), "didCompleteLevel_Bonus3");
  EXPECT_EQ(SaveDataKeys::highScore(7, true), "highScoreLevel_Bonus7");
  EXPECT_EQ(SaveDataKeys::fewestMovesUsed(150, false), "fewestMovesUsedLevel_150");
  EXPECT_EQ(SaveDataKeys::numAchievementsGained(1, false), "numAchievementsGained_1");
  // With a shared key, level 3 and bonus level 3 would overwrite each other's score.
  EXPECT_NE(SaveDataKeys::highScore(3, false), SaveDataKeys::highScore(3, true));
}

}  // namespace
}  // namespace pelloria
