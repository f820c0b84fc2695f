/*
 * Parses small files written by LevelFileFixture, and the shipped levels.xml, and checks what
 * comes out. The grammar tests put their children into regular level 1 of an otherwise plain file,
 * so that one element varies at a time. The others work on whole files: positions in the lists,
 * files refused outright, and the content the game relies on. Two kinds of failure stay apart: an
 * error in the ReadResult refuses the whole file, while faults() names single levels that can't be
 * built in a file that was read.
 */
#include "data/LevelFile.h"

#include <fstream>
#include <iterator>
#include <map>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "constants/GameProperties.h"
#include "data/LevelFileFixture.h"

namespace pelloria {
namespace {

using testing::HasSubstr;
constexpr const char* LAYOUT = LevelFileFixture::PLAIN_LAYOUT;

// PLAIN_LAYOUT has no type attribute and this one does; both read as a layout.
std::string layout(const std::string& picture) { return "<_gLayout type=\"GridArray\">" + picture + "</_gLayout>"; }

TEST(LevelFileGrammar, AbsentChildrenTakeTheFileDefaults) {
  LevelDescription level = LevelFileFixture::levelWith(LAYOUT);
  EXPECT_EQ(level.key, "[unspecified]");
  EXPECT_EQ(level.fueLevelID, -1);
  // The fixture's usual 20 moves are absent here, since levelWith replaces all of the level's
  // children with the bare layout.
  EXPECT_EQ(level.numMovesAllowed, 0);
  EXPECT_EQ(level.numHardMovesAllowed, 0);
  EXPECT_EQ(level.matchSize, 2);
  EXPECT_EQ(level.maxTileSize, 3);
  EXPECT_EQ(level.tileColors, 3);
  EXPECT_TRUE(level.doShowUndoButton);
  EXPECT_FALSE(level.glassSpaces);
  EXPECT_TRUE(level.specificTiles.empty());
  EXPECT_EQ(level.goals.mamaMatches, 0);
  EXPECT_FALSE(level.goals.doClearGlass);

  // An empty key counts as an absent one, and spaces around a key are trimmed.
  EXPECT_EQ(LevelFileFixture::levelWith(std::string("<_sKey></_sKey>") + LAYOUT).key, "[unspecified]");
  LevelDescription named =
      LevelFileFixture::levelWith(std::string("<_sKey> L_12 </_sKey><FUELevelID>3</FUELevelID>") + LAYOUT);
  EXPECT_EQ(named.key, "L_12");
  EXPECT_EQ(named.fueLevelID, 3);
}

// Without a hard limit of its own a level takes its move limit, so 20 gives 20 and 20. An explicit
// -1 is kept, even beside an absent move limit. Fractions are cut, 12.7 to 12, and text that is no
// number reads 0.
TEST(LevelFileGrammar, MoveLimitsFollowTheScriptNumberRules) {
  struct Case {
    const char* children;
    int moves, hardMoves;
  } cases[] = {
      {"<_nMovesAllowed>20</_nMovesAllowed>", 20, 20},
      {"<_nMovesAllowed>20</_nMovesAllowed><_nNumHardMovesAllowed>9</_nNumHardMovesAllowed>", 20, 9},
      {"<_nNumHardMovesAllowed>-1</_nNumHardMovesAllowed>", 0, -1},
      {"<_nMovesAllowed>12.7</_nMovesAllowed>", 12, 12},
      {"<_nMovesAllowed>lots</_nMovesAllowed>", 0, 0},
  };
  for (const Case& c : cases) {
    LevelDescription level = LevelFileFixture::levelWith(c.children + std::string(LAYOUT));
    EXPECT_EQ(level.numMovesAllowed, c.moves) << c.children;
    EXPECT_EQ(level.numHardMovesAllowed, c.hardMoves) << c.children;
  }
}

// The value is cut to a whole number and must then be 1, which is why "1.9" shows the button and
// "2" doesn't. An empty element hides it, although an absent one leaves it shown.
TEST(LevelFileGrammar, UndoButtonShowsOnlyForOne) {
  struct Case {
    const char* value;
    bool shown;
  } cases[] = {{"1", true}, {"0", false}, {"2", false}, {"yes", false}, {"1.9", true}, {"", false}};
  for (const Case& c : cases) {
    std::string children = std::string("<_nDoShowUndoButton>") + c.value + "</_nDoShowUndoButton>" + LAYOUT;
    EXPECT_EQ(LevelFileFixture::levelWith(children).doShowUndoButton, c.shown) << '"' << c.value << '"';
  }
}

TEST(LevelFileGrammar, LayoutLinesAreCutToTheFirstAndShortLinesReadEmpty) {
  // The first line, "=1|.", sets the width at 4, so "#.o.xyz" keeps "#.o.". The break before the
  // first line and the indented end after the last add no rows, and the carriage return isn't a
  // cell.
  LevelDescription level = LevelFileFixture::levelWith(layout("\n\t\t=1|.\n\t\t#.o.xyz\n\t\t.\r\n\t"));
  const LevelGrid& grid = *level.layout;
  EXPECT_EQ(grid.cols(), 4);
  EXPECT_EQ(grid.rows(), 3);
  EXPECT_EQ(grid.at(0, 0), '=');
  EXPECT_EQ(grid.at(1, 0), '1');
  EXPECT_EQ(grid.at(2, 0), '|');
  EXPECT_EQ(grid.at(2, 1), 'o');
  EXPECT_EQ(grid.at(4, 1), '\0');  // past the first line's width
  EXPECT_EQ(grid.at(1, 2), '\0');  // past the end of a shorter line, still on the board
  // contains() asks whether the position is on the board, hasCharacter() whether its line reached
  // that far. Code that reads a cell has to tell the two apart, since a short line alone doesn't
  // make a level unbuildable.
  EXPECT_TRUE(grid.contains(1, 2));
  EXPECT_FALSE(grid.hasCharacter(1, 2));
  EXPECT_TRUE(level.canBeBuilt()) << level.refusal;
}

// A small "s" is one layer of strength and a capital "S" two; other characters, like the "x" in
// column 2, give none.
TEST(LevelFileGrammar, GlassReadsOverTheLayoutsColumns) {
  LevelDescription level = LevelFileFixture::levelWith(layout("\n#..\n...\n") +
                                                       "<_gGlassSpaces>\n\tsSx.\n\tS\n</_gGlassSpaces>");
  EXPECT_EQ(level.glassStrengthAt(0, 0), 1);  // under a "#" all the same
  EXPECT_EQ(level.glassStrengthAt(1, 0), 2);
  EXPECT_EQ(level.glassStrengthAt(2, 0), 0);
  EXPECT_EQ(level.glassStrengthAt(3, 0), 0);  // past the layout's width
  EXPECT_EQ(level.glassStrengthAt(0, 1), 2);
  EXPECT_EQ(level.glassStrengthAt(1, 1), 0);  // past the end of a shorter glass line
}

TEST(LevelFileGrammar, SpecificTilesComeFromEveryListInDocumentOrder) {
  LevelDescription level = LevelFileFixture::levelWith(
      std::string(LAYOUT) +
      "<SpecificTiles><Tile size=\"2\" col=\"1\" row=\"3\"/><!-- skipped --><Any color=\"-1\" size=\"1\" "
      "isVertical=\"1\" isImmovable=\"1\" isDivisibleTile=\"0\" generation=\"4\" numToxins=\"2\"/></SpecificTiles>"
      "<SpecificTiles><Tile col=\"-1\" row=\"5\" color=\"3\" size=\"3\" isDivisibleTile=\"1\"/></SpecificTiles>");
  // Both lists feed one vector, and the element's name doesn't matter: "Any" makes a tile as
  // "Tile" does, while the comment between them makes none.
  ASSERT_EQ(level.specificTiles.size(), 3u);
  const auto& sand = level.specificTiles[0];
  // An absent color or col reads 0; a random one must be written as -1.
  EXPECT_EQ(sand.color, 0);
  EXPECT_EQ(sand.size, 2);
  EXPECT_EQ(sand.col, 1);
  EXPECT_EQ(sand.row, 3);
  EXPECT_FALSE(sand.isVertical);
  const auto& avoiding = level.specificTiles[1];
  EXPECT_EQ(avoiding.color, LevelDescription::RANDOM);
  EXPECT_EQ(avoiding.col, 0);
  EXPECT_TRUE(avoiding.isVertical);
  EXPECT_TRUE(avoiding.isImmovable);
  EXPECT_FALSE(avoiding.isDivisibleTile);
  EXPECT_EQ(avoiding.generation, 4);
  EXPECT_EQ(avoiding.numToxins, 2);
  EXPECT_TRUE(level.specificTiles[2].isDivisibleTile);
  EXPECT_EQ(level.specificTiles[2].col, LevelDescription::RANDOM);
  // The last tile would cover more than row 5 of a six-row grid if placed as written, but its
  // column is random, so the position isn't held against the level.
  EXPECT_TRUE(level.canBeBuilt()) << level.refusal;
}

TEST(LevelFileGrammar, GoalsAreNumbersAndMereClearElements) {
  LevelDescription level = LevelFileFixture::levelWith(
      std::string(LAYOUT) +
      "<GoalCriteria><_nMamaMatches>5</_nMamaMatches><_nScore>1500.5</_nScore>"
      "<doClearGlass>false</doClearGlass><doClearWalls/></GoalCriteria>");
  EXPECT_EQ(level.goals.mamaMatches, 5);
  // Unlike the move limits, the score goal keeps its fraction.
  EXPECT_DOUBLE_EQ(level.goals.score, 1500.5);
  EXPECT_EQ(level.goals.minTileScore, 0);
  EXPECT_TRUE(level.goals.doClearGlass);  // its content is not read
  EXPECT_TRUE(level.goals.doClearWalls);
  EXPECT_FALSE(level.goals.doClearToxins);
  EXPECT_FALSE(level.goals.doClearImmovableTiles);
}

// The 160 regular levels are cut to indices 0 to 150, while all nine bonus levels stay. Level 151
// has a bad match size and no layout, so the empty fault list shows that it wasn't even examined.
// An index outside its list gives a null pointer.
TEST(LevelFile, ListsArePositionalAndLevelsPast150AreNotRead) {
  std::shared_ptr<const LevelFile> file = LevelFileFixture()
                                              .level(0, std::string("<_sKey>Test</_sKey>") + LAYOUT)
                                              .level(151, "<_nMatchSize>9</_nMatchSize>")
                                              .bonusLevel(2, std::string("<_sKey>B2</_sKey>") + LAYOUT)
                                              .counts(160, 9)
                                              .read();
  ASSERT_TRUE(file);
  EXPECT_EQ(file->numLevels(false), 151);
  EXPECT_EQ(file->numLevels(true), 9);
  EXPECT_EQ(file->find(0, false)->key, "Test");
  EXPECT_EQ(file->find(2, true)->key, "B2");
  EXPECT_EQ(file->find(151, false), nullptr);
  EXPECT_EQ(file->find(-1, true), nullptr);
  EXPECT_TRUE(file->faults().empty());
}

// The regular list needs 151 entries because index 0 is a placeholder before levels 1 to 150; the
// bonus list likewise needs 7 for 1 to 6. The regular list is checked first, so a file without
// either list reports that one.
TEST(LevelFile, RefusesAFileWithoutTheListsTheGameNeeds) {
  struct Case {
    const char* name;
    std::string text;
    const char* reason;
  } cases[] = {
      {"not XML", "<data><Levels></data>", "not well-formed XML"},
      {"empty", "", "not well-formed XML"},
      {"no lists", "<data/>", "list of regular levels holds 0 levels"},
      {"150 regular levels", LevelFileFixture().counts(150, 7).text(), "holds 150 levels; the game needs 151"},
      {"no bonus list", LevelFileFixture().counts(151, -1).text(), "bonus list holds 0 levels"},
      {"a bonus level short", LevelFileFixture().counts(151, 6).text(), "bonus list holds 6 levels; the game needs 7"},
  };
  for (const Case& c : cases) {
    LevelFile::ReadResult result = LevelFile::read(c.text);
    EXPECT_FALSE(result.ok()) << c.name;
    EXPECT_THAT(result.error, HasSubstr(c.reason)) << c.name;
  }
}

// Binary mode hands the parser the file's own line endings. A file that can't be opened gives
// empty text, which read() refuses, so the callers' assertions stop there instead of following a
// null file.
LevelFile::ReadResult readShippedFile() {
  std::ifstream in(PELLORIA_SOURCE_DIR "/assets/config/levels.xml", std::ios::binary);
  return LevelFile::read(std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

TEST(LevelFile, TheShippedFileHoldsEveryLevelAndRefusesNone) {
  LevelFile::ReadResult result = readShippedFile();
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_THAT(result.file->faults(), testing::IsEmpty());
  // Reading accepts more than seven bonus levels; the shipped file must have exactly that many.
  EXPECT_EQ(result.file->numLevels(true), 7);
  EXPECT_EQ(result.file->find(0, false)->key, "Test");
}

// Where the game flow and the tutorial scripts expect each tutorial, and moves on every other level.
TEST(LevelFile, TheShippedFileHoldsTheTutorialsWhereThePlayScreenLooksForThem) {
  LevelFile::ReadResult result = readShippedFile();
  ASSERT_TRUE(result.ok()) << result.error;
  // Level index to tutorial id. Levels 5 and 6 share id 6.
  const std::map<int, int> fixedTutorials = {{1, 1}, {2, 2}, {3, 3}, {5, 6}, {6, 6}};
  for (auto [index, id] : fixedTutorials) EXPECT_EQ(result.file->find(index, false)->fueLevelID, id) << index;
  for (int index : {1, 2}) {
    const LevelDescription& level = *result.file->find(index, false);
    EXPECT_EQ(level.numMovesAllowed, 0) << index;
    // A hard limit of -1 means no limit, so any win on these two levels earns the hat.
    EXPECT_EQ(level.numHardMovesAllowed, -1) << index;
    EXPECT_EQ(level.maxTileSize, 2) << index;
    EXPECT_FALSE(level.doShowUndoButton) << index;
    EXPECT_EQ(level.layout->cols(), 6) << index;
    EXPECT_EQ(level.layout->rows(), 6) << index;
  }
  EXPECT_EQ(result.file->find(1, false)->tileColors, 2);
  EXPECT_EQ(result.file->find(3, false)->numMovesAllowed, 25);
  EXPECT_EQ(result.file->find(3, false)->goals.mamaMatches, 5);
  int undoTutorials = 0;
  for (int index = 3; index <= GameProperties::NUM_LEVELS; ++index) {
    const LevelDescription& level = *result.file->find(index, false);
    // The lower levels are pinned by the map above; from 7 on only ids 4 and 5 may appear, or -1
    // for no tutorial.
    if (index > 6) {
      EXPECT_THAT(level.fueLevelID, testing::AnyOf(-1, 4, 5)) << index;
    }
    undoTutorials += level.fueLevelID == 4;
    if (level.fueLevelID == 5) {
      // The Mama-match tutorial is led and ended by its script: no limit, bigger tiles.
      EXPECT_EQ(level.numMovesAllowed, 0) << index;
      EXPECT_EQ(level.maxTileSize, 3) << index;
      EXPECT_GE(level.layout->cols(), 5) << index;
      EXPECT_GE(level.layout->rows(), 7) << index;
      continue;
    }
    // A hard limit of 0 would put the hat out of reach, and one above the move limit would make it
    // no harder than a plain win.
    EXPECT_GT(level.numHardMovesAllowed, 0) << index;
    EXPECT_LE(level.numHardMovesAllowed, level.numMovesAllowed) << index;
  }
  EXPECT_EQ(undoTutorials, 1);
  EXPECT_EQ(result.file->find(9, false)->fueLevelID, 5);
  // Starts at 1 to pass over the placeholder.
  for (int index = 1; index < result.file->numLevels(true); ++index)
    EXPECT_GT(result.file->find(index, true)->numHardMovesAllowed, 0) << "bonus " << index;
}

}  // namespace
}  // namespace pelloria
