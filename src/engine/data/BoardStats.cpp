#include "engine/data/BoardStats.h"

#include <algorithm>
#include <string_view>

#include "constants/Colors.h"
#include "engine/objects/GlassSpace.h"
#include "engine/objects/Tile.h"

// Reads the objects through their inline getters and virtual kind only, so this library needs
// none of theirs at link time.
namespace pelloria {
namespace {

template <class Slots>
void countIn(Slots& slots, int index) {
  if (index >= 0 && index < static_cast<int>(slots.size())) ++slots[index];
}

}  // namespace

void BoardStats::resetAllValues() {
  _numTilesOfColor.fill(0);
  _numTilesOfSize.fill(0);
  _numVerticalTiles = _numHorizontalTiles = 0;
  _lowestTileValue = _highestTileValue = 0;
  _numGlass = _numToxins = _numImmovableTiles = _numWalls = 0;
}

void BoardStats::updateBoardStats(const std::vector<std::shared_ptr<GlassSpace>>& glassSpaces,
                                  const std::vector<std::shared_ptr<Tile>>& tiles) {
  resetAllValues();
  for (const auto& glass : glassSpaces) _numGlass += glass->numGlassLeft();
  bool isFirstColored = true;
  for (const auto& tile : tiles) {
    countIn(_numTilesOfColor, tile->myColor());
    if (tile->getType() == std::string_view(Tile::DESTRUCTIBLE)) ++_numWalls;
    if (tile->myColor() == Colors::SAND) continue;
    countColoredTile(*tile, isFirstColored);
    isFirstColored = false;
  }
}

// The lowest value starts from the first coloured tile, not from the score.
void BoardStats::countColoredTile(const Tile& tile, bool isFirst) {
  countIn(_numTilesOfSize, tile.size());
  _numToxins += tile.numToxins();
  const double value = tile.generation();
  _lowestTileValue = isFirst ? value : std::min(_lowestTileValue, value);
  _highestTileValue = std::max(_highestTileValue, value);
  if (!tile.isMovable()) ++_numImmovableTiles;
  if (tile.gridWidth() != tile.gridHeight()) ++(tile.isVertical() ? _numVerticalTiles : _numHorizontalTiles);
}

}  // namespace pelloria
