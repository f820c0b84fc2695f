/*
 * Lays small boards by hand and checks which tiles the matcher pairs, what tile a pair would make
 * and which marks the search leaves behind. The fixture shares one model and one grid: add() puts
 * tiles down, then merges() runs a new matcher over both. Results come back in two ways, as
 * returned events and as flags on the tiles and generations in the cells, so the tests read the
 * model after the call. A preview through findPairs() returns pairs but leaves no tile queued.
 */
#include "engine/model/BoardMatcher.h"

#include <gtest/gtest.h>

#include "engine/model/GridGeometry.h"

namespace pelloria {
namespace {

// A 3 x 3 board of empty cells at match size 2 and cells of 50 units.
class BoardMatcherTest : public testing::Test {
 protected:
  BoardMatcherTest() {
    grid.setGridSize(3, 3);
    grid.setTileDiameter(50);
    model.reset(3, 3);
  }

  int add(int col, int row, int color, int size = 1, bool isVertical = false, int toxins = 0, bool isMovable = true) {
    const TileValue value{.color = color, .size = size, .isVertical = isVertical, .isMovable = isMovable,
                          .generation = 1, .numToxins = toxins,
                          .gridWidth = grid.getTileGridWidthFromSize(size, isVertical),
                          .gridHeight = grid.getTileGridHeightFromSize(size, isVertical)};
    // Nothing here checks for overlap or the grid's edge, so a test must choose free cells itself.
    // Covering makes the cells name the new tile.
    const int id = model.add(col, row, value);
    model.cover(id);
    return id;
  }
  std::vector<MergeEvent> merges(std::optional<BoardMatcher::Held> held = std::nullopt) {
    return BoardMatcher(model, grid).findMerges(held);
  }
  bool isQueued(int id) const { return model.tile(id)->isQueuedToClear; }

  BoardModel model;
  GridGeometry grid;
};

TEST_F(BoardMatcherTest, TwoEqualTilesInAColumnMakeAnUprightTileAndAThirdJoinsNoSecondPair) {
  const int top = add(0, 0, 1, 1, false, 2);
  const int below = add(0, 1, 1, 1, false, 0, false);
  // Equal to the top tile and next to it, so it could pair across the row. The column pair has
  // already taken the top tile, and one tile can't serve two pairs.
  const int beside = add(1, 0, 1);
  const auto found = merges();
  ASSERT_EQ(found.size(), 1u);
  const MergeEvent& merge = found[0];
  ASSERT_EQ(merge.parts.size(), 2u);
  EXPECT_EQ(merge.parts[0].id, top);
  EXPECT_EQ(merge.parts[1].id, below);
  EXPECT_EQ(merge.parts[1].mergeX, 0);
  EXPECT_EQ(merge.parts[1].mergeY, 25);  // the run's middle
  EXPECT_EQ(merge.col, 0);
  EXPECT_EQ(merge.row, 0);
  EXPECT_TRUE(merge.isStacked);
  EXPECT_FALSE(merge.isMamaMatch);
  EXPECT_EQ(merge.made.size, 2);
  EXPECT_TRUE(merge.made.isVertical);
  EXPECT_EQ(merge.made.gridWidth, 1);
  EXPECT_EQ(merge.made.gridHeight, 2);
  EXPECT_EQ(merge.made.generation, 2);
  // The parts carry 2 and 0 toxins. Only the top one has any to lose, so 2 - 1 + 0 = 1.
  EXPECT_EQ(merge.made.numToxins, 1);  // each toxic tile loses one
  EXPECT_FALSE(merge.made.isMovable);  // a locked tile locks what it makes
  EXPECT_TRUE(isQueued(top) && isQueued(below));
  EXPECT_FALSE(isQueued(beside));
  EXPECT_TRUE(model.tile(top)->isUsedInMerge && model.tile(below)->isUsedInMerge);
}

TEST_F(BoardMatcherTest, TheHeldTileAndTheTileInItsCellBeforeTheStepGoFirstAndMakeAMovableTile) {
  // This pair is laid first, so finding it second below shows that the held tile's pair jumps
  // ahead, whatever the order of addition.
  add(2, 1, 3);
  add(2, 2, 3);
  const int other = add(0, 0, 2, 1, false, 0, false);
  const int held = add(1, 0, 2);
  // The held tile now stands on (1, 0) and came from (0, 0), where the locked tile is now, as
  // after a swap. Here the lock isn't passed on, unlike in a merge without a held tile.
  const auto found = merges(BoardMatcher::Held{held, 0, 0});
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].parts[0].id, held);
  EXPECT_EQ(found[0].parts[1].id, other);
  EXPECT_FALSE(found[0].isStacked);
  EXPECT_FALSE(found[0].made.isVertical);
  EXPECT_TRUE(found[0].made.isMovable);
  EXPECT_EQ(found[0].parts[0].mergeX, 27);  // half the two columns' span plus both widths
  EXPECT_EQ(found[1].made.color, 3);
}

TEST_F(BoardMatcherTest, SandHeldOrNotNeverMatchesAndWithoutAPairNothingIsQueued) {
  const int held = add(1, 0, 0);
  const int other = add(0, 0, 0);
  add(0, 1, 1);
  add(1, 1, 2);
  EXPECT_TRUE(merges(BoardMatcher::Held{held, 0, 0}).empty());
  EXPECT_FALSE(isQueued(held) || isQueued(other));
}

TEST_F(BoardMatcherTest, AMamaMatchMakesNoTileAndHandsItsGenerationToTheCellsOfEveryQueuedTile) {
  // With size 1 as the largest, a pair of size 1 has nothing bigger to become, which turns it into
  // a Mama match.
  grid.setMaxTileSize(1);
  add(0, 0, 1);
  add(1, 0, 1);
  add(2, 2, 2);
  const auto found = merges();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_TRUE(found[0].isMamaMatch);
  EXPECT_FALSE(found[0].isStacked);
  // Both tiles are of generation 1, so their cells wait with 2. The unmatched tile's cell keeps
  // -1, the mark for no waiting generation.
  EXPECT_EQ(model.cell(0, 0)->nextGeneration, 2);
  EXPECT_EQ(model.cell(1, 0)->nextGeneration, 2);
  EXPECT_EQ(model.cell(2, 2)->nextGeneration, -1);
  EXPECT_FALSE(model.tile(found[0].parts[0].id)->isUsedInMerge);
}

TEST_F(BoardMatcherTest, APreviewNamesEachPairAlongItsLineAndLeavesNothingQueued) {
  const int top = add(0, 0, 1);
  add(0, 1, 1);
  const int left = add(1, 2, 2);
  add(2, 2, 2);
  const auto pairs = BoardMatcher(model, grid).findPairs(std::nullopt);
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0].firstId, top);
  EXPECT_TRUE(pairs[0].alongColumn);
  EXPECT_EQ(pairs[1].firstId, left);
  EXPECT_FALSE(pairs[1].alongColumn);
  for (const auto& placed : model.tiles()) EXPECT_FALSE(placed.isQueuedToClear);
  // A real search after the preview still finds both pairs, so the preview took nothing away from
  // it.
  EXPECT_EQ(merges().size(), 2u);
}

}  // namespace
}  // namespace pelloria
