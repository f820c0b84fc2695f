#pragma once

#include <string>

namespace pelloria {

struct LevelDescription;

// Refuses a level whose values would make the builder index outside the game's tables: tile
// images exist for colours 0 to 3 and sizes 1 to 4, tutorials for ids 1 to 6, and every tile
// must lie on playable cells of the grid.
class LevelValidator {
 public:
  static constexpr int MIN_MATCH_SIZE = 2;  // a match size of 1 would match every tile forever
  static constexpr int MAX_MATCH_SIZE = 4;  // larger sizes make tiles wider than any board
  static constexpr int MAX_TILE_COLOR = 3;
  static constexpr int MAX_TILE_SIZE = 4;
  static constexpr int MAX_TUTORIAL_ID = 6;
  // A cell narrower than 30 of the board's 408 design units can be neither seen nor touched, and
  // every cell costs the build: 13 columns, and the 21 rows of such cells that the 634 units
  // above the bottom gap hold.
  static constexpr int MIN_CELL = 30;
  static constexpr int MAX_COLUMNS = 408 / MIN_CELL;
  static constexpr int MAX_ROWS = 634 / MIN_CELL;

  // The reason the level is refused, or "" when it can be built.
  static std::string refusal(const LevelDescription& level);
};

}  // namespace pelloria
