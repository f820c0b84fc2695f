/*
 * Drives the shared frame loop from a microsecond counter instead of a real clock. advance,
 * runFrames and the inherited run() all go through stepFrame, which works out the next frame's
 * moment from the frame count and has runFrameAt move the counter there before the phases run.
 */
#include "platform/runtime/HeadlessRuntime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace pelloria::platform {

namespace {

// Zero, a negative rate and NaN all fail the comparison and become 60, so nextFrameUs never
// divides by zero.
double validRate(double framesPerSecond) { return framesPerSecond > 0 ? framesPerSecond : 60; }

}  // namespace

HeadlessRuntime::HeadlessRuntime() : HeadlessRuntime(Options{}) {}

HeadlessRuntime::HeadlessRuntime(Options options)
    : RuntimeBase(options.stage, options.limits, std::move(options.applicationDirectory)),
      _framesPerSecond(validRate(options.framesPerSecond)),
      _awaitsTransfers(options.awaitsTransfers),
      _startEpochMs(std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count()),
      _wallClock(std::move(options.wallClock)) {}

void HeadlessRuntime::advance(double ms) {
  // A negative ms counts as zero. At 60 frames per second advance(16) from the start runs nothing,
  // as the first frame falls at 16667 us.
  const std::int64_t targetUs = _nowUs + std::llround(std::max(0.0, ms) * 1000.0);
  while (nextFrameUs() <= targetUs) stepFrame();
  // The leftover past the last frame is kept, so small advances add up.
  _nowUs = targetUs;
}

void HeadlessRuntime::runFrames(int count) {
  for (int i = 0; i < count; ++i) stepFrame();
}

std::int64_t HeadlessRuntime::nextFrameUs() const {
  // From the frame's index rather than summed intervals, so 60 frames make exactly one second.
  return std::llround(static_cast<double>(frameCount() + 1) * 1e6 / _framesPerSecond);
}

void HeadlessRuntime::stepFrame() { runFrameAt(nextFrameUs()); }

std::int64_t HeadlessRuntime::wallClockMs() const {
  return _wallClock ? _wallClock() : _startEpochMs + static_cast<std::int64_t>(now());
}

}  // namespace pelloria::platform
