/*
 * Turns the display clock into fixed logic steps: onFrameTick lets runSteps catch up, then renders
 * once whether or not a step ran.
 */
#include "core/app/ApplicationMainLoop.h"

#include <algorithm>
#include <cmath>

#include "core/game/IGame.h"

namespace pelloria {

void ApplicationMainLoop::onFrameTick(double now, IGame& game) {
  // Without this the paused time would count as backlog once the game resumes.
  if (game.isPaused()) _nextGameTick = now;
  if (_params.useSimpleGameLoop()) {
    game.updateLogic(_params.dtForSimpleGameLoopMode());
    game.render(1);
    return;
  }
  runSteps(now, game);
  const double skipTime = _params.skipTime();
  game.render((now + skipTime - _nextGameTick) / skipTime);
}

void ApplicationMainLoop::runSteps(double now, IGame& game) {
  const double skipTime = _params.skipTime();
  const double elapsed = now - _nextGameTick;
  const double steps = std::min(std::floor(elapsed / skipTime), static_cast<double>(_params.maxFrameSkip()));
  if (elapsed <= 0 || steps <= 0) return;
  for (int i = 0; i < static_cast<int>(steps); ++i) {
    game.updateLogic(skipTime);
    _nextGameTick += skipTime;
  }
  // With steps of 33, a cap of 5, a tick time of 100 and now 400, five steps reach 265; 298 is
  // still behind, so the tick time jumps to 400.
  if (_nextGameTick + skipTime < now) _nextGameTick = now;  // drop the backlog
}

}  // namespace pelloria
