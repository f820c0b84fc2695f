#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "PlayedBoard.h"

namespace pelloria {

// Plays a board the way a finger and the play screen's clock would: presses a cell's centre,
// moves one cell per step with the interval between the held tile's steps on the board's clock
// (what only animates stands still), releases, then ticks the board (0.03 s) until it is idle.
// Prints the board.
class BoardPlayDriver {
 public:
  static constexpr double TICK = 0.03;
  static constexpr int MAX_SETTLE_TICKS = 100'000;

  // "c,r:RRD" (one-cell steps L, R, U, D from cell c, r; a final "!" releases in the undo
  // area, a final "." keeps the finger down) or "undo".
  struct Drag {
    bool isUndo = false;
    int col = 0;
    int row = 0;
    std::string steps;
    bool releaseInUndoArea = false;
    bool isHeld = false;
  };
  // None, with the reason in `error`, for a text that is not a drag.
  static std::optional<Drag> parseDrag(std::string_view text, std::string& error);

  explicit BoardPlayDriver(std::shared_ptr<PlayedBoard> board) : _board(std::move(board)) {}

  const PlayedBoard& board() const { return *_board; }

  // Releases where the finger is, in the undo area when the drag says so, or at `releaseAt`;
  // a held drag is neither released nor settled.
  void play(const Drag& drag, std::optional<std::pair<double, double>> releaseAt = std::nullopt);
  // Presses, steps and releases without letting the board settle.
  void touch(const Drag& drag, std::optional<std::pair<double, double>> releaseAt = std::nullopt);
  // The two halves of a touch: the finger down and travelling, then lifted.
  void press(const Drag& drag);
  void release(const Drag& drag, std::optional<std::pair<double, double>> releaseAt = std::nullopt);
  // Ticks until idle; the seconds of board clock it took.
  double settle();
  // Ticks for that long, idle or not.
  void run(double seconds);

  // One line per row, one token per cell (see docs/game-model.md), then the counts.
  std::string text() const;
  nlohmann::json json() const;

 private:
  std::shared_ptr<PlayedBoard> _board;
  double _fingerX = 0;  // where the last press left the finger
  double _fingerY = 0;
};

}  // namespace pelloria
