#pragma once

#include <vector>

#include "engine/model/BoardModel.h"
#include "engine/model/GridGeometry.h"

namespace pelloria {

constexpr double PLAY_TICK = 0.03;  // the play screen's

// A grid of COLS x ROWS cells where every pair is a Mama match (largest size 1).
inline GridGeometry mamaGrid(int cols, int rows) {
  GridGeometry grid;
  grid.setGridSize(cols, rows);
  grid.setMaxTileSize(1);
  return grid;
}

// A board of one-cell tiles, COLS x ROWS, laid from colours by column, top row first; each tile
// carries the toxins `toxinsOf(colour)` gives.
template <int COLS, int ROWS, class ToxinsOf>
void laySmallTiles(BoardModel& model, const GridGeometry& grid, const int (&colors)[COLS][ROWS], ToxinsOf toxinsOf) {
  model.reset(COLS, ROWS);
  std::vector<int> replaced;
  for (int col = 0; col < COLS; ++col)
    for (int row = 0; row < ROWS; ++row) {
      const int color = colors[col][row];
      model.put(col, row, TileValue::make(TileValue::Kind::Regular, color, 1, false, 1, true, toxinsOf(color), grid),
                replaced);
    }
}

}  // namespace pelloria
