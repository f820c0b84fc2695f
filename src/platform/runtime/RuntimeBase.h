#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/IRuntime.h"
#include "platform/runtime/InputData.h"
#include "platform/runtime/TimerQueue.h"
#include "platform/runtime/WorkerPool.h"

namespace pelloria::platform {

// What SdlRuntime and HeadlessRuntime share: timers, the event source, the input queue, the
// stage size, quitting and the frame order. A subclass supplies the clock and the frame step.
class RuntimeBase : public IRuntime {
 public:
  static constexpr const char* LOG_ADDRESS_REFUSED = "Web address refused: not a well-formed https address";
  // When run() stops by itself: after this many frames or seconds of the runtime's clock
  // since run() began (0: no limit).
  struct RunLimits {
    std::int64_t frames = 0;
    double seconds = 0;
  };

  ~RuntimeBase() override;

  double now() const final;
  TimerId setInterval(double ms, std::function<void()> fn, std::weak_ptr<const void> owner = {}) final;
  TimerId setTimeout(double ms, std::function<void()> fn, std::weak_ptr<const void> owner = {}) final;
  void clearTimer(TimerId id) final;
  void runInBackground(std::function<void()> work, std::function<void()> onMain,
                       std::weak_ptr<const void> owner = {}, WorkLane lane = WorkLane::First) final;

  void setFrameStep(FramePhase phase, std::function<void()> step, std::weak_ptr<const void> owner = {}) final;

  EventDispatcher& events() final;
  UrlSession& urlSession() final { return *_net; }
  int stageWidth() const final { return _stage.width; }
  int stageHeight() const final { return _stage.height; }

  void openURL(const std::string& url) final;
  void quit(int exitCode = 0) final;
  void setCursor(Cursor cursor) final;
  Cursor cursor() const final { return _cursor; }
  bool quitRequested() const final { return _quitRequested; }
  int exitCode() const { return _exitCode; }
  std::string applicationDirectory() const final { return _applicationDirectory; }

  int run() final;
  void setBackToBack(bool on) final { _backToBack = on; }
  bool backToBack() const { return _backToBack; }
  std::int64_t frameCount() const { return _frames; }
  void presentFrame() final;
  std::int64_t presentedFrames() const { return _presentedFrames; }
  void keepAudioAttempt(std::shared_ptr<AudioAttempt> attempt) final { _audioAttempt = std::move(attempt); }
  std::shared_ptr<AudioAttempt> takeAudioAttempt() final { return std::move(_audioAttempt); }

 protected:
  RuntimeBase(StageSize stage, RunLimits limits, std::string applicationDirectory);

  // True: a frame first waits for the background work started before it (deterministic runs).
  // False: it takes only what has finished.
  virtual bool awaitsBackgroundWork() const = 0;
  // The clock run()'s seconds are counted on.
  virtual std::int64_t runLimitMicros() const { return nowMicros(); }
  // True: a frame first waits for the HTTP transfers started before it to end. False: it takes
  // the outcomes that have come.
  virtual bool awaitsTransfers() const { return false; }

  virtual std::int64_t nowMicros() const = 0;
  // Moves the clock on to us (a frame run before its moment takes that moment); never back.
  virtual void skipClockTo(std::int64_t us) = 0;
  virtual void openWebAddress(const std::string& url) = 0;
  virtual void showCursor(Cursor cursor) {}  // a runtime with a pointer shows it
  virtual void stepFrame() = 0;  // wait for the frame's moment as the runtime does, then runFrame()

  // Input waits in arrival order for the start of the next frame.
  void postTouch(RawTouch touch);
  void postKeyDown(int keyCode);
  void postKeyUp(int keyCode);
  void postResize(int width, int height);
  void postActivate();
  void postDeactivate();
  void postExpose();

  // Runs one frame; true when it drew a picture to present.
  bool runFrame();
  // Runs the frame due at momentUs now, its clock moved on to that moment first.
  bool runFrameAt(std::int64_t momentUs);
  // Returns once some background work started before has finished, none is left, or the clock
  // reads untilUs.
  void awaitSomeWork(std::int64_t untilUs);

 private:
  struct Pending {
    std::string type;
    std::any data;     // all but a touch
    RawTouch touch{};  // a touch's, kept out of `data`, whose storage each would allocate
  };
  struct FrameStep {
    std::function<void()> run;
    WeakOwner owner;
  };
  struct BackgroundWork {
    std::shared_ptr<WorkerPool::Job> job;
    std::function<void()> onMain;
    WeakOwner owner;
  };

  void deliver(Pending& pending);
  void deliverTouch(const RawTouch& touch);
  void deliverKeyDown(const KeyData& key);
  bool limitReached(std::int64_t startUs, std::int64_t startFrame) const;
  std::vector<BackgroundWork> takeFinishedWork();
  static void deliverWork(BackgroundWork& work);
  void deliverInput();
  void runStep(FramePhase phase);

  std::shared_ptr<EventDispatcher> _events;
  std::unique_ptr<UrlSession> _net;
  TimerQueue _timers;
  std::vector<Pending> _pending;
  std::vector<Pending> _spareInput;  // the storage of the last frame's input, for the next
  std::any _touchPayload;            // the touch event's data, reused from touch to touch
  std::array<FrameStep, 2> _steps;  // by FramePhase
  StageSize _stage;
  RunLimits _limits;
  std::string _applicationDirectory;
  std::int64_t _frames = 0;
  std::int64_t _presentedFrames = 0;
  bool _presentRequested = false;
  bool _quitRequested = false;
  bool _backToBack = false;
  int _exitCode = 0;
  Cursor _cursor = Cursor::Default;
  std::vector<BackgroundWork> _background;  // in the order started
  std::shared_ptr<AudioAttempt> _audioAttempt;  // let go on this thread, after its work
  WorkerPool _pool;                         // last: joined before anything above goes
};

}  // namespace pelloria::platform
