/*
 * Derives the board's measures from a few settings and turns design-space points back into cells.
 * The cell size comes first: grid width, height and origin are computed from it, so setGridSize
 * sets it before placing the grid. The tile footprints hang on the match size alone and are looked
 * up by tile size.
 */
#include "engine/model/GridGeometry.h"

#include <algorithm>
#include <cmath>

namespace pelloria {
namespace {

// Rounds down rather than towards zero, so a point just before the grid gives -1 and not cell 0.
// The clamp comes before the cast because a double beyond int's range has no defined conversion.
int cellAt(double offset, double cellSize, int count) {
  const double cell = std::floor(offset / cellSize);
  return static_cast<int>(std::clamp(cell, -1.0, static_cast<double>(count)));
}

}  // namespace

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
  // Six columns give (480 - 72) / 6 = 68 and a left edge of 36; seven give 58.28, cut to 58, and a
  // left edge of 37.
  setTileDiameter(std::min(static_cast<int>((DESIGN_WIDTH - 2 * MIN_HORIZONTAL_GAP) / _cols), 9999));
  _gridX = (DESIGN_WIDTH - gridWidth()) * 0.5;
  _gridY = DESIGN_HEIGHT - BOTTOM_GAP - gridHeight();
  return true;
}

void GridGeometry::setOrigin(double x, double y) {
  _gridX = x;
  _gridY = y;
}

double GridGeometry::saneCoordinate(double value) {
  // Tested first, since clamp's comparisons are all false for NaN and would let it through.
  if (std::isnan(value)) return -FAR_OUTSIDE;
  return std::clamp(value, -FAR_OUTSIDE, FAR_OUTSIDE);
}

int GridGeometry::colAt(double x) const { return cellAt(saneCoordinate(x) - _gridX, _tileDiameter, _cols); }

int GridGeometry::rowAt(double y) const { return cellAt(saneCoordinate(y) - _gridY, _tileDiameter, _rows); }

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
