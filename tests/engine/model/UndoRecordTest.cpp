/*
 * Records a small board, plays a move over it and checks that restore brings the board back. The
 * tiles are rebuilt rather than revived: they return in the recorded order with their colour,
 * width and strength, but under new ids. The record also hands back the two toxin counts given to
 * take.
 */
#include "engine/model/UndoRecord.h"

#include <gtest/gtest.h>

#include "engine/model/BoardModel.h"
#include "engine/model/GridGeometry.h"

namespace pelloria {
namespace {

TEST(UndoRecordTest, RestoringBuildsTheRecordedTilesInTheirOrderAndTheGlassAgain) {
  GridGeometry grid;
  grid.setGridSize(3, 2);
  BoardModel model;
  model.reset(3, 2);
  std::vector<int> replaced;
  const auto put = [&](int col, int row, TileValue::Kind kind, int color, int size, int strength = 0) {
    TileValue value = TileValue::make(kind, color, size, false, 1, true, 0, grid);
    value.strength = strength;
    return model.put(col, row, value, replaced);
  };
  const int pair = put(0, 0, TileValue::Kind::Regular, 2, 2);  // (0, 0) and (1, 0)
  const int wall = put(2, 0, TileValue::Kind::Wall, 0, 1, 2);
  const int below = put(0, 1, TileValue::Kind::Regular, 3, 1);
  model.setGlass(2, 1, 2);
  UndoRecord record;
  record.take(model, 6, 2);

  // A move: the pair goes and two tiles take its cells, the wall is hit, the glass broken.
  model.remove(pair);
  put(0, 0, TileValue::Kind::Regular, 1, 1);
  put(1, 0, TileValue::Kind::Regular, 1, 1);
  model.setStrength(wall, 1);
  model.setGlass(2, 1, 0);
  record.restore(model);

  // The move left four tiles: two new ones, the wall and the one below. Three shows that restore
  // also removes what the move added.
  ASSERT_EQ(model.tiles().size(), 3u);
  const auto& tiles = model.tiles();
  EXPECT_EQ(tiles[0].value.color, 2);
  EXPECT_EQ(tiles[0].value.gridWidth, 2);
  EXPECT_EQ(tiles[1].value.kind, TileValue::Kind::Wall);
  EXPECT_EQ(tiles[1].value.strength, 2);
  EXPECT_EQ(std::pair(tiles[2].col, tiles[2].row), std::pair(0, 1));
  for (const auto& placed : tiles) {
    // The tile below was the last one put before the record was taken, so ids held from that time
    // no longer name a tile after restoring.
    EXPECT_GT(placed.value.id, below) << "new ids";
    for (int x = 0; x < placed.value.gridWidth; ++x)
      EXPECT_EQ(model.tileAt(placed.col + x, placed.row), placed.value.id);
  }
  EXPECT_EQ(model.tileAt(2, 1), BoardModel::NO_TILE);
  EXPECT_EQ(model.cell(2, 1)->glass, 2);
  EXPECT_EQ(record.toxinsRemaining(), 6);
  EXPECT_EQ(record.toxinsPerNewTile(), 2);
}

}  // namespace
}  // namespace pelloria
