#include "platform/runtime/SdlRuntime.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>
#include <utility>

namespace pelloria::platform {

namespace {

constexpr std::int64_t kFrameIntervalUs = 16667;

[[noreturn]] void fail(const char* what) {
  throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

// SDL's key to the key code the game sees; 0 for keys the game has no code for.
int keyCodeOf(SDL_Keycode key) {
  if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK) return KeyData::BACK;
  if (key >= 'a' && key <= 'z') return key - 'a' + 'A';
  if (key > 0 && key < 128) return key;
  return 0;
}

// SDL's video is X11's where a display is named, unless another driver is asked for.
bool videoIsX11() {
  const char* driver = SDL_getenv("SDL_VIDEODRIVER");
  return SDL_getenv("DISPLAY") && (!driver || SDL_strcasecmp(driver, "x11") == 0);
}

// Asks GLX for the screen's extensions over a display connection of its own, which loads the
// screen's GL driver into the process, as the renderer's creation would. The connection is
// closed on the main thread, after the renderer exists: closing it sooner could unload the
// driver again.
class GlDriverLoad {
 public:
  GlDriverLoad() = default;
  GlDriverLoad(const GlDriverLoad&) = delete;
  GlDriverLoad& operator=(const GlDriverLoad&) = delete;
  ~GlDriverLoad() {
    if (_display) symbol<int (*)(void*)>(_x11, "XCloseDisplay")(_display);
    if (_gl) dlclose(_gl);
    if (_x11) dlclose(_x11);
  }

  void run() {  // on a worker
    _x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    _gl = _x11 ? dlopen("libGL.so.1", RTLD_NOW | RTLD_LOCAL) : nullptr;
    const auto open = symbol<void* (*)(const char*)>(_x11, "XOpenDisplay");
    const auto screen = symbol<int (*)(void*)>(_x11, "XDefaultScreen");
    const auto extensions = symbol<const char* (*)(void*, int)>(_gl, "glXQueryExtensionsString");
    if (!open || !screen || !extensions) return;
    _display = open(nullptr);
    if (_display) extensions(_display, screen(_display));
  }

 private:
  template <class Function>
  static Function symbol(void* library, const char* name) {
    return library ? reinterpret_cast<Function>(dlsym(library, name)) : nullptr;
  }

  void* _x11 = nullptr;
  void* _gl = nullptr;
  void* _display = nullptr;
};

SDL_Renderer* createRenderer(SDL_Window* window) {
  if (SDL_Renderer* renderer =
          SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC))
    return renderer;
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

void SdlRuntime::WindowDeleter::operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
void SdlRuntime::RendererDeleter::operator()(SDL_Renderer* renderer) const {
  SDL_DestroyRenderer(renderer);
}

SdlRuntime::SdlRuntime() : SdlRuntime(Options{}) {}

SdlRuntime::Clock SdlRuntime::Clock::steady() {
  using namespace std::chrono;
  return {[] { return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count(); },
          [](std::int64_t untilUs) { std::this_thread::sleep_until(steady_clock::time_point(microseconds(untilUs))); }};
}

SdlRuntime::SdlRuntime(Options options)
    : RuntimeBase(options.stage, options.limits, std::move(options.applicationDirectory)),
      _clock(std::move(options.clock)),
      _startUs(_clock.now()) {
  loadGlDriverAside();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) fail("SDL video");
  if (options.atVideoStart) options.atVideoStart(*this);
  _window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 options.stage.width, options.stage.height,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!_window) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    fail("SDL window");
  }
  _renderer.reset(createRenderer(_window.get()));
  if (!_renderer) {
    _window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    fail("SDL renderer");
  }
  SDL_RendererInfo info;
  _vsync = _vsyncOn = SDL_GetRendererInfo(_renderer.get(), &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
  const StageSize size = outputSize();
  if (size.width != options.stage.width || size.height != options.stage.height)
    postResize(size.width, size.height);
}

// Loading a software GL driver (Mesa's llvmpipe: ~60 ms of linking) is most of the renderer's
// creation: a worker does it while SDL starts its video, and the renderer finds it loaded.
void SdlRuntime::loadGlDriverAside() {
  if (!videoIsX11()) return;
  auto load = std::make_shared<GlDriverLoad>();
  runInBackground([load] { load->run(); }, [load] {});  // freed, and closed, on this thread
}

