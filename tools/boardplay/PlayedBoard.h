#pragma once

#include <string_view>

namespace pelloria {

class BoardModel;
class BoardStats;
class GridGeometry;

// What the board driver plays on: a finger, the undo button and the clock, and what it reads
// back (the cells, the counts). The board on screen and the game on the model alone both are.
class PlayedBoard {
 public:
  virtual ~PlayedBoard() = default;

  virtual const GridGeometry& grid() const = 0;
  virtual const BoardModel& model() const = 0;
  virtual const BoardStats& stats() const = 0;
  virtual int movesMade() const = 0;
  virtual int mamaMatchesMade() const = 0;
  // Why the last step tried was refused; "" when it was made.
  virtual std::string_view lastRefusal() const = 0;
  virtual bool isUndoAvailable() const = 0;
  // Nothing cascades or waits on the board's clock.
  virtual bool isIdle() const = 0;

  virtual void press(double x, double y) = 0;
  virtual void move(double x, double y) = 0;
  virtual void release(double x, double y) = 0;
  virtual void undo() = 0;
  // The board's clock runs while the finger rests between steps; what only animates stands still.
  virtual void wait(double seconds) = 0;
  // One tick of the play screen's clock: the board and all that it animates.
  virtual void tick(double seconds) = 0;
};

}  // namespace pelloria
