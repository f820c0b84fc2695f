/*
 * Holds the frame loop that real and virtual runtimes share; a subclass supplies the clock, the
 * pacing in stepFrame and the way an address is opened. Between frames, timers, posted input and
 * background jobs collect in their queues, and runFrame works through them on the calling thread
 * in a fixed order of phases. run repeats stepFrame until quit is called or a limit is reached,
 * and both are looked at between frames, so a frame that has begun goes through its remaining
 * phases.
 */
#include "platform/runtime/RuntimeBase.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <iterator>
#include <system_error>
#include <utility>

#include "platform/events/EventDispatcher.h"
#include "platform/events/PlatformLog.h"
#include "platform/net/UrlSession.h"
#include "platform/net/WebAddress.h"

namespace pelloria::platform {

namespace {

std::string executableDirectory() {
  std::error_code error;
  // On Linux this link names the running program's file; if it cannot be read, the current folder
  // stands in.
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::current_path().string() : exe.parent_path().string();
}


}  // namespace

RuntimeBase::RuntimeBase(StageSize stage, RunLimits limits, std::string applicationDirectory)
    : _events(std::make_shared<EventDispatcher>()),
      _net(std::make_unique<UrlSession>()),
      _stage(stage),
      _limits(limits),
      _applicationDirectory(applicationDirectory.empty() ? executableDirectory()
                                                         : std::move(applicationDirectory)) {}

RuntimeBase::~RuntimeBase() = default;

// The integer division drops the fraction before the conversion, so 16667 us reads as 16 ms.
double RuntimeBase::now() const { return static_cast<double>(nowMicros() / 1000); }

IRuntime::TimerId RuntimeBase::setInterval(double ms, std::function<void()> fn,
                                           std::weak_ptr<const void> owner) {
  return _timers.add(nowMicros(), ms, true, std::move(fn), WeakOwner(std::move(owner)));
}

IRuntime::TimerId RuntimeBase::setTimeout(double ms, std::function<void()> fn,
                                          std::weak_ptr<const void> owner) {
  return _timers.add(nowMicros(), ms, false, std::move(fn), WeakOwner(std::move(owner)));
}

void RuntimeBase::clearTimer(TimerId id) { _timers.clear(id); }

void RuntimeBase::runInBackground(std::function<void()> work, std::function<void()> onMain,
                                  std::weak_ptr<const void> owner, WorkLane lane) {
  // Both the pool and the entry in _background get the owner: the pool to skip work not yet begun,
  // the entry to drop onMain at delivery.
  WeakOwner weakOwner(std::move(owner));
  auto job = _pool.start(std::move(work), weakOwner, lane);
  _background.push_back({std::move(job), std::move(onMain), std::move(weakOwner)});
}

// Removes the jobs whose outcome may be delivered now and returns them in the order they were
// started. A runtime that awaits background work blocks until all the listed jobs are done, so
// which frame gets an outcome does not depend on the machine's speed.
std::vector<RuntimeBase::BackgroundWork> RuntimeBase::takeFinishedWork() {
  std::vector<BackgroundWork> finished;
  if (awaitsBackgroundWork()) {
    for (const BackgroundWork& work : _background) _pool.waitFor(*work.job);
    finished.swap(_background);
    return finished;
  }
  // Finished jobs move to the front and both groups keep their order: of A, B and C with B still
  // running, A and C are taken and B stays for a later frame.
  const auto running = std::stable_partition(_background.begin(), _background.end(),
                                             [this](const BackgroundWork& work) { return _pool.isDone(*work.job); });
  finished.assign(std::make_move_iterator(_background.begin()), std::make_move_iterator(running));
  _background.erase(_background.begin(), running);
  return finished;
}

void RuntimeBase::deliverWork(BackgroundWork& work) {
  // A dead owner drops the job's exception along with onMain. Otherwise the owner is held until
  // this method returns, so the callback cannot destroy it halfway.
  if (work.owner.gone()) return;
  const auto owner = work.owner.hold();
  if (const std::exception_ptr error = work.job->error()) std::rethrow_exception(error);
  if (work.onMain) work.onMain();
}

void RuntimeBase::setFrameStep(FramePhase phase, std::function<void()> step, std::weak_ptr<const void> owner) {
  _steps[static_cast<std::size_t>(phase)] = {std::move(step), WeakOwner(std::move(owner))};
}

void RuntimeBase::runStep(FramePhase phase) {
  FrameStep& slot = _steps[static_cast<std::size_t>(phase)];
  // Clearing the slot also frees what the step had captured.
  if (slot.owner.gone()) slot = {};
  if (!slot.run) return;
  const auto owner = slot.owner.hold();
  const auto step = slot.run;  // the step may replace itself
  step();
}

EventDispatcher& RuntimeBase::events() { return *_events; }

void RuntimeBase::openURL(const std::string& url) {
  // Never a user, blank or control character: the address goes to the system as it is.
  if (WebAddress::isSecure(url)) openWebAddress(url);
  else PlatformLog::report(LOG_ADDRESS_REFUSED);
}

void RuntimeBase::setCursor(Cursor cursor) {
  if (cursor == _cursor) return;
  _cursor = cursor;
  showCursor(cursor);
}

void RuntimeBase::quit(int exitCode) {
  // A back key pressed after quit(3) therefore leaves the exit code at 3.
  if (_quitRequested) return;  // the first reason to leave is the one reported
  _quitRequested = true;
  _exitCode = exitCode;
}

int RuntimeBase::run() {
  // Limits count from this call, not from the runtime's creation, so frames run earlier by hand do
  // not use them up.
  const std::int64_t startUs = runLimitMicros();
  const std::int64_t startFrame = _frames;
  while (!_quitRequested && !limitReached(startUs, startFrame)) stepFrame();
  return _exitCode;
}

// A limit of zero or less means no limit; with both set, the one reached first ends the run. The
// check comes before each frame, so a limit of 3 frames runs exactly 3.
bool RuntimeBase::limitReached(std::int64_t startUs, std::int64_t startFrame) const {
  if (_limits.frames > 0 && _frames - startFrame >= _limits.frames) return true;
  return _limits.seconds > 0 && static_cast<double>(runLimitMicros() - startUs) >= _limits.seconds * 1e6;
}

void RuntimeBase::postTouch(RawTouch touch) { _pending.push_back({TOUCH, {}, touch}); }
void RuntimeBase::postKeyDown(int keyCode) { _pending.push_back({KEY_DOWN, KeyData{keyCode}}); }
void RuntimeBase::postKeyUp(int keyCode) { _pending.push_back({KEY_UP, KeyData{keyCode}}); }
void RuntimeBase::postResize(int width, int height) {
  _pending.push_back({Event::RESIZE, StageSize{width, height}});
}
void RuntimeBase::postActivate() { _pending.push_back({Event::ACTIVATE, {}}); }
void RuntimeBase::postDeactivate() { _pending.push_back({Event::DEACTIVATE, {}}); }
void RuntimeBase::postExpose() { _pending.push_back({EXPOSE, {}}); }

void RuntimeBase::presentFrame() {
  // Several calls within one frame count as one presented picture.
  if (!_presentRequested) ++_presentedFrames;
  _presentRequested = true;
}

bool RuntimeBase::runFrame() {
  ++_frames;
  // Reset before any phase runs, so the result tells whether this very frame was drawn.
  _presentRequested = false;
  deliverInput();
  // Waiting comes before the pump, so that transfers started before this frame are finished when
  // it handles them.
  if (awaitsTransfers()) _net->finishTransfers();
  _net->pump();
  _timers.fireDue(nowMicros());
  runStep(FramePhase::Tweens);
  _events->dispatchEventWith(Event::FRAME_TICK);
  runStep(FramePhase::GameLoop);
  _events->dispatchEventWith(RENDER);
  return _presentRequested;
}

bool RuntimeBase::runFrameAt(std::int64_t momentUs) {
  // The clock moves first, so input listeners, timers and steps in this frame read its moment
  // rather than the previous one's.
  skipClockTo(momentUs);
  return runFrame();
}

// Returns once a listed job is done, none is listed or untilUs is reached. It delivers nothing
// itself; the next frame does.
void RuntimeBase::awaitSomeWork(std::int64_t untilUs) {
  for (;;) {
    const std::uint64_t finished = _pool.finishedCount();  // read first: a job ending meanwhile wakes the wait
    const bool someDone = std::any_of(_background.begin(), _background.end(),
                                      [this](const BackgroundWork& work) { return _pool.isDone(*work.job); });
    // Worked out anew on each round, so a wake-up that brings no listed job does not push the
    // deadline back.
    const std::int64_t leftUs = untilUs - nowMicros();
    if (_background.empty() || someDone || leftUs <= 0) return;
    _pool.waitForFinishAfter(finished, std::chrono::microseconds(leftUs));
  }
}

void RuntimeBase::deliverInput() {
  // Both taken before any of it is delivered: what their listeners post or start waits for the
  // next frame.
  std::vector<Pending> input;
  input.swap(_pending);
  // _pending continues with the spare buffer, so listeners can post while the loop below walks
  // input without invalidating its iterators.
  _pending.swap(_spareInput);
  std::vector<BackgroundWork> finished = takeFinishedWork();
  for (Pending& pending : input) deliver(pending);
  for (BackgroundWork& work : finished) deliverWork(work);
  // clear() keeps the capacity, and the swap stores the buffer for the next frame; steady input
  // then needs no new allocation.
  input.clear();
  _spareInput.swap(input);
}

void RuntimeBase::deliver(Pending& pending) {
  // Touches travel in their own field of Pending, not in its std::any, and go through a reused
  // payload.
  if (pending.type == TOUCH) return deliverTouch(pending.touch);
  if (pending.type == KEY_DOWN) return deliverKeyDown(std::any_cast<const KeyData&>(pending.data));
  // The size is stored before the event goes out, so a listener that asks for the stage's size
  // gets the new one.
  if (pending.type == Event::RESIZE) _stage = std::any_cast<StageSize>(pending.data);
  _events->dispatchEventWith(std::move(pending.type), false, std::move(pending.data));
}

void RuntimeBase::deliverTouch(const RawTouch& touch) {
  // The event takes the payload and gives it back; a listener may have kept a copy or put
  // something else in its place, and a touch delivered meanwhile finds none and makes its own.
  if (auto* held = std::any_cast<RawTouch>(&_touchPayload)) *held = touch;
  else _touchPayload = touch;
  Event event(TOUCH, false, false, std::move(_touchPayload));
  _events->dispatchEvent(event);
  _touchPayload = event.takeData();
}

void RuntimeBase::deliverKeyDown(const KeyData& key) {
  Event event(KEY_DOWN, false, true, key);
  // The event is cancelable, and dispatchEvent returns false when a listener prevented it; the
  // back key then does not quit.
  const bool proceed = _events->dispatchEvent(event);
  if (proceed && key.isBack()) quit(0);  // the device's own back action leaves the application
}

}  // namespace pelloria::platform
