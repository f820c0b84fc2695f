#pragma once

#include <optional>
#include <vector>

#include "engine/model/GridCell.h"
#include "engine/model/TileValue.h"

namespace pelloria {

// What a level lays on its board at the start, as plain values: its cells, their glass and the
// tiles it asks for. The level maker reads it from the level file; `LevelBuilder` lays it.
struct LevelPlan {
  // How a tile the level lays gets its colour when it is laid.
  enum class ColorRule {
    Fixed,                 // `color`
    Drawn,                 // one draw of the grid's colours
    DrawnAvoidingMatches,  // drawn again while a side neighbour of its top-left cell has its size and colour
  };
  // The tile the layout lays on a cell that is still empty when its turn comes.
  struct LaidTile {
    TileValue::Kind kind = TileValue::Kind::Regular;
    // Walls and divisible tiles take no colour, yet draw one like any other tile, so every
    // later draw keeps its place.
    ColorRule colorRule = ColorRule::DrawnAvoidingMatches;
    int color = 0;
    int size = 1;
    bool isVertical = false;
    bool isMovable = true;
    int wallStrength = 0;
  };
  struct Cell {
    bool isPlayable = true;
    int glass = 0;                  // its strength, 0 for none
    std::optional<LaidTile> laid;   // none: left to the fill
  };
  // A tile the level asks for by name, laid before the layout's.
  struct SpecificTile {
    std::optional<GridCell> cell;  // its top-left; none: a drawn place where it fits
    std::optional<int> color;      // none: drawn avoiding matches
    int size = 1;
    bool isVertical = false;
    bool isDivisible = false;
    bool isMovable = true;
    int generation = 0;
    int numToxins = 0;
  };

  int cols = 0;
  int rows = 0;
  std::vector<Cell> cells;  // column by column
  std::vector<SpecificTile> specificTiles;

  const Cell& at(int col, int row) const { return cells[static_cast<std::size_t>(col) * rows + row]; }
};

}  // namespace pelloria
