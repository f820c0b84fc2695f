#pragma once

#include <chrono>
#include <cstdint>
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
// vsync where the renderer has it and never run faster than 60 per second.
class SdlRuntime : public RuntimeBase {
 public:
  struct Options {
    StageSize stage{480, 762};
    std::string title = "Pelloria";
    RunLimits limits;  // seconds of real time
    std::string applicationDirectory;  // default: the executable's folder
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
  void openWebAddress(const std::string& url) override;
  void showCursor(Cursor cursor) override;
  void stepFrame() override;
  bool awaitsBackgroundWork() const override { return false; }  // a frame never stalls on it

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
  void pace();

  std::chrono::steady_clock::time_point _start;
  std::chrono::steady_clock::time_point _nextFrame;
  std::unique_ptr<SDL_Window, WindowDeleter> _window;
  std::unique_ptr<SDL_Renderer, RendererDeleter> _renderer;
  std::unique_ptr<SDL_Cursor, CursorDeleter> _cursorShape;
  bool _mouseDown = false;
  bool _active = true;
};

}  // namespace pelloria::platform
