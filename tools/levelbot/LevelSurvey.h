#pragma once

#include <functional>
#include <string>
#include <vector>

#include "LevelBot.h"

namespace pelloria {

class LevelFile;

// Plays every level of a file on seeds 1 to N, spread over worker threads of this process: each
// game builds its own world on the one file, and the worlds share nothing that changes.
class LevelSurvey {
 public:
  static constexpr int LOST = -1;
  static constexpr int SCRIPTED = -2;  // a level that only its tutorial's script ends
  static constexpr int BROKEN = -3;    // the level could not be built

  struct Options {
    int seeds = 20;
    int jobs = 1;
    int moveCap = 0;  // 0: each level's own move limit
    LevelBot::Player player = LevelBot::Player::Strong;
    std::function<bool(bool isBonus, int index)> only = {};  // which levels to play; all when empty
  };

  struct Level {
    bool isBonus = false;
    int index = 0;
    std::vector<int> moves;  // per seed: the moves of the win, or one of the marks above
  };

  // Regular levels 1 to 150, then the bonus levels, as far as `only` takes them.
  static std::vector<Level> run(const LevelFile& file, const Options& options);
};

}  // namespace pelloria
