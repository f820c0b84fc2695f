#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/WorkLane.h"

struct SDL_Renderer;

namespace pelloria::platform {

class AudioAttempt;
class EventDispatcher;
class UrlSession;

// The device runtime the game runs on: clocks, timers, the frame pulse, the stage's size and
// raw input, and the few application-level calls. Game code sees only this interface;
// SdlRuntime is a real window, HeadlessRuntime runs on virtual time for tests.
//
// A frame runs these phases, in this order, whatever order their listeners were added in:
//   1. input: what arrived since the last frame ("touch", "keyDown", "keyUp", "resize",
//      "activate", "deactivate", in arrival order), then the outcomes of background work, then
//      the outcomes of HTTP requests (urlSession())
//   2. the due timers
//   3. the tweens step (FramePhase::Tweens)
//   4. "frameTick"
//   5. the game loop step (FramePhase::GameLoop)
//   6. "render": the moment to draw the stage. Whoever draws calls presentFrame(); a window
//      shows the new picture after the frame, and a frame nobody drew leaves the last one up.
// Events dispatched on events(), all on the one thread:
//   "frameTick" / "render"  once per frame, in their phases
//   "resize"      data: StageSize; stageWidth()/stageHeight() already give the new size
//   "activate" / "deactivate"  application focus
//   "keyDown" / "keyUp"  data: KeyData. "keyDown" is cancelable: the back key's default action
//                 (quitting) runs unless a listener prevents it. Whoever forwards the key to
//                 the stage must hand a prevention back to this event.
//   "touch"       data: RawTouch (stage coordinates), one finger
//   "expose"      the window lost its picture (uncovered, restored): the next frame must draw
class IRuntime {
 public:
  using TimerId = std::uint64_t;
  enum class FramePhase { Tweens, GameLoop };
  enum class Cursor { Default, Hand };

  static constexpr const char* RENDER = "render";
  static constexpr const char* TOUCH = "touch";
  static constexpr const char* KEY_DOWN = "keyDown";
  static constexpr const char* KEY_UP = "keyUp";
  static constexpr const char* EXPOSE = "expose";

  virtual ~IRuntime() = default;

  // Monotonic whole milliseconds since start; frames back to back move it on faster than real time.
  virtual double now() const = 0;
  virtual std::int64_t wallClockMs() const = 0;   // milliseconds since the epoch

  // Timers fire from the runtime's loop, never re-entrantly, in the order of their due times,
  // then of creation. Clearing any timer inside a callback is safe. A timer fires at most once
  // per frame: a repeating timer that fell behind skips the missed beats instead of bursting,
  // and a timer set inside a callback fires no earlier than the next frame. Never returns 0;
  // ids are not reused. With an owner (a shared_ptr of the object, or its OwnerToken) the owner
  // is held while the callback runs, and the timer is dropped unheard once the owner is gone.
  virtual TimerId setInterval(double ms, std::function<void()> fn, std::weak_ptr<const void> owner = {}) = 0;
  virtual TimerId setTimeout(double ms, std::function<void()> fn, std::weak_ptr<const void> owner = {}) = 0;
  virtual void clearTimer(TimerId id) = 0;

  // Runs work on the runtime's worker pool and then onMain on the main thread, at the start of a
  // later frame (after that frame's input, in the order the work was started). With an owner,
  // work that has not begun when the owner dies is not run, and onMain is dropped unheard; the
  // owner is held while onMain runs. An exception out of work is rethrown on the main thread in
  // onMain's place. Work must not touch what the main thread uses. Call from the main thread.
  // Work of the spare lane begins only when no other work waits.
  virtual void runInBackground(std::function<void()> work, std::function<void()> onMain,
                               std::weak_ptr<const void> owner = {}, WorkLane lane = WorkLane::First) = 0;

  // The one step a frame runs in its phase; an empty step clears it. With an owner the step is
  // held while it runs and dropped once the owner is gone.
  virtual void setFrameStep(FramePhase phase, std::function<void()> step, std::weak_ptr<const void> owner = {}) = 0;

  virtual EventDispatcher& events() = 0;
  // The HTTP transfers of this runtime, moved on every frame; UrlLoader sends on it.
  virtual UrlSession& urlSession() = 0;
  virtual int stageWidth() const = 0;
  virtual int stageHeight() const = 0;

  // Opens a well-formed https address (platform::WebAddress::isSecure) in the system browser,
  // as a new window; anything else is refused and logged, without the address.
  virtual void openURL(const std::string& url) = 0;
  virtual void quit(int exitCode = 0) = 0;
  // The pointer's shape over the window; without a pointer it is only remembered.
  virtual void setCursor(Cursor cursor) = 0;
  virtual Cursor cursor() const = 0;
  virtual bool quitRequested() const = 0;
  virtual std::string applicationDirectory() const = 0;  // folder of the executable, no trailing "/"

  // While on, frames need not keep time with the screen: a frame starts once the one before has
  // ended and some of the background work started before it is done (or none is left), at the
  // latest at its usual moment, and the clock moves on by one frame interval per frame, as a
  // headless run's frames always do. For stretches where nothing the player watches keeps time
  // (the start-up behind its loading picture). A window shows what those frames draw without
  // waiting for the screen's refresh; the frames after the one that turns it off keep time again.
  virtual void setBackToBack(bool on) = 0;

  // The audio device's attempt begun at the start (AudioDevice::beginAttempt), kept here until
  // AudioDevice::openInBackground takes it, or else until the runtime ends. Taken once: null
  // after, and when none was begun.
  virtual void keepAudioAttempt(std::shared_ptr<AudioAttempt> attempt) = 0;
  virtual std::shared_ptr<AudioAttempt> takeAudioAttempt() = 0;

  // The window's renderer, or null when frames are not shown (headless).
  virtual SDL_Renderer* renderer() const = 0;
  // Called in the render phase by whoever drew a new picture, for the window to show it.
  virtual void presentFrame() = 0;

  // Runs frames until quit() (or the runtime's own stop condition); returns the exit code.
  virtual int run() = 0;
};

}  // namespace pelloria::platform
