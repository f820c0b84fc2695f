#pragma once

namespace pelloria {

class GridGeometry;

// What a tile is, apart from where it lies and how it looks: the rules and the board's counts
// read it, the tile on screen draws from it.
struct TileValue {
  enum class Kind { Regular, Wall, Divisible };
  static constexpr int FIRST_GENERATION = 1;  // every tile but sand's, outside classic scoring

  Kind kind = Kind::Regular;
  int color = 0;  // 0 sand (never matches), 1 to 3 the matchable colours
  int size = 1;   // 1 to 5
  bool isVertical = false;
  bool isMovable = false;
  int generation = 0;
  int numToxins = 0;
  int strength = 0;  // a wall's hits left
  int gridWidth = 1;  // cells covered across and down, from the size and the orientation
  int gridHeight = 1;
  int id = 0;  // the tile's name on its board, unique for the board's life; 0 off a board

  // A tile as the rules make it, its footprint from the grid. Sand has generation 0; outside
  // classic scoring every other tile has 1; a generation of -1 stands for the cells it covers.
  static TileValue make(Kind kind, int color, int size, bool isVertical, int generation, bool isMovable,
                        int numToxins, const GridGeometry& grid);
  // A wall: locked sand of the strength given.
  static TileValue wall(int size, bool isVertical, int strength, const GridGeometry& grid);
  // A divisible tile: movable sand.
  static TileValue divisible(int size, bool isVertical, const GridGeometry& grid);
};

// A tile value and the top-left cell it goes to.
struct PlacedValue {
  int col = 0;
  int row = 0;
  TileValue value;
};

}  // namespace pelloria
