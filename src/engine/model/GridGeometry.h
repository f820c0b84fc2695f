#pragma once

#include <array>

namespace pelloria {

// One board's grid: its size in cells, match size, largest tile size and colours, the cell size
// in design units, where the grid stands in the 480 x 762 design space, and the tables that give
// a tile's footprint in cells from its size. The level builder sets it at the level's start; the
// board hands it to everything drawn on or around it.
class GridGeometry {
 public:
  static constexpr int TILE_GAP = 2;
  static constexpr int MIN_HORIZONTAL_GAP = 36;
  static constexpr int BOTTOM_GAP = 128;
  static constexpr int NUM_TILE_SIZES = 6;  // sizes 0 to 5; no tile has size 0
  // The design space the grid is placed in (the screen's own, which the engine checks).
  static constexpr double DESIGN_WIDTH = 480;
  static constexpr double DESIGN_HEIGHT = 762;

  double gridX() const { return _gridX; }
  double gridY() const { return _gridY; }
  int cols() const { return _cols; }
  int rows() const { return _rows; }
  int maxTileSize() const { return _maxTileSize; }
  void setMaxTileSize(int value) { _maxTileSize = value; }
  int totalTileColors() const { return _totalTileColors; }
  void setTotalTileColors(int value) { _totalTileColors = value; }

  int matchSize() const { return _matchSize; }
  // Rebuilds both shape tables for m equal tiles in a line.
  void setMatchSize(int m);
  double tileDiameter() const { return _tileDiameter; }
  void setTileDiameter(double value);
  double tileRoundRectRadius() const { return _tileRoundRectRadius; }

  // The cell size from the columns (the widest grid that keeps the side gaps), the grid centred
  // and its bottom edge BOTTOM_GAP above the design space's; the top may leave the screen. A
  // grid without columns or rows has no geometry: it is refused and the last one kept.
  bool setGridSize(int columns, int gridRows);
  // Where the grid stands, for pictures that draw it elsewhere.
  void setOrigin(double x, double y);

  // A touch coordinate made safe: NaN and infinities count as far outside the grid, and nothing
  // past the reach kept can overflow a cell.
  static double saneCoordinate(double value);
  // The column or row under a design-space point: -1 before the grid, cols() or rows() after it.
  int colAt(double x) const;
  int rowAt(double y) const;

  // Sizes outside 0..5 have no footprint (0).
  int getTileGridWidthFromSize(int size, bool isVertical) const;
  int getTileGridHeightFromSize(int size, bool isVertical) const;
  const std::array<int, NUM_TILE_SIZES>& tileGridWidth() const { return _tileGridWidth; }
  const std::array<int, NUM_TILE_SIZES>& tileGridHeight() const { return _tileGridHeight; }

  int gridWidth() const { return static_cast<int>(_cols * _tileDiameter); }
  int gridHeight() const { return static_cast<int>(_rows * _tileDiameter); }
  double gameScale() const { return _tileDiameter / 66; }
  double toxinDiameter() const { return _tileDiameter * 0.28; }

 private:
  static constexpr double TILE_ROUND_RECT_RADIUS_SCALE = 0.6;
  static constexpr double FAR_OUTSIDE = 1e6;  // design units: every touch coordinate is clamped to this

  static int tableEntry(const std::array<int, NUM_TILE_SIZES>& table, int size);

  double _gridX = 0;
  double _gridY = 0;
  int _cols = 6;
  int _rows = 7;
  int _maxTileSize = 3;
  int _totalTileColors = 3;
  int _matchSize = 2;
  std::array<int, NUM_TILE_SIZES> _tileGridWidth = {0, 1, 2, 2, 4, 4};
  std::array<int, NUM_TILE_SIZES> _tileGridHeight = {0, 1, 1, 2, 2, 4};
  double _tileDiameter = 50;
  double _tileRoundRectRadius = 0;
};

}  // namespace pelloria
