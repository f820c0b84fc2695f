#pragma once

namespace pelloria {

// The running level and what is left on its board, sent with the board's achievement events.
struct LevelAndBoardParams {
  int zoneNum = 0;  // zone index + 1
  int levelNum = 0;
  bool isHardMode = false;
  bool isBonus = false;
  bool didWinLevel = false;
  int movesRemaining = 0;
  int wallsRemaining = 0;
  int glassRemaining = 0;
  int toxinsRemaining = 0;
  int immovablesRemaining = 0;
};

}  // namespace pelloria
