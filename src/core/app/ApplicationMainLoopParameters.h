#pragma once

namespace pelloria {

// The main loop's settings: logic steps per second (a step of 1000 / ticks ms, the fraction cut
// off: 33 for 30), the most steps in one display frame, and the simple loop (one fixed step per
// frame) with its step length.
class ApplicationMainLoopParameters {
 public:
  // Throws std::invalid_argument for ticks per second outside 1 to 1000, which would make the
  // step zero and the loop divide by it.
  explicit ApplicationMainLoopParameters(int ticksPerSecond = 30, int maxFrameSkip = 5, bool useSimpleGameLoop = false,
                                         double dtForSimpleGameLoopMode = 16);

  int ticksPerSecond() const { return _ticksPerSecond; }
  int skipTime() const { return _skipTime; }
  int maxFrameSkip() const { return _maxFrameSkip; }
  bool useSimpleGameLoop() const { return _useSimpleGameLoop; }
  double dtForSimpleGameLoopMode() const { return _dtForSimpleGameLoopMode; }

 private:
  int _ticksPerSecond;
  int _skipTime;
  int _maxFrameSkip;
  bool _useSimpleGameLoop;
  double _dtForSimpleGameLoopMode;
};

}  // namespace pelloria
