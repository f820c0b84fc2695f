#pragma once

#include <string>
#include <vector>

#include "LevelSurvey.h"

namespace pelloria {

class LevelFile;

// The survey as a table: one row per level with its zone, board, elements, goals, limits, the
// bot's win rate and median moves of a win at each limit, and the moves of every seed ("-" for
// a game the bot did not win).
class LevelReport {
 public:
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
    double winRate = 0;
    double hatWinRate = 0;
    double medianMoves = 0;
    double hatMedianMoves = 0;
    std::string movesBySeed;

    bool hasHat() const { return limit > 0; }
  };

  LevelReport(const LevelFile& file, const std::vector<LevelSurvey::Level>& levels);

  const std::vector<Row>& rows() const { return _rows; }
  // Levels below the bars: a regular limit under 80 %, a hat outside 20 to 60 %, a broken level.
  std::vector<std::string> shortfalls() const;

  std::string csv() const;
  std::string markdown(int seeds, const std::string& plotName) const;

 private:
  std::vector<Row> _rows;
};

}  // namespace pelloria
