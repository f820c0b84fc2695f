#pragma once

#include <vector>

#include "engine/model/TileValue.h"

namespace pelloria {

// What a real match check found, one merge at a time in the order of the check: its tiles, in
// the order they were queued, each with the point it slides to in the board layer, and the tile
// they make. A Mama match makes no tile: its `made` is the tile too big to stay.
struct MergeEvent {
  struct Part {
    int id = 0;
    double mergeX = 0;
    double mergeY = 0;
  };
  std::vector<Part> parts;
  int col = 0;  // the made tile's top-left cell
  int row = 0;
  TileValue made;          // colour, size, orientation, summed generation, lock, toxins left
  bool isStacked = false;  // made from tiles one above the other
  bool isMamaMatch = false;
};

// A pair a preview check found while a tile is held: its first tile and whether the pair lies
// along a column, for the bar at the seam.
struct PairShownEvent {
  int firstId = 0;
  bool alongColumn = false;
};

// One hit a clear deals around a cleared tile: to the glass on one of its cells, or to a wall or
// a divisible tile touching one of its sides.
struct DamageEvent {
  enum class Target { Glass, Wall, Divisible };
  Target target = Target::Glass;
  int col = 0;  // the cell hit
  int row = 0;
  int id = 0;  // the wall or divisible tile hit; 0 for glass
  int strengthLeft = 0;  // of the glass or the wall; a divisible tile has none
  bool isBroken = false;  // the glass or the tile is gone
};

}  // namespace pelloria
