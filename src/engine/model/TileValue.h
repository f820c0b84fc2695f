#pragma once

namespace pelloria {

// What a tile is, apart from where it lies and how it looks: the rules and the board's counts
// read it, the tile on screen draws from it.
struct TileValue {
  enum class Kind { Regular, Wall, Divisible };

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
};

}  // namespace pelloria
