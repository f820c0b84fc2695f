#pragma once

#include <string>
#include <vector>

#include "LevelSurvey.h"

namespace pelloria {

class LevelFile;

// One player's survey as a table: one row per level with its zone, board, elements, goals,
// limits, the win rate the player must reach, its win rate and median moves of a win at each
// limit, and the moves of every seed ("-" for a game it did not win).
class LevelReport {
 public:
  // The strong player wins every limited level this often: a limit never stops a careful player.
  static constexpr double STRONG_BAR = 0.95;
  static constexpr double HAT_LOW = 0.2;
  static constexpr double HAT_HIGH = 0.6;
  // The share of seeds the person wins within the limit: high where the game is learnt, falling
  // through the zones; a bonus level is a treat.
  static double personTarget(int zone, bool isBonus);

  struct Row {
    std::string name;  // "12" or "bonus 3"
    bool isBonus = false;
    int level = 0;
    int zone = 0;
    int cols = 0;
    int rows = 0;
    std::string elements;
    std::string goals;
    int limit = 0;  // 0 or less: none
    int hatLimit = 0;
    bool isScripted = false;
    double target = 0;  // the win rate the player must reach within the limit
    double winRate = 0;
    double hatWinRate = 0;
    double medianMoves = 0;
    double hatMedianMoves = 0;
    std::string movesBySeed;

    bool hasHat() const { return limit > 0; }
  };

  LevelReport(const LevelFile& file, const std::vector<LevelSurvey::Level>& levels, LevelBot::Player player);

  const std::vector<Row>& rows() const { return _rows; }
  // Levels below the bars: a win rate under the target within the limit (a broken level wins
  // nothing) and, for the strong player, a hat outside 20 to 60 %.
  std::vector<std::string> shortfalls() const;

  std::string csv() const;

 private:
  LevelBot::Player _player;
  std::vector<Row> _rows;
};

}  // namespace pelloria
