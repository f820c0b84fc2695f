#pragma once

#include <span>
#include <variant>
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
  bool whileBuilding = false;  // found as the level is laid, and cleared at once
};

// A real check's tiles wait to clear, in the order queued.
struct MatchesQueuedEvent {
  std::span<const int> ids;
  double clearsIn = 0;     // seconds; the level's build clears them at once
  int mergesThisMove = 0;  // found since the move began, these included
  bool whileBuilding = false;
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

// A matched tile left the board, after the hits it dealt.
struct TileClearedEvent {
  int id = 0;
  int col = 0;
  int row = 0;
  TileValue value;
  bool whileBuilding = false;
};

// A tile came onto the board: one the level lays at its start, one a merge made, a piece of a
// broken divisible tile, a refill, or a lesson's tile, there at once or growing in.
struct TileAddedEvent {
  enum class Source { Level, Made, Piece, Refill, Placed, Appearing };
  Source source = Source::Made;
  int id = 0;  // 0: refused, as it would lie off the playable cells
  int col = 0;
  int row = 0;
  TileValue value;
  double delay = 0;  // before a refill or an appearing tile grows in, in seconds
  std::vector<int> replaced;  // the tiles that lay on its cells and left
  bool whileBuilding = false;  // as the level is laid
};

// What clearing the matched tiles did, in order: each tile's hits and its leaving, then the
// tiles added in their place.
using ClearEvent = std::variant<DamageEvent, TileClearedEvent, TileAddedEvent>;

}  // namespace pelloria
