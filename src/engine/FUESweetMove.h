#pragma once

#include <optional>
#include <vector>

namespace pelloria {

// One scripted drag of a tutorial level, as the board reads it.
struct FUESweetMove {
  struct Cell {
    int col = 0;
    int row = 0;
  };

  Cell tileLoc;                              // the tile to drag
  std::optional<Cell> otherTileLoc;          // a partner tile to call out
  std::optional<std::vector<Cell>> path;     // steps in cells, as (dx, dy)
  std::optional<Cell> futureTileLoc;         // top-left cell of the tile the drag must make
  std::optional<Cell> futureTileGridSize;    // its size in cells
  bool doShowPathWhenDraggingTile = false;
};

}  // namespace pelloria
