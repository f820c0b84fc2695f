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
  value.generation = color == Colors::SAND ? 0 : generation;
  if (!GameProperties::isClassicScoreSystem) value.generation = 1;
  value.isMovable = isMovable;
  value.numToxins = std::max(0, numToxins);
  value.gridWidth = grid.getTileGridWidthFromSize(size, isVertical);
  value.gridHeight = grid.getTileGridHeightFromSize(size, isVertical);
  if (value.generation == -1) value.generation = value.gridWidth * value.gridHeight;
  return value;
}

}  // namespace pelloria
