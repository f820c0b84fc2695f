#include "LevelBot.h"

#include <gtest/gtest.h>

#include <set>

#include "LevelDesignRules.h"
#include "LevelReport.h"
#include "LevelSurvey.h"
#include "data/LevelFile.h"
#include "data/LevelFileFixture.h"

namespace pelloria {
namespace {

constexpr const char* LAYOUT = "<_gLayout>\n\t......\n\t......\n\t......\n\t......\n\t......\n\t......\n</_gLayout>";

// A level file, read once for the games played on it.
class BotLevels {
 public:
  explicit BotLevels(const LevelFileFixture& file) : _levels(file.read()) {}
  LevelBot::Game play(int level, std::uint64_t seed, bool isHardMode = false, int moveCap = 0,
                      LevelBot::Player player = LevelBot::Player::Strong) const {
    return LevelBot::play({.world = {.levels = _levels.get(),
                                     .level = level,
                                     .isHardMode = isHardMode,
                                     .seed = seed},
                           .moveCap = moveCap,
                           .player = player});
  }
 private:
  std::shared_ptr<const LevelFile> _levels;
};

LevelFileFixture fixture() {
  return LevelFileFixture()
      .level(1, std::string("<_nMovesAllowed>40</_nMovesAllowed><_nNumHardMovesAllowed>25</_nNumHardMovesAllowed>"
                            "<_nMaxTileSize>2</_nMaxTileSize><GoalCriteria><_nMamaMatches>2</_nMamaMatches>"
                            "</GoalCriteria>") +
                    LAYOUT)
      .level(2, std::string("<FUELevelID>2</FUELevelID>") + LAYOUT)
      .level(3, "<_nMovesAllowed>5</_nMovesAllowed><GoalCriteria><_nMamaMatches>40</_nMamaMatches></GoalCriteria>"
                "<_gLayout>\n\t.....=\n</_gLayout>")
      .level(4, "<FUELevelID>1</FUELevelID><GoalCriteria><_nMamaMatches>5</_nMamaMatches></GoalCriteria>"
                "<_gLayout>\n\toooooo\n\toooooo\n</_gLayout>");
}

TEST(LevelBot, WinsAnEasyLevelWithLegalMovesAndTellsWhatIsLeftOfALostOne) {
  const BotLevels bot(fixture());
  const auto won = bot.play(1, 3);
  EXPECT_TRUE(won.error.empty()) << won.error;
  EXPECT_TRUE(won.won);
  EXPECT_GT(won.movesUsed, 0);
  EXPECT_LE(won.movesUsed, 40);
  EXPECT_EQ(won.goalsLeft, "");

  const auto lost = bot.play(1, 3, false, 1);
  EXPECT_FALSE(lost.won);
  EXPECT_EQ(lost.movesUsed, 1);
  EXPECT_EQ(lost.goalsLeft.rfind("mama ", 0), 0u) << lost.goalsLeft;
}

TEST(LevelBot, EitherPlayerPlaysTheSameGameInHatModeSoOneGameAnswersForBothLimits) {
  const BotLevels bot(fixture());
  for (const auto player : {LevelBot::Player::Strong, LevelBot::Player::Person}) {
    for (std::uint64_t seed : {1, 2}) {
      const auto regular = bot.play(1, seed, false, 25, player);
      const auto hat = bot.play(1, seed, true, 0, player);
      EXPECT_EQ(regular.won, hat.won) << "seed " << seed;
      EXPECT_EQ(regular.movesUsed, hat.movesUsed) << "seed " << seed;
      EXPECT_EQ(regular.goalsLeft, hat.goalsLeft) << "seed " << seed;
    }
  }
}

// A Mama match of 2x2 tiles takes merges lined up ahead: on the same seeds the person needs more
// moves, and may lose, where the strong player wins. Over four seeds either player can come out
// ahead on one board's luck, so the sum takes six.
TEST(LevelBot, ThePersonIsWeakerThanTheStrongPlayerYetWinsTheEasyLevelAndRepeatsItsGames) {
  const BotLevels bot(fixture().level(
      5, std::string("<_nMaxTileSize>3</_nMaxTileSize><GoalCriteria><_nMamaMatches>1</_nMamaMatches></GoalCriteria>") +
             LAYOUT));
  constexpr int CAP = 40;
  int strongMoves = 0;
  int personMoves = 0;
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    const auto easy = bot.play(1, seed, false, 0, LevelBot::Player::Person);
    EXPECT_TRUE(easy.won) << "seed " << seed << ", left: " << easy.goalsLeft;
    const auto strong = bot.play(5, seed, false, CAP);
    const auto person = bot.play(5, seed, false, CAP, LevelBot::Player::Person);
    EXPECT_TRUE(strong.won) << "seed " << seed;
    strongMoves += strong.movesUsed;
    personMoves += person.won ? person.movesUsed : CAP + 1;
    if (seed > 1) continue;
    const auto again = bot.play(5, seed, false, CAP, LevelBot::Player::Person);
    EXPECT_EQ(again.movesUsed, person.movesUsed);
    EXPECT_EQ(again.goalsLeft, person.goalsLeft);
  }
  EXPECT_GT(personMoves, strongMoves);
}

// A locked tile leaves only in a Mama match: it has to grow twice, each time with a twin of its
// size brought beside it, which after the first merge has to be made first. Without a plan the
// strong player left it for last and wandered (38 moves on seed 2, lost within 60 on seed 8).
TEST(LevelBot, TheStrongPlayerMakesALockedTilesTwinAndBringsItThere) {
  const BotLevels bot(LevelFileFixture().level(
      1, "<_nMaxTileSize>2</_nMaxTileSize><GoalCriteria><_nMamaMatches>2</_nMamaMatches><doClearImmovableTiles/>"
         "</GoalCriteria><_gLayout>\n\t.......\n\t.......\n\t.......\n\t...@...\n\t.......\n\t.......\n"
         "\t.......\n</_gLayout>"));
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    const auto game = bot.play(1, seed, false, 20);
    EXPECT_TRUE(game.won) << "seed " << seed << ", left: " << game.goalsLeft;
  }
}

