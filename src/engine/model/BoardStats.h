#pragma once

#include <array>

#include "engine/model/TileValue.h"

namespace pelloria {

// Counts over one board (tiles by colour and size, upright and flat tiles, glass, toxins,
// immovable tiles, walls, lowest and highest tile value) for the goals, the tutorial and the
// level summary. Its board recounts at fixed moments; in between the values go stale.
class BoardStats {
 public:
  static constexpr int NUM_SLOTS = 6;

  // Slot 0 counts every sand tile, wall and divisible tile.
  const std::array<int, NUM_SLOTS>& numTilesOfColor() const { return _numTilesOfColor; }
  // Coloured tiles only, as are the counts below but glass and walls.
  const std::array<int, NUM_SLOTS>& numTilesOfSize() const { return _numTilesOfSize; }
  int numVerticalTiles() const { return _numVerticalTiles; }
  int numHorizontalTiles() const { return _numHorizontalTiles; }
  // The smallest generation on the board; 0 while no coloured tile is there.
  double lowestTileValue() const { return _lowestTileValue; }
  double highestTileValue() const { return _highestTileValue; }
  // Remaining strengths summed: a strength-2 glass counts 2.
  int numGlass() const { return _numGlass; }
  int numToxins() const { return _numToxins; }
  int numImmovableTiles() const { return _numImmovableTiles; }
  int numWalls() const { return _numWalls; }

  // A recount is a reset, then every glass and every tile in the board's order.
  void resetAllValues() { *this = BoardStats(); }
  void countGlass(int strengthLeft) { _numGlass += strengthLeft; }
  void countTile(const TileValue& tile);

 private:
  void countColoredTile(const TileValue& tile);

  std::array<int, NUM_SLOTS> _numTilesOfColor{};
  std::array<int, NUM_SLOTS> _numTilesOfSize{};
  int _numVerticalTiles = 0;
  int _numHorizontalTiles = 0;
  double _lowestTileValue = 0;
  double _highestTileValue = 0;
  bool _hasColoredTile = false;
  int _numGlass = 0;
  int _numToxins = 0;
  int _numImmovableTiles = 0;
  int _numWalls = 0;
};

}  // namespace pelloria
