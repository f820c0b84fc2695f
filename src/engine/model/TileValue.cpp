/*
 * Builds tile values, with the footprint taken from the grid; walls and divisible tiles go through
 * make() with fixed arguments.
 */
#include "engine/model/TileValue.h"

#include <algorithm>

#include "constants/Colors.h"
#include "constants/GameProperties.h"
#include "engine/model/GridGeometry.h"

namespace pelloria {

TileValue TileValue::make(Kind kind, int color, int size, bool isVertical, int generation, bool isMovable,
                          int numToxins, const GridGeometry& grid) {
  TileValue value;
  value.kind = kind;
  value.color = color;
  value.size = size;
  value.isVertical = isVertical;
  // Sand drops the generation passed in, even -1, so it never reaches the cell count below as -1.
  value.generation = color == Colors::SAND ? 0 : generation;
  if (!GameProperties::isClassicScoreSystem) value.generation = FIRST_GENERATION;
  value.isMovable = isMovable;
  value.numToxins = std::max(0, numToxins);
  value.gridWidth = grid.getTileGridWidthFromSize(size, isVertical);
  value.gridHeight = grid.getTileGridHeightFromSize(size, isVertical);
  // Must follow the footprint: a tile 2 wide and 1 high gets generation 2.
  if (value.generation == -1) value.generation = value.gridWidth * value.gridHeight;
  return value;
}

TileValue TileValue::wall(int size, bool isVertical, int strength, const GridGeometry& grid) {
  TileValue value = make(Kind::Wall, Colors::SAND, size, isVertical, 0, false, 0, grid);
  // Outside classic scoring make() has set FIRST_GENERATION, so the wall's 0 is written again.
  value.generation = 0;
  value.strength = strength;
  return value;
}

TileValue TileValue::divisible(int size, bool isVertical, const GridGeometry& grid) {
  return make(Kind::Divisible, Colors::SAND, size, isVertical, 0, true, 0, grid);
}

}  // namespace pelloria
