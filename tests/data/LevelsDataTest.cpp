/*
 * Runs the table of level records over an in-memory storage: zones, move limits, best results,
 * hats and achievements. Each call of table() reads the fixture's file anew and shares the test's
 * one storage, so a second table stands for a restart and knows only what was saved. Levels and
 * stored values must therefore be set before the call. The storage's values can be planted or
 * inspected, and its saves list the written keys in order.
 */
#include "data/LevelsData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "constants/SaveDataKeys.h"
#include "data/LevelData.h"
#include "data/LevelFile.h"
#include "data/LevelFileFixture.h"
#include "data/MemoryStorage.h"

namespace pelloria {
namespace {

using testing::ElementsAre;

std::string limits(int moves, int hardMoves) {
  return "<_nMovesAllowed>" + std::to_string(moves) + "</_nMovesAllowed><_nNumHardMovesAllowed>" +
         std::to_string(hardMoves) + "</_nNumHardMovesAllowed>" + LevelFileFixture::PLAIN_LAYOUT;
}

class LevelsDataTest : public testing::Test {
 protected:
  LevelsData table() { return LevelsData(fixture.read(), storage); }

  LevelFileFixture fixture;
  std::shared_ptr<MemoryStorage> storage = std::make_shared<MemoryStorage>();
};

TEST_F(LevelsDataTest, ZonesFollowTheZoneBounds) {
  // The zones end at levels 27, 52, 77, 100, 125 and 150, which gives the sizes below: 100 - 77 =
  // 23 for the fourth. Level 0 belongs to none, so the sizes add up to 150 while the list holds
  // 151. Bonus level n belongs to zone n - 1.
  struct Case {
    int level;
    bool isBonus;
    int zone;
  } cases[] = {{0, false, -1}, {1, false, 0},  {27, false, 0}, {28, false, 1}, {52, false, 1}, {53, false, 2},
               {100, false, 3}, {101, false, 4}, {125, false, 4}, {126, false, 5}, {150, false, 5},
               {0, true, -1},   {1, true, 0},    {6, true, 5}};
  for (const Case& c : cases) EXPECT_EQ(LevelFile::zoneIndex(c.level, c.isBonus), c.zone) << c.level;

  LevelsData levels = table();
  EXPECT_THAT(levels.numLevelsInZone(), ElementsAre(27, 25, 25, 23, 25, 25));
  EXPECT_EQ(levels.levels().size(), 151u);
  EXPECT_EQ(levels.bonusLevels().size(), 7u);
  EXPECT_EQ(levels.bonusLevels()[3]->zoneIndex(), 2);
}

TEST_F(LevelsDataTest, MoveLimitsComeFromTheRightListAndVariant) {
  fixture.level(12, limits(25, 14)).bonusLevel(2, limits(30, 18));
  LevelsData levels = table();
  EXPECT_EQ(levels.getNumMovesAllowed(12, false, true), 14);
  EXPECT_EQ(levels.getNumMovesAllowed(12, false, false), 25);
  EXPECT_EQ(levels.getNumMovesAllowed(2, true, false), 30);
  EXPECT_EQ(levels.getNumMovesAllowed(2, true, true), 18);
  // One past the end of either list gives 0 instead of failing.
  EXPECT_EQ(levels.getNumMovesAllowed(151, false, false), 0);
  EXPECT_EQ(levels.getNumMovesAllowed(7, true, false), 0);
}

TEST_F(LevelsDataTest, TheHatComesFromAWinWithinTheHardLimit) {
  // A hat needs a best result no higher than the hard limit. For level 5 that is 9: 12 moves miss
  // it, exactly 9 earn it, and a later 10 leaves the record alone.
  fixture.level(5, limits(20, 9)).level(1, std::string("<_nNumHardMovesAllowed>-1</_nNumHardMovesAllowed>") +
                                              LevelFileFixture::PLAIN_LAYOUT)
      .level(7, limits(15, 0));
  LevelsData levels = table();
  LevelData& five = *levels.levels()[5];
  five.onFulfilledAllCriteria(12);
  EXPECT_EQ(five.fewestMovesUsed(), 12);
  EXPECT_FALSE(five.didCompleteHardMode());
  five.onFulfilledAllCriteria(9);
  EXPECT_TRUE(five.didCompleteHardMode());
  five.onFulfilledAllCriteria(10);
  EXPECT_EQ(five.fewestMovesUsed(), 9);
  EXPECT_EQ(storage->values[SaveDataKeys::fewestMovesUsed(5, false)], StorageValue{std::int64_t{9}});

  LevelData& tutorial = *levels.levels()[1];  // no move limit: any win gives the hat
  tutorial.onFulfilledAllCriteria(40);
  EXPECT_TRUE(tutorial.didCompleteHardMode());

  // A hard limit of 0 is not the same as none: even a win in one move is above it.
  LevelData& noHat = *levels.levels()[7];
  noHat.onFulfilledAllCriteria(1);
  EXPECT_FALSE(noHat.didCompleteHardMode());
}

TEST_F(LevelsDataTest, ABonusLevelOpensWithEveryHatOfItsZone) {
  // Zone 0 has 27 levels and 26 of them get a hat here. Plain levels have no hard limit of their
  // own, so 5 moves are measured against their 20.
  for (int level = 1; level <= 26; ++level)
    storage->values[SaveDataKeys::fewestMovesUsed(level, false)] = std::int64_t{5};
  storage->values[SaveDataKeys::fewestMovesUsed(28, false)] = std::int64_t{5};
  storage->values[SaveDataKeys::fewestMovesUsed(0, false)] = std::int64_t{5};  // the placeholder never counts
  storage->values[SaveDataKeys::fewestMovesUsed(1, true)] = std::int64_t{5};   // nor do bonus records
  // Hats are counted as the table is built, so the records above have to be in the storage by now.
  LevelsData levels = table();
  EXPECT_THAT(levels.numHatsEarnedInZone(), ElementsAre(26, 1, 0, 0, 0, 0));
  EXPECT_FALSE(levels.didUnlockBonusLevel(0));

  // 20 moves just meet the limit, making 27 of 27.
  levels.levels()[27]->onFulfilledAllCriteria(20);
  EXPECT_FALSE(levels.didUnlockBonusLevel(0)) << "counts lag until the next recount";
  levels.updateNumHatsEarnedInZones();
  EXPECT_TRUE(levels.didUnlockBonusLevel(0));
  // Zones run from 0 to 5; an index outside them is answered with false.
  EXPECT_FALSE(levels.didUnlockBonusLevel(6));
  EXPECT_FALSE(levels.didUnlockBonusLevel(-1));
}

TEST_F(LevelsDataTest, RecordsAreSavedUnderTheirKeysAndReadBackAfterARestart) {
  {
    // The block ends the first table before the second is built, so nothing but the storage links
    // them.
    LevelsData levels = table();
    LevelData& level = *levels.bonusLevels()[3];
    // The score is cut to a whole 120 before it is stored.
    level.onWonLevel(120.9);
    level.onFulfilledAllCriteria(11);
    level.gainAchievementForCompletingLevel();
    levels.levels()[150]->onWonLevel(0);
    EXPECT_TRUE(levels.isLastLevelCompleted());
  }
  // Level 150 writes no score, since 0 doesn't beat the starting 0. The "Bonus" in a key keeps
  // bonus level 3 apart from regular level 3.
  EXPECT_THAT(storage->saves, ElementsAre("didCompleteLevel_Bonus3", "highScoreLevel_Bonus3",
                                          "fewestMovesUsedLevel_Bonus3", "numAchievementsGained_Bonus3",
                                          "didCompleteLevel_150"));
  LevelsData restarted = table();
  const LevelData& level = *restarted.bonusLevels()[3];
  EXPECT_TRUE(level.didCompleteLevel());
  EXPECT_EQ(level.highScore(), 120);
  EXPECT_EQ(level.fewestMovesUsed(), 11);
  EXPECT_EQ(level.numAchievementsGained(), 1);
  EXPECT_FALSE(restarted.levels()[3]->didCompleteLevel()) << "the regular level of the same number is apart";
  EXPECT_TRUE(restarted.isLastLevelCompleted());
}

TEST_F(LevelsDataTest, AnEqualScoreStoresNothing) {
  LevelsData levels = table();
  LevelData& level = *levels.levels()[4];
  level.onWonLevel(0);
  EXPECT_THAT(storage->saves, ElementsAre("didCompleteLevel_4"));
  // The level is already complete and the score no better, so a repeated win writes nothing.
  level.onWonLevel(0);
  EXPECT_THAT(storage->saves, ElementsAre("didCompleteLevel_4"));
}

TEST_F(LevelsDataTest, AFirstWinWithinTheHardLimitOwesBothFirstTimeAchievements) {
  fixture.level(5, limits(20, 9));
  LevelsData levels = table();
  LevelData& level = *levels.levels()[5];
  level.onWonLevel(0);
  level.onFulfilledAllCriteria(8);
  ASSERT_TRUE(level.isFirstTimeCompletingLevel());
  // Each call settles one achievement and moves the stored count on: the first is for completing
  // the level, the second for the hard limit, met here with 8 moves against 9. Calling once would
  // leave the second still owed.
  level.gainAchievementForCompletingLevel();
  ASSERT_TRUE(level.isFirstTimeCompletingHardMode());
  level.gainAchievementForCompletingLevel();
  EXPECT_FALSE(level.isFirstTimeCompletingLevel());
  EXPECT_FALSE(level.isFirstTimeCompletingHardMode());
  EXPECT_FALSE(table().levels()[5]->isFirstTimeCompletingHardMode())
      << "the count survives a restart";
}

TEST_F(LevelsDataTest, StoredValuesOfTheWrongKindAreConvertedNotTrusted) {
  // Each value has a kind the field doesn't use. Text is parsed, so "true" and "350" work and
  // "lots" becomes 0; 7.8 is cut to 7, and true counts as 1.
  storage->values[SaveDataKeys::didCompleteLevel(2, false)] = std::string("true");
  storage->values[SaveDataKeys::highScore(2, false)] = std::string("350");
  storage->values[SaveDataKeys::fewestMovesUsed(2, false)] = 7.8;
  storage->values[SaveDataKeys::numAchievementsGained(2, false)] = true;
  storage->values[SaveDataKeys::didCompleteLevel(3, false)] = std::int64_t{0};
  storage->values[SaveDataKeys::highScore(3, false)] = std::string("lots");
  storage->values[SaveDataKeys::fewestMovesUsed(3, false)] = std::int64_t{-4};
  LevelsData levels = table();
  const LevelData& two = *levels.levels()[2];
  EXPECT_TRUE(two.didCompleteLevel());
  EXPECT_EQ(two.highScore(), 350);
  EXPECT_EQ(two.fewestMovesUsed(), 7);
  EXPECT_EQ(two.numAchievementsGained(), 1);
  LevelData& three = *levels.levels()[3];
  EXPECT_FALSE(three.didCompleteLevel());
  EXPECT_EQ(three.highScore(), 0);
  three.onFulfilledAllCriteria(12);  // a negative count is no win yet, not an unbeatable record
  EXPECT_EQ(three.fewestMovesUsed(), 12);
}

}  // namespace
}  // namespace pelloria
