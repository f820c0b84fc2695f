#pragma once

namespace pelloria {

// The pace of the cascade after a move, on the board's own clock that the play screen's ticks
// feed: the clear countdown, and the check countdown, which stands still while a clear is
// pending. A countdown at -1 is not running; the board is idle when neither runs. Apart from
// them runs the held tile's wait before its next step towards the finger, which never makes the
// board busy.
class BoardClock {
 public:
  static constexpr double NOT_RUNNING = -1;

  enum class Due { Nothing, Clear, Check };

  // Lowers the running countdown by the elapsed seconds; one that reaches 0 stops and is due.
  // One tick never both clears and checks.
  Due tick(double elapsedSeconds);
  // Lowers the wait for the held tile's next step; true when it ran out in this tick.
  bool tickDragStep(double elapsedSeconds);
  void stop() { _timeUntilClear = _timeUntilCheck = _timeUntilDragStep = NOT_RUNNING; }
  // A countdown is only ever pushed later, never brought forward.
  void clearNoSoonerThan(double seconds);
  void checkNoSoonerThan(double seconds);
  void dragStepIn(double seconds) { _timeUntilDragStep = seconds; }
  void cancelDragStep() { _timeUntilDragStep = NOT_RUNNING; }

  bool isIdle() const { return _timeUntilClear == NOT_RUNNING && _timeUntilCheck == NOT_RUNNING; }
  double timeUntilClearMatchedTiles() const { return _timeUntilClear; }
  double timeUntilCheckForMatches() const { return _timeUntilCheck; }

 private:
  static bool runDown(double& countdown, double elapsedSeconds);

  double _timeUntilClear = NOT_RUNNING;
  double _timeUntilCheck = NOT_RUNNING;
  double _timeUntilDragStep = NOT_RUNNING;
};

}  // namespace pelloria
