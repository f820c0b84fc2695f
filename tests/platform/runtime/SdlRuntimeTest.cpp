#include "platform/runtime/SdlRuntime.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <vector>

#include "platform/events/EventDispatcher.h"

namespace pelloria::platform {
namespace {

// Runs on SDL's dummy video driver (set for every test), so the renderer is a software one.
class SdlRuntimeTest : public ::testing::Test {
 protected:
  static SdlRuntime::Options stopAfter(std::int64_t frames) {
    SdlRuntime::Options options;
    options.limits.frames = frames;
    return options;
  }

  static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

  static SDL_Event mouseButton(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
  }

  static SDL_Event mouseMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
  }

  static SDL_Event key(Uint32 type, SDL_Keycode code) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = code;
    return event;
  }

  static SDL_Event window(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    return event;
  }
};

TEST_F(SdlRuntimeTest, OpensAPortraitWindowAndStopsAfterItsFrames) {
  SdlRuntime runtime(stopAfter(3));
  ASSERT_NE(runtime.renderer(), nullptr);
  EXPECT_EQ(runtime.stageWidth(), 480);
  EXPECT_EQ(runtime.stageHeight(), 762);
  EXPECT_STREQ(SDL_GetWindowTitle(runtime.window()), "Pelloria");
  int frames = 0, renders = 0;
  auto onFrame = makeListener([&](Event&) { ++frames; });
  auto onRender = makeListener([&](Event&) { ++renders; });
  runtime.events().addEventListener(Event::FRAME_TICK, onFrame);
  runtime.events().addEventListener(IRuntime::RENDER, onRender);
  EXPECT_EQ(runtime.run(), 0);
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(renders, 3);
  EXPECT_GE(runtime.now(), 0);
}

TEST_F(SdlRuntimeTest, MouseIsOneFingerAndKeysFocusAndCloseAreTranslated) {
  SdlRuntime runtime(stopAfter(1));
  std::vector<RawTouch> touches;
  std::vector<std::string> others;
  auto onTouch = makeListener([&](Event& event) { touches.push_back(std::any_cast<RawTouch>(event.data())); });
  auto onOther = makeListener([&](Event& event) {
    const auto* key = std::any_cast<KeyData>(&event.data());
    others.push_back(key ? event.type() + ":" + std::to_string(key->keyCode) : event.type());
    event.preventDefault();  // keep the back key from quitting
  });
  runtime.events().addEventListener(IRuntime::TOUCH, onTouch);
  for (const char* type : {IRuntime::KEY_DOWN, IRuntime::KEY_UP, Event::ACTIVATE, Event::DEACTIVATE})
    runtime.events().addEventListener(type, onOther);

  push(mouseMotion(1, 1));  // no button held: not a touch
  push(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
  push(mouseMotion(30, 40));
  push(mouseButton(SDL_MOUSEBUTTONUP, 50, 60));
  push(mouseMotion(70, 80));
  push(key(SDL_KEYDOWN, SDLK_ESCAPE));
  push(key(SDL_KEYUP, SDLK_BACKSPACE));
  push(key(SDL_KEYDOWN, SDLK_a));
  push(window(SDL_WINDOWEVENT_FOCUS_LOST));
  push(window(SDL_WINDOWEVENT_FOCUS_LOST));  // reported once
  push(window(SDL_WINDOWEVENT_FOCUS_GAINED));
  runtime.run();

  ASSERT_EQ(touches.size(), 3u);
  EXPECT_EQ(touches[0].phase, RawTouch::Phase::Began);
  EXPECT_EQ(touches[1].phase, RawTouch::Phase::Moved);
  EXPECT_EQ(touches[2].phase, RawTouch::Phase::Ended);
  EXPECT_EQ(touches[1].x, 30);
  EXPECT_EQ(touches[1].y, 40);
  const std::string back = std::to_string(KeyData::BACK);
  EXPECT_EQ(others, (std::vector<std::string>{"keyDown:" + back, "keyUp:" + back, "keyDown:65",
                                              "deactivate", "activate"}));
  EXPECT_FALSE(runtime.quitRequested());

  SDL_Event close{};
  close.type = SDL_QUIT;
  push(close);
  EXPECT_EQ(runtime.run(), 0);
  EXPECT_TRUE(runtime.quitRequested());
}

}  // namespace
}  // namespace pelloria::platform
