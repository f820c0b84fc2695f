#pragma once

#include <string>

#include "BoardPlayWorld.h"

namespace pelloria {

// Plays one level the way a player would: it looks at the board, tries every straight drag of
// every movable tile through the board's own touch path (released outside the grid, so a try
// counts nothing), scores what each would line up, and plays the best for real, picking among
// equally good ones by its own seeded whim. It reads only what the screen shows, so the refills
// stay unknown until they land. The rules and its choices never depend on the move limit, so one
// game answers for every limit: it plays until the goals are met or `moveCap` moves are made.
class LevelBot {
 public:
  static constexpr int LONGEST_DRAG = 3;  // cells

  struct Game {
    std::string error;     // the level could not be built
    bool isScripted = false;  // a tutorial level that only its script can end
    bool won = false;
    int movesUsed = 0;
    std::string goalsLeft;  // "" when none, else "mama 2, glass 5"
  };

  struct Options {
    BoardPlayWorld::Options world;  // the level, mode and seed
    int moveCap = 0;  // 0: the level's own limit for the mode, or 200 where it has none
  };

  static Game play(const Options& options);

  static constexpr int UNLIMITED_CAP = 200;
};

}  // namespace pelloria
