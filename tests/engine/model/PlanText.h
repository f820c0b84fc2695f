#pragma once

#include <string>
#include <vector>

#include "engine/model/LevelPlan.h"

namespace pelloria {

// One row per text line: '#' an unplayable cell, '.' a cell left to the fill, a digit a tile of
// that colour, 'r' a tile of a drawn colour, 'w' a wall of strength 2, 'd' a divisible tile, '='
// a flat two-cell tile of a drawn colour.
inline LevelPlan planOf(const std::vector<std::string>& lines) {
  LevelPlan plan{.cols = static_cast<int>(lines[0].size()), .rows = static_cast<int>(lines.size())};
  for (int col = 0; col < plan.cols; ++col) {
    for (int row = 0; row < plan.rows; ++row) {
      const char c = lines[row][col];
      LevelPlan::Cell& cell = plan.cells.emplace_back();
      cell.isPlayable = c != '#';
      if (c == '#' || c == '.') continue;
      LevelPlan::LaidTile laid;
      if (c == 'w') laid = {.kind = TileValue::Kind::Wall, .isMovable = false, .wallStrength = 2};
      else if (c == 'd') laid = {.kind = TileValue::Kind::Divisible};
      else if (c == '=') laid = {.size = 2};
      else if (c != 'r') laid = {.colorRule = LevelPlan::ColorRule::Fixed, .color = c - '0'};
      cell.laid = laid;
    }
  }
  return plan;
}

}  // namespace pelloria
