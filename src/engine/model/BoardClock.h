#pragma once

namespace pelloria {

// The pace of the cascade after a move, on the board's own clock that the play screen's ticks
// feed: the clear countdown, and the check countdown, which stands still while a clear is
// pending. A countdown at -1 is not running; the board is idle when neither runs.
class BoardClock {
 public:
  static constexpr double NOT_RUNNING = -1;

  enum class Due { Nothing, Clear, Check };

  // Lowers the running countdown by the elapsed seconds; one that reaches 0 stops and is due.
  // One tick never both clears and checks.
  Due tick(double elapsedSeconds);
  void stop() { _timeUntilClear = _timeUntilCheck = NOT_RUNNING; }
  // A countdown is only ever pushed later, never brought forward.
  void clearNoSoonerThan(double seconds);
  void checkNoSoonerThan(double seconds);

  bool isIdle() const { return _timeUntilClear == NOT_RUNNING && _timeUntilCheck == NOT_RUNNING; }
  double timeUntilClearMatchedTiles() const { return _timeUntilClear; }
  double timeUntilCheckForMatches() const { return _timeUntilCheck; }

 private:
  static bool runDown(double& countdown, double elapsedSeconds);

  double _timeUntilClear = NOT_RUNNING;
  double _timeUntilCheck = NOT_RUNNING;
};

}  // namespace pelloria
