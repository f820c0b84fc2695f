#pragma once

#include "PlayedBoard.h"

namespace pelloria::platform {
class TweenEngine;
}

namespace pelloria {

class Board;

// The board on screen played through its own touch, undo and clock calls, with the tween clock
// of its objects; the counts it keeps in its data manager.
class BoardOnScreen : public PlayedBoard {
 public:
  BoardOnScreen(Board& board, platform::TweenEngine& tweens) : _board(board), _tweens(tweens) {}

  const GridGeometry& grid() const override;
  const BoardModel& model() const override;
  const BoardStats& stats() const override;
  int movesMade() const override;
  int mamaMatchesMade() const override;
  std::string_view lastRefusal() const override;
  bool isUndoAvailable() const override;
  bool isIdle() const override;

  void press(double x, double y) override;
  void move(double x, double y) override;
  void release(double x, double y) override;
  void undo() override;
  void wait(double seconds) override;
  void tick(double seconds) override;

 private:
  Board& _board;
  platform::TweenEngine& _tweens;
};

}  // namespace pelloria
