/*
 * Checks the counts that BoardStats takes over a board's tiles and glass. The tests fill two lists
 * with real objects, call recount() to pass them on, and read the results through static getters.
 * The results do not follow the lists by themselves, so a test has to recount after each edit.
 */
#include "engine/data/BoardStats.h"

#include "engine/objects/BoardObjectsFixture.h"
// After the fixture, whose gmock include must come first.
#include "constants/GameProperties.h"
#include "engine/objects/DestructibleTile.h"
#include "engine/objects/DivisibleTile.h"
#include "engine/objects/GlassSpace.h"
#include "engine/objects/Tile.h"

namespace pelloria {
namespace {

using Slots = std::array<int, BoardStats::NUM_SLOTS>;

class BoardStatsTest : public test::BoardObjectsFixture {
 protected:
  // The scoring flag and the counts are static and would leak into the next test, so both go back
  // to their start values here.
  void TearDown() override {
    GameProperties::isClassicScoreSystem = false;
    BoardStats::resetAllValues();
    BoardObjectsFixture::TearDown();
  }

  // Puts every tile at column 0, row 0: the counts come from the list, so the overlap does not
  // matter.
  void tile(int color, int size, bool isVertical = false, bool isMovable = true, int toxins = 0, int generation = 1) {
    auto made = Tile::create(services());
    made->initialize(0, 0, color, size, isVertical, false, generation, isMovable, toxins);
    tiles.push_back(made);
  }
  void wall(int size, bool isVertical) {
    auto made = DestructibleTile::create(services());
    made->initializeAsDestructibleTile(0, 0, size, isVertical, 3);
    tiles.push_back(made);
  }
  void divisible(int size) {
    auto made = DivisibleTile::create(services());
    made->initializeAsDivisibleTile(0, 0, size, false);
    tiles.push_back(made);
  }
  void glass(int strength) {
    auto made = GlassSpace::create(services());
    made->initialize(0, 0, strength);
    glassSpaces.push_back(made);
  }
  void recount() { BoardStats::updateBoardStats(glassSpaces, tiles); }

  std::vector<std::shared_ptr<Tile>> tiles;
  std::vector<std::shared_ptr<GlassSpace>> glassSpaces;
};

TEST_F(BoardStatsTest, SandWallsAndDivisibleTilesCountOnlyAsColourZero) {
  tile(0, 1);
  // Upright, locked and with 2 toxins, to show that none of these counts for colour 0.
  tile(0, 2, true, false, 2);
  wall(1, false);
  wall(2, true);
  divisible(2);
  recount();
  EXPECT_EQ(BoardStats::numTilesOfColor(), (Slots{5, 0, 0, 0, 0, 0}));
  EXPECT_EQ(BoardStats::numTilesOfSize(), (Slots{}));
  EXPECT_EQ(BoardStats::numVerticalTiles(), 0);
  EXPECT_EQ(BoardStats::numHorizontalTiles(), 0);
  EXPECT_EQ(BoardStats::numToxins(), 0);
  EXPECT_EQ(BoardStats::numImmovableTiles(), 0);
  EXPECT_EQ(BoardStats::numWalls(), 2);
  EXPECT_EQ(BoardStats::lowestTileValue(), 0);
  EXPECT_EQ(BoardStats::highestTileValue(), 0);
}

TEST_F(BoardStatsTest, ColouredTilesCountBySizeShapeToxinsAndLock) {
  tile(1, 2, true);             // upright
  tile(2, 2, false);            // flat
  tile(3, 1, true);             // square, upright or not
  tile(1, 3, false, false, 2);  // locked, with toxins
  tile(2, 4, true, true, 1);
  glass(2);
  glass(1);
  recount();
  EXPECT_EQ(BoardStats::numTilesOfColor(), (Slots{0, 2, 2, 1, 0, 0}));
  EXPECT_EQ(BoardStats::numTilesOfSize(), (Slots{0, 1, 2, 1, 1, 0}));
  // Sizes 2 and 4 are oblong while 1 and 3 are square, so the first and last tiles count as
  // upright and only the second as flat.
  EXPECT_EQ(BoardStats::numVerticalTiles(), 2);
  EXPECT_EQ(BoardStats::numHorizontalTiles(), 1);
  EXPECT_EQ(BoardStats::numToxins(), 3);
  EXPECT_EQ(BoardStats::numImmovableTiles(), 1);
  // Strengths add up, 2 + 1, rather than panes being counted.
  EXPECT_EQ(BoardStats::numGlass(), 3);
  EXPECT_EQ(BoardStats::numWalls(), 0);
  EXPECT_EQ(BoardStats::lowestTileValue(), 1) << "every tile's generation is 1 without classic scoring";
  EXPECT_EQ(BoardStats::highestTileValue(), 1);

  // A recount starts from zero; otherwise the old sums would survive the emptied lists.
  tiles.clear();
  glassSpaces.clear();
  recount();
  EXPECT_EQ(BoardStats::numTilesOfSize(), (Slots{}));
  EXPECT_EQ(BoardStats::numGlass(), 0);
}

TEST_F(BoardStatsTest, TheLowestValueStartsFromTheFirstColouredTileNotFromTheScore) {
  GameProperties::isClassicScoreSystem = true;
  // If the minimum started from this 0, it would stay 0; starting from the first coloured tile it
  // goes from 5 to 3.
  dataManager->setScore(0);
  tile(0, 1, false, true, 0, 0);  // sand carries no value
  tile(1, 1, false, true, 0, 5);
  tile(2, 1, false, true, 0, 3);
  tile(3, 1, false, true, 0, 7);
  recount();
  EXPECT_EQ(BoardStats::lowestTileValue(), 3);
  EXPECT_EQ(BoardStats::highestTileValue(), 7);
}

TEST_F(BoardStatsTest, ColoursAndSizesOutsideTheTablesCountNowhere) {
  tile(7, 1);
  tile(1, 9);
  recount();
  // A value outside the table drops only its own count: the colour 7 tile still counts as size 1,
  // and the size 9 tile still counts as colour 1.
  EXPECT_EQ(BoardStats::numTilesOfColor(), (Slots{0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(BoardStats::numTilesOfSize(), (Slots{0, 1, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace pelloria
