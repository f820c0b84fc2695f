/*
 * Checks which levels are refused as unbuildable, and the exact reason given. The refusal cases go
 * through a whole file, so they also cover how LevelFile passes the reason on, through
 * canBeBuilt() and faults(). The accepted cases call LevelValidator::refusal directly, where an
 * empty string means that the level can be built. Together they show that layout tiles are judged
 * by following the fill of the board, not by looking at each character alone.
 */
#include "data/LevelValidator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CaseName.h"
#include "data/LevelFile.h"
#include "data/LevelFileFixture.h"

namespace pelloria {
namespace {


std::string layout(const std::string& picture) { return "<_gLayout>" + picture + "</_gLayout>"; }
std::string tile(const std::string& attributes) { return "<SpecificTiles><Tile " + attributes + "/></SpecificTiles>"; }
// Six columns and three rows, so cells run from column 0 to 5 and row 0 to 2; the specific tile
// cases count on these edges.
const std::string SIX = layout("\n......\n......\n......\n");

// One column wide, so only the height can be at fault. A count below 1 still gives one row.
std::string rowsOf(int count) {
  std::string picture = ".";
  for (int row = 1; row < count; ++row) picture += "\n.";
  return picture;
}

// The reason is the text without the level's number, which the test puts in front.
struct Refusal {
  const char* name;
  std::string children;
  const char* reason;
};

class LevelRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(LevelRefusal, IsReportedWithTheLevelNumberAndReason) {
  const Refusal& c = GetParam();
  // The same children go into both lists, under different numbers, to show that each list has its
  // own prefix. A level that can't be built doesn't stop the file from being read.
  std::shared_ptr<const LevelFile> file = LevelFileFixture().level(12, c.children).bonusLevel(3, c.children).read();
  ASSERT_TRUE(file);
  EXPECT_FALSE(file->find(12, false)->canBeBuilt());
  // ElementsAre takes the whole list: one reason for each bad level, regular before bonus, and
  // none from the plain levels around them.
  EXPECT_THAT(file->faults(), testing::ElementsAre(std::string("level 12: ") + c.reason,
                                                   std::string("bonus level 3: ") + c.reason));
}

// Sizes explain the reported cells. With a match size of 3, "=" at column 4 covers 4, 5 and 6, and
// 6 is off a six-column grid. A size 2 tile at column 5 reaches 6, or row 3 when upright from row
// 2. Size 3 at (2,0) covers (3,1) as well. Column -2 is used because -1 means random. At
// 2147483647 adding a tile's length would overflow an int, so the start cell itself must be
// refused first. Specific tiles are numbered from 1.
INSTANTIATE_TEST_SUITE_P(
    Faults, LevelRefusal,
    testing::Values(
        Refusal{"ColourAbove3", "<_nTileColors>4</_nTileColors>" + SIX, "_nTileColors 4 is outside 0 to 3"},
        Refusal{"NegativeColours", "<_nTileColors>-1</_nTileColors>" + SIX, "_nTileColors -1 is outside 0 to 3"},
        Refusal{"SizeAbove4", "<_nMaxTileSize>5</_nMaxTileSize>" + SIX, "_nMaxTileSize 5 is outside 1 to 4"},
        Refusal{"MatchSizeOne", "<_nMatchSize>1</_nMatchSize>" + SIX, "_nMatchSize 1 is outside 2 to 4"},
        Refusal{"UnknownTutorial", "<FUELevelID>7</FUELevelID>" + SIX,
                "FUELevelID 7 is neither -1 nor a tutorial id from 1 to 6"},
        Refusal{"NoLayout", "<_nMovesAllowed>5</_nMovesAllowed>", "there is no _gLayout"},
        Refusal{"LayoutWithoutColumns", layout("") , "_gLayout has no columns"},
        Refusal{"LayoutTooWide", layout(std::string(14, '.')),
                "_gLayout has 14 columns, more than the 13 that cells of at least 30 units fit"},
        Refusal{"LayoutTooTall", layout(rowsOf(22)), "_gLayout has more than the 21 rows that cells of at least 30 units fit"},
        Refusal{"LayoutOfTheUnbuildableSize", layout(std::string(408, '.')),
                "_gLayout has 408 columns, more than the 13 that cells of at least 30 units fit"},
        Refusal{"FlatTileAtTheLineEnd", layout("\n.....=\n......\n"),
                "'=' at column 5, row 0 has no cell to its right"},
        Refusal{"FlatTileAtTheEndOfAShortLine", layout("\n......\n..=\n"),
                "'=' at column 2, row 1 has no cell to its right"},
        Refusal{"UprightTileInTheLastRow", layout("\n......\n.|....\n"),
                "'|' at column 1, row 1 has no cell below it"},
        Refusal{"TwoCellTileOverAHole", layout("\n.=#...\n......\n"),
                "'=' at column 1, row 0 covers the unplayable cell at column 2, row 0"},
        Refusal{"UprightTileOverAHole", layout("\n..|...\n..#...\n"),
                "'|' at column 2, row 0 covers the unplayable cell at column 2, row 1"},
        Refusal{"WideFlatTileLeavesTheGrid", "<_nMatchSize>3</_nMatchSize>" + layout("\n....=.\n......\n"),
                "'=' at column 4, row 0 reaches outside the grid at column 6, row 0"},
        Refusal{"ShortGlassGrid", SIX + "<_gGlassSpaces>\nsss\nsss\n</_gGlassSpaces>",
                "_gGlassSpaces has 2 lines for the layout's 3 rows"},
        Refusal{"SpecificTileColourAbove3", SIX + tile("color=\"4\" size=\"1\""),
                "specific tile 1: color 4 is outside -1 to 3"},
        Refusal{"SpecificTileSizeAbove4", SIX + tile("size=\"5\""), "specific tile 1: size 5 is outside 1 to 4"},
        Refusal{"SpecificTileWithoutSize", SIX + tile("color=\"1\""), "specific tile 1: size 0 is outside 1 to 4"},
        Refusal{"SpecificTileOffTheGrid", SIX + tile("col=\"5\" row=\"0\" size=\"2\""),
                "specific tile 1: reaches outside the grid at column 6, row 0"},
        Refusal{"SpecificUprightTileOffTheGrid", SIX + tile("col=\"0\" row=\"2\" size=\"2\" isVertical=\"1\""),
                "specific tile 1: reaches outside the grid at column 0, row 3"},
        Refusal{"SpecificTileBeforeTheGrid", SIX + tile("col=\"-2\" row=\"0\" size=\"1\""),
                "specific tile 1: reaches outside the grid at column -2, row 0"},
        Refusal{"SpecificTileAtTheLargestColumn", SIX + tile("col=\"2147483647\" row=\"0\" size=\"2\""),
                "specific tile 1: reaches outside the grid at column 2147483647, row 0"},
        Refusal{"SpecificTileAtTheLargestRow", SIX + tile("col=\"0\" row=\"2147483647\" size=\"1\""),
                "specific tile 1: reaches outside the grid at column 0, row 2147483647"},
        Refusal{"SpecificTileOnAHole", layout("\n......\n...#..\n") + tile("col=\"2\" row=\"0\" size=\"3\""),
                "specific tile 1: covers the unplayable cell at column 3, row 1"}),
    pelloria::test::CaseName{});

// Layouts the builder handles although they look like the faults above.
TEST(LevelValidator, AcceptsTwoCellTilesWhoseCellsThePassNeverReads) {
  // In "....==" the tile at column 4 already covers column 5, so the "=" there is never read; the
  // second "|" is skipped likewise. Specific tiles are placed before the layout is read, so one at
  // columns 4 and 5 hides the "=" too. A flat tile needs a character right beside it, but its
  // third cell may fall past a short line, and "|" needs only a row below. A random column leaves
  // row 40 unchecked.
  struct Case {
    const char* name;
    std::string children;
  } cases[] = {
      {"'=' giving its kind to a '=' at the line end", layout("\n....==\n......\n")},
      {"'|' over a '|' in the last row", layout("\n.|....\n.|....\n")},
      {"'=' at the line end under a specific tile",
       layout("\n.....=\n......\n") + tile("col=\"4\" row=\"0\" size=\"2\"")},
      {"'=' over a short line's missing cell", "<_nMatchSize>3</_nMatchSize>" + layout("\n=.....\n=.\n......\n")},
      {"'|' over a short line's missing cell", layout("\n......\n.|....\n.\n")},
      {"a specific tile at a random place", SIX + tile("col=\"-1\" row=\"40\" size=\"4\" color=\"-1\"")},
      {"a random fill and holes", layout("\n,,##,,\n=1|..o\n@a..xd\n")},
      {"the tallest grid", layout(rowsOf(21))},
      {"the widest grid", layout(std::string(13, '.'))},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LevelValidator::refusal(LevelFileFixture::levelWith(c.children)), "") << c.name;
}

// A tile placed over part of another removes it whole, so a later cell can be read after all.
TEST(LevelValidator, FollowsTheBoardWhenATileReplacesAnother) {
  // "|" at (1,0) spans rows 0-2 and removes the flat tile from (0,1), freeing (2,1): its "=" is
  // then read at the line's end.
  std::string children = "<_nMatchSize>3</_nMatchSize>" + layout("\n.|.\n=.=\n...\n");
  // The fill goes down each column before the next. The flat tile at (0,1) first covers columns 0
  // to 2, which takes a match size of 3, and would hide the "=" at (2,1) if "|" didn't remove it.
  EXPECT_EQ(LevelValidator::refusal(LevelFileFixture::levelWith(children)),
            "'=' at column 2, row 1 has no cell to its right");
}

}  // namespace
}  // namespace pelloria
