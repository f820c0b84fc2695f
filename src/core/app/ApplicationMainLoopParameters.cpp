/*
 * Checks the loop settings once, on construction, so that the loop can divide by the step length.
 */
#include "core/app/ApplicationMainLoopParameters.h"

#include <stdexcept>
#include <string>

namespace pelloria {

ApplicationMainLoopParameters::ApplicationMainLoopParameters(int ticksPerSecond, int maxFrameSkip,
                                                             bool useSimpleGameLoop, double dtForSimpleGameLoopMode)
    : _ticksPerSecond(ticksPerSecond),
      _skipTime(ticksPerSecond > 0 ? 1000 / ticksPerSecond : 0),
      _maxFrameSkip(maxFrameSkip),
      _useSimpleGameLoop(useSimpleGameLoop),
      _dtForSimpleGameLoopMode(dtForSimpleGameLoopMode) {
  // One test covers both ends: below 1 the conditional gives 0, above 1000 the integer division
  // does (1000 / 1001).
  if (_skipTime <= 0)
    throw std::invalid_argument("ticksPerSecond must be 1 to 1000, not " + std::to_string(ticksPerSecond));
}

}  // namespace pelloria
