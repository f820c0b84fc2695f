#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/RuntimeBase.h"

struct SDL_Cursor;
struct SDL_Window;
union SDL_Event;

namespace pelloria::platform {

// The runtime in a real desktop window: a resizable portrait window with an SDL_Renderer
// (accelerated, else software), the mouse as one finger, Escape and Backspace as the back key,
// focus loss and gain as "deactivate" and "activate", closing the window as quit. Frames follow
// vsync where the renderer has it and never run faster than 60 per second, unless they run
// back to back (setBackToBack): then a frame waits only for some of the background work
// started before it, never past its moment, and vsync is off.
class SdlRuntime : public RuntimeBase {
 public:
  // Frames back to back never put the clock further than this ahead of real time: a start-up
  // waiting for what no frame brings (a reply from the network) then keeps the screen's pace.
  static constexpr std::int64_t MOST_AHEAD_US = 500'000;

  // The steady clock frames keep time by, in microseconds, and the wait for a moment on it.
  struct Clock {
    std::function<std::int64_t()> now;
    std::function<void(std::int64_t untilUs)> sleepUntil;
    static Clock steady();
  };
  struct Options {
    StageSize stage{480, 762};
    std::string title = "Pelloria";
    RunLimits limits;  // seconds of real time
    std::string applicationDirectory;  // default: the executable's folder
    Clock clock = Clock::steady();
    // Called once SDL's video has started, before the window and renderer are made (most of a
    // window's start), for work to begin on the workers beside them: the audio device's attempt.
    // Not sooner: SDL starts its parts without a lock, and an audio start would meet the video's.
    std::function<void(IRuntime&)> atVideoStart;
  };

  // Throws std::runtime_error when SDL can make no window or renderer.
  SdlRuntime();
  explicit SdlRuntime(Options options);
  ~SdlRuntime() override;

  std::int64_t wallClockMs() const override;
  SDL_Renderer* renderer() const override { return _renderer.get(); }
  SDL_Window* window() const { return _window.get(); }

 protected:
  std::int64_t nowMicros() const override;
  std::int64_t runLimitMicros() const override;
  void skipClockTo(std::int64_t us) override;
  void openWebAddress(const std::string& url) override;
  void showCursor(Cursor cursor) override;
  void stepFrame() override;
  bool awaitsBackgroundWork() const override { return false; }  // a frame never stalls on all of it

 private:
  struct WindowDeleter { void operator()(SDL_Window* window) const; };
  struct RendererDeleter { void operator()(SDL_Renderer* renderer) const; };
  struct CursorDeleter { void operator()(SDL_Cursor* cursor) const; };

  void loadGlDriverAside();
  void pumpEvents();
  void translate(const SDL_Event& event);
  void translateWindowEvent(const SDL_Event& event);
  void postMouse(RawTouch::Phase phase, int x, int y);
  StageSize outputSize() const;
  bool framesAtOnce() const;
  void awaitMoment(bool atOnce);
  void followRefresh(bool on);

  Clock _clock;
  std::int64_t _startUs;        // on _clock
  std::int64_t _aheadUs = 0;    // what frames back to back have skipped
  std::int64_t _nextFrameUs = 0;
  bool _vsync = false;          // the renderer has it
  bool _vsyncOn = false;
  std::unique_ptr<SDL_Window, WindowDeleter> _window;
  std::unique_ptr<SDL_Renderer, RendererDeleter> _renderer;
  std::unique_ptr<SDL_Cursor, CursorDeleter> _cursorShape;
  bool _mouseDown = false;
  bool _active = true;
};

}  // namespace pelloria::platform
