#pragma once

#include <array>
#include <memory>
#include <vector>

namespace pelloria {

class GlassSpace;
class Tile;

// Counts over the whole board (tiles by colour and size, upright and flat tiles, glass, toxins,
// immovable tiles, walls, lowest and highest tile value) for the goals, the tutorial and the
// level summary. The board recounts at fixed moments; in between the values go stale.
class BoardStats {
 public:
  static constexpr int NUM_SLOTS = 6;

  // Slot 0 counts every sand tile, wall and divisible tile.
  static const std::array<int, NUM_SLOTS>& numTilesOfColor() { return _numTilesOfColor; }
  // Coloured tiles only, as are the counts below but glass and walls.
  static const std::array<int, NUM_SLOTS>& numTilesOfSize() { return _numTilesOfSize; }
  static int numVerticalTiles() { return _numVerticalTiles; }
  static int numHorizontalTiles() { return _numHorizontalTiles; }
  // The smallest generation on the board; 0 while no coloured tile is there.
  static double lowestTileValue() { return _lowestTileValue; }
  static double highestTileValue() { return _highestTileValue; }
  // Remaining strengths summed: a strength-2 glass counts 2.
  static int numGlass() { return _numGlass; }
  static int numToxins() { return _numToxins; }
  static int numImmovableTiles() { return _numImmovableTiles; }
  static int numWalls() { return _numWalls; }

  static void resetAllValues();
  static void updateBoardStats(const std::vector<std::shared_ptr<GlassSpace>>& glassSpaces,
                               const std::vector<std::shared_ptr<Tile>>& tiles);

 private:
  static void countColoredTile(const Tile& tile, bool isFirst);

  inline static std::array<int, NUM_SLOTS> _numTilesOfColor{};
  inline static std::array<int, NUM_SLOTS> _numTilesOfSize{};
  inline static int _numVerticalTiles = 0;
  inline static int _numHorizontalTiles = 0;
  inline static double _lowestTileValue = 0;
  inline static double _highestTileValue = 0;
  inline static int _numGlass = 0;
  inline static int _numToxins = 0;
  inline static int _numImmovableTiles = 0;
  inline static int _numWalls = 0;
};

}  // namespace pelloria
