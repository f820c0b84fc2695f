#pragma once

namespace pelloria {

// The running level's board. For now only the numbers the board's objects read.
class Board {
 public:
  // Scales the board tweens that follow the board's pace (grow-in, merge slide, refill stages,
  // release spring): 0 while a level is built and during an undo, so tiles stand in place at
  // once, 1 otherwise.
  inline static double TTDS = 1;
  // Matched tiles slide together in this time; a merged tile waits as long before it grows in.
  static constexpr double TIME_BETWEEN_CLEAR_MATCHED_TILES = 0.2;
};

}  // namespace pelloria
