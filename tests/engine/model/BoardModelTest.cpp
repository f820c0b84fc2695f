/*
 * Checks the bookkeeping between the list of placed tiles and the grid of cells that name them.
 * The two are updated in separate steps: a tile can be added or moved while cells still name
 * another tile, and cover(), uncover() or coverAll() bring the cells into line. The tests run
 * through those in-between states, along with the lifetime of ids, the limits of the grid and the
 * generation a cell holds for its next tile.
 */
#include "engine/model/BoardModel.h"

#include <gtest/gtest.h>

#include <vector>

namespace pelloria {
namespace {

TileValue tile(int width, int height, int color = 1) {
  // Only the footprint matters to these tests; the size is simply its cell count, not a size
  // looked up from a grid.
  return {.color = color, .size = width * height, .isMovable = true, .gridWidth = width, .gridHeight = height};
}

// Columns of `cols` x `rows` cells, "#" marking the unplayable ones, listed as col,row.
BoardModel cells(int cols, int rows, const std::vector<std::pair<int, int>>& unplayable = {}) {
  BoardModel model;
  model.reset(cols, rows);
  for (const auto& [col, row] : unplayable) model.setPlayable(col, row, false);
  return model;
}

int added(BoardModel& model, int col, int row, const TileValue& value) {
  const int id = model.add(col, row, value);
  model.cover(id);
  return id;
}

TEST(BoardModelTest, ATileCoversItsCellsAndOnlyTheCellsNamingItAreEmptiedWhenItGoes) {
  BoardModel model = cells(3, 2);
  const int wide = added(model, 0, 0, tile(2, 1));
  EXPECT_EQ(model.tileAt(0, 0), wide);
  EXPECT_EQ(model.tileAt(1, 0), wide);
  EXPECT_EQ(model.tileAt(2, 0), BoardModel::NO_TILE);
  // A step lays another tile over (1, 0) before the wide one moves off: it keeps that cell.
  const int small = model.add(1, 0, tile(1, 1));
  model.cover(small);
  // Uncovering compares names first: (0, 0) still names the wide tile and is emptied, while (1, 0)
  // names the small one and is left alone.
  model.uncover(wide);
  EXPECT_EQ(model.tileAt(0, 0), BoardModel::NO_TILE);
  EXPECT_EQ(model.tileAt(1, 0), small);
  model.remove(wide);
  EXPECT_EQ(model.tile(wide), nullptr);
  EXPECT_EQ(model.tileAt(1, 0), small);
  // Places off the grid, here column -1 and row 2 of a board two rows high, answer as an empty
  // cell does.
  EXPECT_EQ(model.tileAt(-1, 0), BoardModel::NO_TILE);
  EXPECT_EQ(model.tileAt(0, 2), BoardModel::NO_TILE);
}

TEST(BoardModelTest, IdsStayWithTheirTilesWhileOthersLeaveAndAreNeverGivenAgain) {
  BoardModel model = cells(4, 1);
  std::vector<int> ids;
  for (int col = 0; col < 4; ++col) ids.push_back(added(model, col, 0, tile(1, 1, col)));
  // Removing from the front shifts the later tiles within the list, so an id must be looked up and
  // can't be used as an index.
  model.remove(ids[1]);
  model.remove(ids[0]);
  ASSERT_EQ(model.tiles().size(), 2u);
  EXPECT_EQ(model.tiles()[0].value.id, ids[2]);  // the order of addition
  EXPECT_EQ(model.tile(ids[3])->value.color, 3);
  EXPECT_EQ(model.tile(ids[3])->col, 3);
  const int next = added(model, 0, 0, tile(1, 1));
  EXPECT_GT(next, ids[3]);
  model.clear();
  model.reset(1, 1);
  // Clearing and resetting the board doesn't restart the ids; otherwise an id kept from the old
  // board could name a tile of the new one.
  EXPECT_GT(added(model, 0, 0, tile(1, 1)), next);
  EXPECT_EQ(model.tile(next), nullptr);
}

TEST(BoardModelTest, ATileFitsOnlyOnPlayableCellsInsideTheGrid) {
  const BoardModel model = cells(3, 3, {{2, 2}});
  struct Case {
    int col, row, width, height;
    bool fits;
  };
  // From (1, 1) a 2 x 2 tile reaches the unplayable (2, 2); from (2, 0) a width of 2 runs into
  // column 3, off the grid. A width of 0 covers no cell and is refused too.
  for (const Case& c : {Case{0, 0, 2, 2, true}, Case{1, 1, 2, 2, false}, Case{2, 0, 2, 1, false},
                        Case{-1, 0, 1, 1, false}, Case{0, 0, 0, 1, false}, Case{2, 1, 1, 1, true}})
    EXPECT_EQ(model.fits(c.col, c.row, tile(c.width, c.height)), c.fits) << c.col << "," << c.row;
}

TEST(BoardModelTest, ACoveredCellForgetsItsWaitingGenerationAndAnEmptiedOneKeepsIt) {
  BoardModel model = cells(2, 1);
  EXPECT_EQ(model.cell(0, 0)->nextGeneration, -1);
  const int id = added(model, 0, 0, tile(1, 1));
  // Set after the tile is down, because covering a cell resets the value to -1.
  model.setNextGeneration(0, 0, 6);
  model.remove(id);
  EXPECT_EQ(model.cell(0, 0)->nextGeneration, 6);
  added(model, 0, 0, tile(1, 1));
  EXPECT_EQ(model.cell(0, 0)->nextGeneration, -1);
}

TEST(BoardModelTest, CoveringAllAgainFollowsTheTilesPlacesInTheirOrder) {
  BoardModel model = cells(3, 1);
  const int first = added(model, 0, 0, tile(1, 1));
  const int second = added(model, 1, 0, tile(1, 1));
  // A refused step: both stand where they were moved, the cells still name the old places.
  model.place(first, 1, 0);
  model.place(second, 2, 0);
  // Drops the old names as well as writing the new ones: (0, 0) ends up empty, (1, 0) names the
  // first tile and (2, 0) the second.
  model.coverAll();
  EXPECT_EQ(model.tileAt(0, 0), BoardModel::NO_TILE);
  EXPECT_EQ(model.tileAt(1, 0), first);
  EXPECT_EQ(model.tileAt(2, 0), second);
  model.place(second, 1, 0);  // two on one cell: the later tile names it
  model.coverAll();
  EXPECT_EQ(model.tileAt(1, 0), second);
}

}  // namespace
}  // namespace pelloria
