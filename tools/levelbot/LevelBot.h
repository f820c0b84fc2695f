#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ModelWorld.h"

namespace pelloria {

// Plays one level the way a player would: it looks at the board, tries every straight drag of
// every movable tile through the game's own touch path (released outside the grid, so a try
// counts nothing) and plays one of them for real. It reads only what the screen shows, so the
// refills stay unknown until they land. Two players choose differently:
// - the strong player scores what each drag would line up, with a look one swap ahead, a pull
//   that brings twins to what the goals want broken and a plan that makes and brings a locked
//   tile's twin, and plays the best that does not lead back to a board it has had, picking among
//   equally good ones by its own seeded whim;
// - the person takes a merge or Mama match it sees one drag away (it sees each such drag with
//   the chance NOTICE), else drags a tile toward a tile it could merge with, but now and then
//   (IDLE) makes a pointless drag instead; it looks no further ahead.
// The rules and the choices never depend on the move limit, so one game answers for every limit:
// it plays until the goals are met or `moveCap` moves are made. The same seed plays the same game.
class LevelBot {
 public:
  static constexpr int LONGEST_DRAG = 3;  // cells

  enum class Player { Strong, Person };
  // The person's strength, fixed so that every measurement meets the same person; the reasons
  // for the values are in docs/levels-design.md.
  struct Person {
    static constexpr double NOTICE = 0.6;  // the share of merge-making drags it sees
    static constexpr double IDLE = 0.15;   // the share of its moves without a merge that go nowhere
  };
  // "strong" or "person"; none for any other name.
  static std::optional<Player> playerNamed(std::string_view name);

  struct Game {
    std::string error;     // the level could not be built
    bool isScripted = false;  // a tutorial level that only its script can end
    bool won = false;
    int movesUsed = 0;
    std::string goalsLeft;  // "" when none, else "mama 2, glass 5"
  };

  struct Options {
    ModelWorld::Options world;  // the level file, the level, mode and seed
    int moveCap = 0;  // 0: the level's own limit for the mode, or 200 where it has none
    Player player = Player::Strong;
  };

  static Game play(const Options& options);

  static constexpr int UNLIMITED_CAP = 200;
};

}  // namespace pelloria
