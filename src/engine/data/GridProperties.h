#pragma once

#include <array>

#include "constants/ScreenProperties.h"

namespace pelloria {

// The running level's grid: its size in cells, match size, largest tile size and colours, the
// cell size in design units, where the grid stands in the 480 x 762 design space, and the tables
// that give a tile's footprint in cells from its size. The level builder writes it at every
// level start; one board exists at a time, so one record serves everybody.
class GridProperties {
 public:
  static constexpr int TILE_GAP = 2;
  static constexpr int MIN_HORIZONTAL_GAP = 36;
  static constexpr int BOTTOM_GAP = 128;
  static constexpr int NUM_TILE_SIZES = 6;  // sizes 0 to 5; no tile has size 0

  inline static double gridX = 0;
  inline static double gridY = 0;
  inline static int cols = 6;
  inline static int rows = 7;
  inline static int maxTileSize = 3;
  inline static int totalTileColors = 3;

  static int matchSize() { return _matchSize; }
  // Rebuilds both shape tables for m equal tiles in a line.
  static void setMatchSize(int m);
  static double tileDiameter() { return _tileDiameter; }
  static void setTileDiameter(double value);
  static double tileRoundRectRadius() { return _tileRoundRectRadius; }

  // The cell size from the columns (the widest grid that keeps the side gaps), the grid centred
  // and its bottom edge BOTTOM_GAP above the design space's; the top may leave the screen. A
  // grid without columns or rows has no geometry: it is refused and the last one kept.
  static bool setGridSize(int columns, int gridRows);

  // Sizes outside 0..5 have no footprint (0).
  static int getTileGridWidthFromSize(int size, bool isVertical);
  static int getTileGridHeightFromSize(int size, bool isVertical);
  static const std::array<int, NUM_TILE_SIZES>& tileGridWidth() { return _tileGridWidth; }
  static const std::array<int, NUM_TILE_SIZES>& tileGridHeight() { return _tileGridHeight; }

  static int gridWidth() { return static_cast<int>(cols * _tileDiameter); }
  static int gridHeight() { return static_cast<int>(rows * _tileDiameter); }
  static double gameScale() { return _tileDiameter / 66; }
  static double toxinDiameter() { return _tileDiameter * 0.28; }

  // Back to the start values, as before the first level (tests).
  static void reset();

 private:
  static constexpr double TILE_ROUND_RECT_RADIUS_SCALE = 0.6;
  static constexpr double DESIGN_WIDTH = ScreenProperties::ORIGINAL_DIMENSIONS.x;
  static constexpr double DESIGN_HEIGHT = ScreenProperties::ORIGINAL_DIMENSIONS.y;

  static int tableEntry(const std::array<int, NUM_TILE_SIZES>& table, int size);

  inline static int _matchSize = 2;
  inline static std::array<int, NUM_TILE_SIZES> _tileGridWidth = {0, 1, 2, 2, 4, 4};
  inline static std::array<int, NUM_TILE_SIZES> _tileGridHeight = {0, 1, 1, 2, 2, 4};
  inline static double _tileDiameter = 50;
  inline static double _tileRoundRectRadius = 0;
};

}  // namespace pelloria
