#pragma once

#include "core/app/ApplicationMainLoopParameters.h"

namespace pelloria {

class IGame;

// The fixed-step loop of the Application: per display frame, the logic steps that are due (a
// step only once the clock is a whole step past the next tick time, at most maxFrameSkip,
// the rest of a backlog dropped), then one render with the fraction of the next step already
// elapsed. Nothing steps while the game is paused.
class ApplicationMainLoop {
 public:
  explicit ApplicationMainLoop(const ApplicationMainLoopParameters& params) : _params(params) {}

  void start(double now) { _nextGameTick = now + _params.skipTime(); }
  void onFrameTick(double now, IGame& game);
  double nextGameTick() const { return _nextGameTick; }

 private:
  void runSteps(double now, IGame& game);

  ApplicationMainLoopParameters _params;
  double _nextGameTick = 0;
};

}  // namespace pelloria
