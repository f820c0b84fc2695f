/*
 * Turns two inputs into the shared grid record: the match size fills the footprint tables, and the
 * column count fixes the cell size, from which the grid's position follows.
 */
#include "engine/data/GridProperties.h"

#include <algorithm>

namespace pelloria {

void GridProperties::setMatchSize(int m) {
  _matchSize = m;
  // For m = 3 the widths are 0, 1, 3, 3, 9, 9 and the heights 0, 1, 1, 3, 3, 9, so from size 1 up
  // each size covers m times the cells of the one before.
  _tileGridWidth = {0, 1, m, m, m * m, m * m};
  _tileGridHeight = {0, 1, 1, m, m, m * m};
}

void GridProperties::setTileDiameter(double value) {
  _tileDiameter = value;
  _tileRoundRectRadius = value * TILE_ROUND_RECT_RADIUS_SCALE;
}

bool GridProperties::setGridSize(int columns, int gridRows) {
  if (columns < 1 || gridRows < 1) return false;
  cols = columns;
  rows = gridRows;
  // The cast keeps cells at whole units: 6 columns give (480 - 72) / 6 = 68. Columns, rows and
  // diameter must be set before the position, which is worked out from all three.
  setTileDiameter(std::min(static_cast<int>((DESIGN_WIDTH - 2 * MIN_HORIZONTAL_GAP) / cols), 9999));
  gridX = (DESIGN_WIDTH - gridWidth()) * 0.5;
  gridY = DESIGN_HEIGHT - BOTTOM_GAP - gridHeight();
  return true;
}

int GridProperties::tableEntry(const std::array<int, NUM_TILE_SIZES>& table, int size) {
  return size >= 0 && size < NUM_TILE_SIZES ? table[size] : 0;
}

int GridProperties::getTileGridWidthFromSize(int size, bool isVertical) {
  return tableEntry(isVertical ? _tileGridHeight : _tileGridWidth, size);
}

int GridProperties::getTileGridHeightFromSize(int size, bool isVertical) {
  return tableEntry(isVertical ? _tileGridWidth : _tileGridHeight, size);
}

void GridProperties::reset() {
  gridX = 0;
  gridY = 0;
  cols = 6;
  rows = 7;
  maxTileSize = 3;
  totalTileColors = 3;
  setMatchSize(2);
  _tileDiameter = 50;
  _tileRoundRectRadius = 0;
}

}  // namespace pelloria