TEST(LevelBot, NamesThePlayers) {
  EXPECT_EQ(LevelBot::playerNamed("strong"), LevelBot::Player::Strong);
  EXPECT_EQ(LevelBot::playerNamed("person"), LevelBot::Player::Person);
  EXPECT_EQ(LevelBot::playerNamed("Person"), std::nullopt);
  EXPECT_EQ(LevelBot::playerNamed(""), std::nullopt);
}

// The build draws nothing for a board of named colours, and one Mama match ends the level before
// any refill: only the bot's own whims among equally good drags can make two games differ.
TEST(LevelBot, PicksAmongEquallyGoodDragsBySeedSoGamesOnOneBoardDiffer) {
  const BotLevels bot(LevelFileFixture().level(
      1, "<_nMaxTileSize>3</_nMaxTileSize><_nTileColors>2</_nTileColors><GoalCriteria><_nMamaMatches>1</_nMamaMatches>"
         "</GoalCriteria><_gLayout>\n\t121212\n\t212121\n\t121212\n\t212121\n\t121212\n\t212121\n</_gLayout>"));
  std::set<int> moves;
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    const auto game = bot.play(1, seed);
    EXPECT_TRUE(game.won) << "seed " << seed;
    moves.insert(game.movesUsed);
  }
  EXPECT_GT(moves.size(), 1u);
}

