#pragma once

#include "PlayedBoard.h"

namespace pelloria {

class BoardGame;

// A board's game on the model alone, played through its own touch, undo and clock calls.
class GameOnModel : public PlayedBoard {
 public:
  GameOnModel(BoardGame& game, const GridGeometry& grid) : _game(game), _grid(grid) {}

  const GridGeometry& grid() const override { return _grid; }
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
  // The game has only its clock: a rest and a tick are the same.
  void wait(double seconds) override;
  void tick(double seconds) override;

 private:
  BoardGame& _game;
  const GridGeometry& _grid;
};

}  // namespace pelloria
