#include "engine/model/TileDrag.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "constants/MoveFailTypes.h"

namespace pelloria {
namespace {

TileValue tile(int width, int height, bool isMovable = true) {
  return {.color = 1, .size = width * height, .isMovable = isMovable, .gridWidth = width, .gridHeight = height};
}

// Every cell's tile id, row by row: what a step must leave alone when it is refused.
std::vector<int> cellsOf(const BoardModel& model) {
  std::vector<int> ids;
  for (int row = 0; row < model.rows(); ++row)
    for (int col = 0; col < model.cols(); ++col) ids.push_back(model.tileAt(col, row));
  return ids;
}

class TileDragTest : public ::testing::Test {
 protected:
  int add(int col, int row, const TileValue& value) {
    const int id = model.add(col, row, value);
    model.cover(id);
    return id;
  }
  void expectAt(int id, int col, int row) {
    EXPECT_EQ(model.tile(id)->col, col) << "tile " << id;
    EXPECT_EQ(model.tile(id)->row, row) << "tile " << id;
    for (int x = 0; x < model.tile(id)->value.gridWidth; ++x)
      for (int y = 0; y < model.tile(id)->value.gridHeight; ++y) EXPECT_EQ(model.tileAt(col + x, row + y), id);
  }

  BoardModel model;
};

TEST_F(TileDragTest, AStepTradesPlacesAndListsTheMovesInTheirOrder) {
  model.reset(4, 2);
  const int held = add(0, 0, tile(2, 1));
  const int left = add(0, 1, tile(1, 1));
  const int right = add(1, 1, tile(1, 1));
  const TileDrag::Result step = TileDrag(model).step(held, 0, 1);
  ASSERT_TRUE(step.isMade());
  ASSERT_EQ(step.moved.size(), 3u);
  EXPECT_EQ(step.moved[0].id, held);
  EXPECT_EQ(step.moved[1].id, left);
  EXPECT_EQ(step.moved[2].id, right);
  expectAt(held, 0, 1);
  expectAt(left, 0, 0);
  expectAt(right, 1, 0);
  // Onto empty cells the held tile moves alone; a flat tile trades with one as wide by its width.
  const int flat = add(2, 0, tile(2, 1));
  ASSERT_TRUE(TileDrag(model).step(flat, 0, 1).isMade());
  expectAt(flat, 2, 1);
  const TileDrag::Result across = TileDrag(model).step(held, 1, 0);
  ASSERT_TRUE(across.isMade());
  expectAt(held, 2, 1);
  expectAt(flat, 0, 1);
}

TEST_F(TileDragTest, ARefusalNamesItsReasonAndTheTileToBlameAndLeavesTheModelAsItWas) {
  struct Case {
    const char* name;
    int dx, dy;
    const char* refusal;
    int blamed;  // 0 the held tile, 1 the other
  };
  // The held tile at (0, 1) of a 4 x 3 board, the other given per case.
  struct Other {
    int col, row, width, height;
    bool isMovable;
  };
  const std::vector<std::pair<Case, Other>> cases = {
      {{"a bigger tile in the way", 1, 0, MoveFailTypes::TOO_SMALL, 1}, {1, 1, 2, 1, true}},
      {{"a bigger tile below", 0, 1, MoveFailTypes::TOO_SMALL, 1}, {0, 2, 2, 1, true}},
      {{"a wall", 1, 0, MoveFailTypes::IMMOVABLE_TILE, 1}, {1, 1, 1, 1, false}},
      {{"off the grid", -1, 0, MoveFailTypes::NOT_IN_BOARD, 0}, {3, 0, 1, 1, true}},
      {{"an unplayable cell", 0, -1, MoveFailTypes::NOT_IN_BOARD, 0}, {3, 0, 1, 1, true}},
  };
  for (const auto& [c, o] : cases) {
    SCOPED_TRACE(c.name);
    model.clear();
    model.reset(4, 3);
    model.setPlayable(0, 0, false);
    const int held = add(0, 1, tile(1, 1));
    const int other = add(o.col, o.row, tile(o.width, o.height, o.isMovable));
    const std::vector<int> before = cellsOf(model);
    const TileDrag::Result step = TileDrag(model).step(held, c.dx, c.dy);
    EXPECT_EQ(std::string(step.refusal ? step.refusal : ""), c.refusal);
    EXPECT_EQ(step.blamed, c.blamed == 0 ? held : other);
    EXPECT_EQ(cellsOf(model), before);
    expectAt(held, 0, 1);
    expectAt(other, o.col, o.row);
  }
}

TEST_F(TileDragTest, TradesThatWouldTouchMoreThanTwiceTheHeldCellsAreRefused) {
  // A flat tile onto a flat one shifted by a cell would reach three columns.
  model.reset(4, 2);
  const int held = add(0, 0, tile(2, 1));
  const int shifted = add(1, 1, tile(2, 1));
  const TileDrag::Result step = TileDrag(model).step(held, 0, 1);
  EXPECT_EQ(std::string(step.refusal ? step.refusal : ""), MoveFailTypes::TOO_MANY_TILES);
  EXPECT_FALSE(step.moved.empty());  // the held tile had moved before the displaced one overflowed
  expectAt(held, 0, 0);
  expectAt(shifted, 1, 1);
}

}  // namespace
}  // namespace pelloria
