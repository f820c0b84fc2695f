#pragma once

#include <functional>

#include "engine/model/BoardEvents.h"

namespace pelloria {

class BoardClock;
class BoardModel;
class GridGeometry;

// New tiles for the empty cells: each empty playable cell, column by column and top to bottom,
// takes a movable one-cell tile of the generation the cell waits with, and the next check waits
// until it has grown in. The tiles grow in one after another; after a Mama match the cells it
// emptied wait longer, and after a won level every tile waits the same.
//
// A Mama match's toxins come back on the new tiles that follow it: an eighth of them, rounded
// up, on each until none are left.
class BoardRefill {
 public:
  static constexpr double DELAY_PER_TILE = 0.08;
  static constexpr double MAMA_MATCH_DELAY = 0.8;
  static constexpr double POST_GAME_DELAY = 0.4;
  static constexpr int NUM_NEW_TILES_PER_TOXIN_SHARE = 8;

  struct Pace {
    bool isAfterMamaMatch = false;  // the last check made one
    bool isPostGame = false;
    double growTime = 0;  // a new tile's grow-in, after its delay
  };
  using ColorAt = std::function<int(int col, int row)>;
  using Added = std::function<void(const TileAddedEvent&)>;

  void shareToxins(int total);
  void setToxinShare(int remaining, int perNewTile);
  int toxinsRemaining() const { return _toxinsRemaining; }
  int toxinsPerNewTile() const { return _toxinsPerNewTile; }

  // Fills the empty playable cells into the model and pushes the clock's next check back. The
  // colour of each tile is asked for just before it is added and `added` told just after, so
  // whatever either draws comes in the order of the cells.
  void fill(BoardModel& model, const GridGeometry& grid, BoardClock& clock, const Pace& pace, const ColorAt& colorAt,
            const Added& added);

 private:
  int takeToxins();

  int _toxinsRemaining = 0;
  int _toxinsPerNewTile = 0;
};

}  // namespace pelloria
