/*
 * Feeds small hand-written levels to the design rules and checks the reason for refusing each, the
 * list of faults for a whole file, and the names given to a level's elements and goals. A level is
 * put together from pieces of text: limits, goals and a six-by-six layout in which the second row
 * alone varies. The table of cases runs through one parameterised test, and several cases differ
 * from a neighbour in a single piece, which shows what tips the verdict.
 */
#include "LevelDesignRules.h"

#include <gtest/gtest.h>

#include <string>

#include "CaseName.h"
#include "data/LevelDescription.h"
#include "data/LevelFile.h"
#include "data/LevelFileFixture.h"

namespace pelloria {
namespace {

// The one glass space is the third cell of the second row, the same cell where the layout row
// "..#..." has its hole; if one moves, the other must follow.
constexpr const char* GLASS = "<_gGlassSpaces>\n\t......\n\t..s...\n\t......\n\t......\n\t......\n\t......\n</_gGlassSpaces>";
// The hat limit of 12 lies below the regular 20, so these limits raise no fault of their own and a
// case shows just the one it is about.
constexpr const char* LIMITS = "<_nMovesAllowed>20</_nMovesAllowed><_nNumHardMovesAllowed>12</_nNumHardMovesAllowed>";

std::string layout(const std::string& secondRow) {
  return "<_gLayout>\n\t......\n\t" + secondRow + "\n\t......\n\t......\n\t......\n\t......\n</_gLayout>";
}

std::string goals(const std::string& children) { return "<GoalCriteria>" + children + "</GoalCriteria>"; }

struct Case {
  const char* name;
  std::string children;
  const char* refusal;  // a part of the reason, or "" when the level is sound
};

class LevelDesignRulesCases : public ::testing::TestWithParam<Case> {};

TEST_P(LevelDesignRulesCases, RefuseWhatNoPlayerCouldWinAndKeepTheRest) {
  const Case& c = GetParam();
  const std::string reason = LevelDesignRules::refusal(LevelFileFixture::levelWith(c.children));
  // The empty string is tested apart because find("") succeeds on any text, so a sound level would
  // pass even with a reason given.
  if (std::string(c.refusal).empty()) EXPECT_EQ(reason, "");
  else EXPECT_NE(reason.find(c.refusal), std::string::npos) << reason;
}

// The hat limit may be left out, or be -1 when there is no regular limit, but 0 is refused, and so
// is 21 against a limit of 20. A level without goals passes here with a script and no limits, and
// fails once limits are added. In the last case '=' ends the row with no cell to its right,
// whereas in "..=x.." a wall follows it.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelDesignRulesCases,
    ::testing::Values(
        Case{"MamaGoal", std::string(LIMITS) + goals("<_nMamaMatches>3</_nMamaMatches>") + layout("......"), ""},
        Case{"Score", std::string(LIMITS) + goals("<_nScore>100</_nScore>") + layout("......"), "score"},
        Case{"LowestTile", std::string(LIMITS) + goals("<_nMinTileScore>2</_nMinTileScore>") + layout("......"),
             "lowest tile value"},
        Case{"GlassWithoutGlass", std::string(LIMITS) + goals("<doClearGlass/>") + layout("......"), "clear glass"},
        Case{"GlassOnAHole", std::string(LIMITS) + goals("<doClearGlass/>") + layout("..#...") + GLASS,
             "on a hole"},
        Case{"GlassOnTheBoard", std::string(LIMITS) + goals("<doClearGlass/>") + layout("......") + GLASS, ""},
        Case{"WallsWithoutWalls", std::string(LIMITS) + goals("<doClearWalls/>") + layout("......"), "walls"},
        Case{"WallInAPair", std::string(LIMITS) + goals("<doClearWalls/>") + layout("..=x.."), ""},
        Case{"ToxinsWithoutToxins", std::string(LIMITS) + goals("<doClearToxins/>") + layout("......"), "toxins"},
        Case{"ToxinsOnATile",
             std::string(LIMITS) + goals("<doClearToxins/>") + layout("......") +
                 "<SpecificTiles><Tile col=\"1\" row=\"1\" color=\"-1\" size=\"1\" numToxins=\"1\"/></SpecificTiles>",
             ""},
        Case{"LockedWithoutLocked", std::string(LIMITS) + goals("<doClearImmovableTiles/>") + layout("......"),
             "locked"},
        Case{"LockedInTheLayout", std::string(LIMITS) + goals("<doClearImmovableTiles/>") + layout("..@..."), ""},
        Case{"NoGoals", std::string(LIMITS) + layout("......"), "no goals"},
        Case{"NoGoalsEndedByItsScript", "<FUELevelID>2</FUELevelID>" + layout("......"), ""},
        Case{"NoGoalsWithALimitEvenWithAScript",
             std::string("<FUELevelID>2</FUELevelID>") + LIMITS + layout("......"), "no goals"},
        Case{"HatOfZero",
             "<_nMovesAllowed>20</_nMovesAllowed><_nNumHardMovesAllowed>0</_nNumHardMovesAllowed>" +
                 goals("<_nMamaMatches>1</_nMamaMatches>") + layout("......"),
             "not positive"},
        Case{"HatLeftToTheLimit", "<_nMovesAllowed>20</_nMovesAllowed>" + goals("<_nMamaMatches>1</_nMamaMatches>") +
                                      layout("......"),
             ""},
        Case{"HatAboveTheLimit",
             "<_nMovesAllowed>20</_nMovesAllowed><_nNumHardMovesAllowed>21</_nNumHardMovesAllowed>" +
                 goals("<_nMamaMatches>1</_nMamaMatches>") + layout("......"),
             "above"},
        Case{"NoLimitAndNoHat", "<_nNumHardMovesAllowed>-1</_nNumHardMovesAllowed>" +
                                    goals("<_nMamaMatches>1</_nMamaMatches>") + layout("......"),
             ""},
        Case{"TheGameRefusesIt", std::string(LIMITS) + goals("<_nMamaMatches>1</_nMamaMatches>") + layout(".....="),
             "'='"}),
    pelloria::test::CaseName{});

TEST(LevelDesignRules, ListEveryFaultOfAFileByLevel) {
  const auto file = LevelFileFixture()
                        .level(3, std::string(LIMITS) + goals("<_nScore>5</_nScore>") + layout("......"))
                        .bonusLevel(2, std::string(LIMITS) + goals("<doClearGlass/>") + layout("......"))
                        .read();
  // The fixture's plain levels have no goals either.
  const auto faults = LevelDesignRules::faults(*file);
  // Searched for rather than compared as a whole list, because the fixture's other levels add
  // faults of their own.
  EXPECT_NE(std::find(faults.begin(), faults.end(),
                      "level 3: a score goal of 5 is never met: the level score stays 0"),
            faults.end());
  EXPECT_NE(std::find(faults.begin(), faults.end(), "bonus level 2: it asks to clear glass but has none"),
            faults.end());
  EXPECT_NE(std::find(faults.begin(), faults.end(),
                      "level 150: it has no goals, so nothing but a tutorial's script could end it"),
            faults.end());
}

TEST(LevelDesignRules, NameTheElementsAndGoalsOfALevel) {
  const LevelDescription level = LevelFileFixture::levelWith(
      std::string(LIMITS) + "<_nMaxTileSize>4</_nMaxTileSize>" +
      goals("<_nMamaMatches>2</_nMamaMatches><doClearGlass/><doClearWalls/>") + layout("#.X=1d") + GLASS);
  // The names keep an order of their own, not that of the row: '=' stands before 'd' in the
  // layout, yet divisible comes before pairs. The 4 in size4 is the largest tile size set above.
  EXPECT_EQ(LevelDesignRules::elements(level), "holes glass walls2 divisible pairs size4");
  EXPECT_EQ(LevelDesignRules::goals(level), "mama 2 + glass + walls");
}

}  // namespace
}  // namespace pelloria