TEST(LevelBot, LeavesAScriptedLevelToItsScriptAndReportsALevelItCannotBuild) {
  const BotLevels bot(fixture());
  for (int level : {2, 4}) {  // no goals; a tutorial board of sand that only the script colours
    const auto scripted = bot.play(level, 1);
    EXPECT_TRUE(scripted.isScripted) << "level " << level;
    EXPECT_EQ(scripted.movesUsed, 0) << "level " << level;
  }
  const auto broken = bot.play(3, 1);
  EXPECT_NE(broken.error.find("level 3"), std::string::npos) << broken.error;
}

TEST(LevelSurvey, PlaysEachChosenLevelOnEverySeedInWorkersAndReportsTheTable) {
  const LevelFileFixture levels = fixture();
  const BotLevels bot(levels);
  const auto file = levels.read();
  ASSERT_TRUE(file);
  const auto surveyed = LevelSurvey::run(*file, {.seeds = 3,
                                                 .jobs = 2,
                                                 .only = [](bool isBonus, int index) { return !isBonus && index <= 3; }});
  ASSERT_EQ(surveyed.size(), 3u);
  for (std::uint64_t seed = 1; seed <= 3; ++seed)
    EXPECT_EQ(surveyed[0].moves[seed - 1], bot.play(1, seed).movesUsed) << "seed " << seed;
  EXPECT_EQ(surveyed[1].moves, (std::vector<int>{LevelSurvey::SCRIPTED, LevelSurvey::SCRIPTED, LevelSurvey::SCRIPTED}));
  EXPECT_EQ(surveyed[2].moves, (std::vector<int>{LevelSurvey::BROKEN, LevelSurvey::BROKEN, LevelSurvey::BROKEN}));

  const LevelReport report(*file, surveyed, LevelBot::Player::Strong);
  EXPECT_EQ(report.rows()[0].winRate, 1.0);
  EXPECT_TRUE(report.rows()[1].isScripted);
  const std::string csv = report.csv();
  EXPECT_EQ(csv.substr(0, csv.find('\n')),
            "player,list,level,zone,cols,rows,elements,goals,limit,hat_limit,scripted,target,win_rate,hat_win_rate,"
            "median_moves,hat_median_moves,moves_by_seed");
  EXPECT_NE(csv.find("strong,regular,2,1,6,6,\"\",\"\",0,0,1,0.95,"), std::string::npos) << csv;
  const auto shortfalls = report.shortfalls();
  EXPECT_NE(std::find(shortfalls.begin(), shortfalls.end(),
                      "level 3: the strong player wins 0 % within its limit, below 95 %"),
            shortfalls.end());
}

TEST(LevelReport, TheTargetOfThePersonFallsThroughTheZonesAndABonusLevelIsATreat) {
  double previous = 1;
  for (int zone = 0; zone < 6; ++zone) {
    const double target = LevelReport::personTarget(zone, false);
    EXPECT_LT(target, previous) << "zone " << zone + 1;
    EXPECT_GE(target, 0.35) << "zone " << zone + 1;
    previous = target;
  }
  EXPECT_EQ(LevelReport::personTarget(0, false), 0.9);
  EXPECT_EQ(LevelReport::personTarget(5, false), 0.45);
  for (int zone = 0; zone < 6; ++zone) EXPECT_EQ(LevelReport::personTarget(zone, true), 0.85);
}

// Equal tiles side by side merge as the board is built, and the tile made then fades in while
// the level already plays.
TEST(LevelDesignRules, RefuseALevelThatMergesWhileItIsBuilt) {
  const LevelFileFixture levels =
      fixture().level(7, std::string("<_nMovesAllowed>9</_nMovesAllowed><GoalCriteria><_nMamaMatches>1</_nMamaMatches>"
                                     "</GoalCriteria><_gLayout>\n\t11....\n\t......\n\t......\n</_gLayout>"));
  const auto file = levels.read();
  ASSERT_TRUE(file);
  EXPECT_EQ(LevelDesignRules::buildFaults(*file, 1),
            std::vector<std::string>{"level 7: it makes a merge while it is built (seed 1)"});
}

}  // namespace
}  // namespace pelloria