SdlRuntime::~SdlRuntime() {
  _cursorShape.reset();
  _renderer.reset();
  _window.reset();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::int64_t SdlRuntime::nowMicros() const { return runLimitMicros() + _aheadUs; }

std::int64_t SdlRuntime::runLimitMicros() const { return _clock.now() - _startUs; }

void SdlRuntime::skipClockTo(std::int64_t us) { _aheadUs += std::max<std::int64_t>(0, us - nowMicros()); }

std::int64_t SdlRuntime::wallClockMs() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void SdlRuntime::openWebAddress(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) SDL_Log("Could not open %s: %s", url.c_str(), SDL_GetError());
}

void SdlRuntime::CursorDeleter::operator()(SDL_Cursor* cursor) const { SDL_FreeCursor(cursor); }

void SdlRuntime::showCursor(Cursor cursor) {
  // The old shape is freed only once the new one is set.
  std::unique_ptr<SDL_Cursor, CursorDeleter> shape(
      SDL_CreateSystemCursor(cursor == Cursor::Hand ? SDL_SYSTEM_CURSOR_HAND : SDL_SYSTEM_CURSOR_ARROW));
  if (!shape) return;
  SDL_SetCursor(shape.get());
  _cursorShape = std::move(shape);
}

void SdlRuntime::stepFrame() {
  const bool atOnce = framesAtOnce();
  awaitMoment(atOnce);
  pumpEvents();
  if (atOnce) followRefresh(false);
  // The stage clears when it draws; a frame it did not draw keeps the picture on screen.
  if (atOnce ? runFrameAt(_nextFrameUs) : runFrame()) SDL_RenderPresent(_renderer.get());
  if (!framesAtOnce()) followRefresh(true);  // after the picture of the frame that ended them
  // A frame (and vsync, if any) that ran late drops the lost time.
  _nextFrameUs = std::max(_nextFrameUs + kFrameIntervalUs, nowMicros());
}

bool SdlRuntime::framesAtOnce() const { return backToBack() && _aheadUs < MOST_AHEAD_US; }

void SdlRuntime::awaitMoment(bool atOnce) {
  if (atOnce) return awaitSomeWork(_nextFrameUs);
  if (_nextFrameUs > nowMicros()) _clock.sleepUntil(_nextFrameUs - _aheadUs + _startUs);
}

void SdlRuntime::followRefresh(bool on) {
  if (!_vsync || on == _vsyncOn) return;
  SDL_RenderSetVSync(_renderer.get(), on ? 1 : 0);
  _vsyncOn = on;
}

void SdlRuntime::pumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) translate(event);
}

void SdlRuntime::translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quit(0);
      break;
    case SDL_WINDOWEVENT:
      translateWindowEvent(event);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT || _mouseDown) break;
      _mouseDown = true;
      postMouse(RawTouch::Phase::Began, event.button.x, event.button.y);
      break;
    case SDL_MOUSEMOTION:
      if (_mouseDown) postMouse(RawTouch::Phase::Moved, event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT || !_mouseDown) break;
      _mouseDown = false;
      postMouse(RawTouch::Phase::Ended, event.button.x, event.button.y);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const int code = keyCodeOf(event.key.keysym.sym);
      if (code == 0 || event.key.repeat) break;
      if (event.type == SDL_KEYDOWN) postKeyDown(code);
      else postKeyUp(code);
      break;
    }
    default:
      break;
  }
}

void SdlRuntime::translateWindowEvent(const SDL_Event& event) {
  switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      if (_active) break;
      _active = true;
      postActivate();
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      if (!_active) break;
      _active = false;
      postDeactivate();
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      postExpose();
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
      const StageSize size = outputSize();
      postResize(size.width, size.height);
      break;
    }
    default:
      break;
  }
}

void SdlRuntime::postMouse(RawTouch::Phase phase, int x, int y) {
  // Window points to stage pixels: they differ on high-density screens.
  int windowWidth = 0, windowHeight = 0;
  SDL_GetWindowSize(_window.get(), &windowWidth, &windowHeight);
  const StageSize stage = outputSize();
  const float scaleX = windowWidth > 0 ? static_cast<float>(stage.width) / windowWidth : 1.0f;
  const float scaleY = windowHeight > 0 ? static_cast<float>(stage.height) / windowHeight : 1.0f;
  postTouch(RawTouch{phase, x * scaleX, y * scaleY, 0});
}

StageSize SdlRuntime::outputSize() const {
  StageSize size;
  SDL_GetRendererOutputSize(_renderer.get(), &size.width, &size.height);
  return size;
}

}  // namespace pelloria::platform
