/*
 * Sums one tile at a time into running counts, so a total is right only when each tile is passed
 * once after a reset.
 */
#include "engine/model/BoardStats.h"

#include <algorithm>

#include "constants/Colors.h"

namespace pelloria {
namespace {

template <class Slots>
void countIn(Slots& slots, int index) {
  // A colour or size without a slot is left out of the array, though the tile's other counts go
  // on.
  if (index >= 0 && index < static_cast<int>(slots.size())) ++slots[index];
}

}  // namespace

void BoardStats::countTile(const TileValue& tile) {
  countIn(_numTilesOfColor, tile.color);
  if (tile.kind == TileValue::Kind::Wall) ++_numWalls;
  if (tile.color != Colors::SAND) countColoredTile(tile);
}

// The lowest value starts from the first coloured tile, not from the score.
void BoardStats::countColoredTile(const TileValue& tile) {
  countIn(_numTilesOfSize, tile.size);
  _numToxins += tile.numToxins;
  const double value = tile.generation;
  _lowestTileValue = _hasColoredTile ? std::min(_lowestTileValue, value) : value;
  _highestTileValue = std::max(_highestTileValue, value);
  _hasColoredTile = true;
  if (!tile.isMovable) ++_numImmovableTiles;
  // Square tiles, such as one-cell ones, count as neither upright nor flat.
  if (tile.gridWidth != tile.gridHeight) ++(tile.isVertical ? _numVerticalTiles : _numHorizontalTiles);
}

}  // namespace pelloria
