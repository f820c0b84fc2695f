#include "engine/model/GridGeometry.h"

#include <algorithm>

namespace pelloria {

void GridGeometry::setMatchSize(int m) {
  _matchSize = m;
  _tileGridWidth = {0, 1, m, m, m * m, m * m};
  _tileGridHeight = {0, 1, 1, m, m, m * m};
}

void GridGeometry::setTileDiameter(double value) {
  _tileDiameter = value;
  _tileRoundRectRadius = value * TILE_ROUND_RECT_RADIUS_SCALE;
}

bool GridGeometry::setGridSize(int columns, int gridRows) {
  if (columns < 1 || gridRows < 1) return false;
  _cols = columns;
  _rows = gridRows;
  setTileDiameter(std::min(static_cast<int>((DESIGN_WIDTH - 2 * MIN_HORIZONTAL_GAP) / _cols), 9999));
  _gridX = (DESIGN_WIDTH - gridWidth()) * 0.5;
  _gridY = DESIGN_HEIGHT - BOTTOM_GAP - gridHeight();
  return true;
}

void GridGeometry::setOrigin(double x, double y) {
  _gridX = x;
  _gridY = y;
}

int GridGeometry::tableEntry(const std::array<int, NUM_TILE_SIZES>& table, int size) {
  return size >= 0 && size < NUM_TILE_SIZES ? table[size] : 0;
}

int GridGeometry::getTileGridWidthFromSize(int size, bool isVertical) const {
  return tableEntry(isVertical ? _tileGridHeight : _tileGridWidth, size);
}

int GridGeometry::getTileGridHeightFromSize(int size, bool isVertical) const {
  return tableEntry(isVertical ? _tileGridWidth : _tileGridHeight, size);
}

}  // namespace pelloria
