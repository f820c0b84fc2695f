#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/RuntimeBase.h"

namespace pelloria::platform {

// The runtime on virtual time, for tests and display-less runs. Time moves only when the owner
// advances it; frames fall on fixed multiples of the frame interval (60 per second by default,
// the first one interval after start), and input posted in between is delivered at the start
// of the next frame, as are the outcomes of background work started before it. Its frames
// always run back to back, whatever setBackToBack says.
class HeadlessRuntime : public RuntimeBase {
 public:
  struct Options {
    StageSize stage{480, 762};
    double framesPerSecond = 60;
    RunLimits limits{};                         // for run(); seconds are virtual
    std::function<std::int64_t()> wallClock{};  // epoch ms; default: real time at start + now()
    std::string applicationDirectory{};         // default: the executable's folder
    // Whether a frame first waits for the HTTP transfers started before it, as it does for
    // background work: a run nobody steers (the game's --headless) then gives the same frames
    // whatever the load. Off for tests that drive the frames, some holding a server's answer.
    bool awaitsTransfers = false;
  };

  HeadlessRuntime();
  explicit HeadlessRuntime(Options options);

  // Moves virtual time on by ms, running every frame that falls within it.
  void advance(double ms);
  void runFrames(int count);

  using RuntimeBase::postActivate;
  using RuntimeBase::postDeactivate;
  using RuntimeBase::postExpose;
  using RuntimeBase::postKeyDown;
  using RuntimeBase::postKeyUp;
  using RuntimeBase::postResize;
  using RuntimeBase::postTouch;

  std::int64_t wallClockMs() const override;
  SDL_Renderer* renderer() const override { return nullptr; }
  const std::vector<std::string>& openedURLs() const { return _openedURLs; }

 protected:
  std::int64_t nowMicros() const override { return _nowUs; }
  void skipClockTo(std::int64_t us) override { _nowUs = std::max(_nowUs, us); }
  void openWebAddress(const std::string& url) override { _openedURLs.push_back(url); }
  void stepFrame() override;
  bool awaitsBackgroundWork() const override { return true; }  // same script, same frames
  bool awaitsTransfers() const override { return _awaitsTransfers; }

 private:
  std::int64_t nextFrameUs() const;

  double _framesPerSecond;
  bool _awaitsTransfers;
  std::int64_t _nowUs = 0;
  std::int64_t _startEpochMs;
  std::function<std::int64_t()> _wallClock;
  std::vector<std::string> _openedURLs;
};

}  // namespace pelloria::platform
