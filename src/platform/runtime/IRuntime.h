#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct SDL_Renderer;

namespace pelloria::platform {

class EventDispatcher;

// The device runtime the game runs on: clocks, timers, the frame pulse, the stage's size and
// raw input, and the few application-level calls. Game code sees only this interface;
// SdlRuntime is a real window, HeadlessRuntime runs on virtual time for tests.
//
// Events dispatched on events(), all on the one thread:
//   "enterFrame"  once per frame, after input and due timers
//   "render"      after "enterFrame": the moment to draw the stage
//   "resize"      stage size changed
//   "activate" / "deactivate"  application focus
//   "keyDown" / "keyUp"  data: KeyData
//   "touch"       data: RawTouch (stage coordinates), one finger
class IRuntime {
 public:
  using TimerId = std::uint64_t;

  virtual ~IRuntime() = default;

  virtual double now() const = 0;                 // monotonic milliseconds since start
  virtual std::int64_t wallClockMs() const = 0;   // milliseconds since the epoch

  // Timers fire from the runtime's loop, never re-entrantly; clearing one inside its own
  // callback is safe. Returns 0 never; ids are not reused.
  virtual TimerId setInterval(double ms, std::function<void()> fn) = 0;
  virtual TimerId setTimeout(double ms, std::function<void()> fn) = 0;
  virtual void clearTimer(TimerId id) = 0;

  virtual EventDispatcher& events() = 0;
  virtual int stageWidth() const = 0;
  virtual int stageHeight() const = 0;

  virtual void openURL(const std::string& url) = 0;
  virtual void quit(int exitCode = 0) = 0;
  virtual bool quitRequested() const = 0;
  virtual std::string applicationDirectory() const = 0;  // folder of the executable

  // The window's renderer, or null when frames are not shown (headless).
  virtual SDL_Renderer* renderer() const = 0;

  // Runs frames until quit() (or the runtime's own stop condition); returns the exit code.
  virtual int run() = 0;
};

}  // namespace pelloria::platform
