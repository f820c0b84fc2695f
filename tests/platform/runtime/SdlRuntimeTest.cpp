/*
 * Runs the SDL runtime for a fixed number of frames and checks what its listeners hear. The input
 * test puts events in SDL's own queue once the runtime is built, and run() then turns them into
 * touch, key and focus events. The pacing tests swap the clock for one that moves only when a
 * frame waits, so the recorded waits show which frames ran at once and which kept the pace of 60 a
 * second. The options carry both that clock and the frame limit that ends run().
 */
#include "platform/runtime/SdlRuntime.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cstdint>
#include <memory>
#include <string>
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

  // SDL copies the event into its queue and returns 1 when it was added; 0 would mean an event
  // filter dropped it.
  static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

  static SDL_Event mouseButton(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
  }

  // Sets no held-button mask, so whether a motion counts as a touch depends on the button events
  // pushed before it.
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
  // Escape and Backspace both arrive as the back key, while a letter arrives as its capital's
  // code: SDLK_a is 97 and is heard as 65.
  push(key(SDL_KEYDOWN, SDLK_ESCAPE));
  push(key(SDL_KEYUP, SDLK_BACKSPACE));
  push(key(SDL_KEYDOWN, SDLK_a));
  push(window(SDL_WINDOWEVENT_FOCUS_LOST));
  push(window(SDL_WINDOWEVENT_FOCUS_LOST));  // reported once
  push(window(SDL_WINDOWEVENT_FOCUS_GAINED));
  runtime.run();

  // Five mouse events make three touches: the motions before the press and after the release are
  // dropped.
  ASSERT_EQ(touches.size(), 3u);
  EXPECT_EQ(touches[0].phase, RawTouch::Phase::Began);
  EXPECT_EQ(touches[1].phase, RawTouch::Phase::Moved);
  EXPECT_EQ(touches[2].phase, RawTouch::Phase::Ended);
  EXPECT_EQ(touches[1].x, 30);
  EXPECT_EQ(touches[1].y, 40);
  const std::string back = std::to_string(KeyData::BACK);
  EXPECT_EQ(others, (std::vector<std::string>{"keyDown:" + back, "keyUp:" + back, "keyDown:65",
                                              "deactivate", "activate"}));
  // Reaching the frame limit ends run() without counting as a quit, and run() can be called again.
  EXPECT_FALSE(runtime.quitRequested());

  SDL_Event close{};
  close.type = SDL_QUIT;
  push(close);
  EXPECT_EQ(runtime.run(), 0);
  EXPECT_TRUE(runtime.quitRequested());
}

// The steady clock of a window, standing still unless a frame waits for its moment.
struct StillClock {
  // Starts away from zero, so a first frame that reads 0 shows that the runtime counts from its
  // own start.
  std::int64_t nowUs = 5'000'000;
  std::vector<std::int64_t> waits;  // how long each wait for a moment was

  // The clock functions keep a pointer to this object, so it must outlive the runtime; the tests
  // declare it first.
  SdlRuntime::Options options(std::int64_t frames) {
    SdlRuntime::Options options;
    options.limits.frames = frames;
    options.clock = {[this] { return nowUs; }, [this](std::int64_t untilUs) {
                       waits.push_back(untilUs - nowUs);
                       nowUs = std::max(nowUs, untilUs);
                     }};
    return options;
  }
};

TEST_F(SdlRuntimeTest, FramesBackToBackTakeTheirMomentsAtOnceAndThePaceReturnsAfterTheFrameThatEndsThem) {
  StillClock time;
  SdlRuntime runtime(time.options(5));
  runtime.setBackToBack(true);
  std::vector<double> clockAtFrames;
  auto onFrame = makeListener([&](Event&) {
    clockAtFrames.push_back(runtime.now());
    if (clockAtFrames.size() == 3) runtime.setBackToBack(false);
  });
  runtime.events().addEventListener(Event::FRAME_TICK, onFrame);
  runtime.run();
  // Frame n falls n/60 s after the first, cut to whole milliseconds: 2/60 s is 33.3 and reads 33.
  // The two skipped intervals are not waited for afterwards, so the fourth frame waits one
  // interval of 16667 microseconds, not three.
  EXPECT_EQ(clockAtFrames, (std::vector<double>{0, 16, 33, 50, 66}));
  EXPECT_EQ(time.waits, (std::vector<std::int64_t>{16667, 16667})) << "only the frames after the third wait";
}

TEST_F(SdlRuntimeTest, FramesBackToBackNeverRunTheClockMoreThanItsLimitAheadOfRealTime) {
  StillClock time;
  SdlRuntime runtime(time.options(40));
  runtime.setBackToBack(true);
  std::vector<std::size_t> waitsBeforeFrame;
  auto onFrame = makeListener([&](Event&) { waitsBeforeFrame.push_back(time.waits.size()); });
  runtime.events().addEventListener(Event::FRAME_TICK, onFrame);
  runtime.run();
  ASSERT_EQ(waitsBeforeFrame.size(), 40u);
  EXPECT_EQ(waitsBeforeFrame[30], 0u) << "31 frames, 30 intervals skipped: 500 ms ahead";
  EXPECT_EQ(waitsBeforeFrame[31], 1u);
  // Frames 32 to 40 wait once each, which makes 9. Each wait moves real time on by one interval,
  // so the lead stays at 500 ms.
  EXPECT_EQ(time.waits.size(), 9u);
  EXPECT_EQ(runtime.now(), 650) << "39 intervals on";
}

TEST_F(SdlRuntimeTest, AFrameBackToBackWaitsForWorkStartedBeforeIt) {
  StillClock time;
  SdlRuntime runtime(time.options(3));
  runtime.setBackToBack(true);
  std::vector<std::string> log;
  auto onFrame = makeListener([&](Event&) {
    log.push_back("frame " + std::to_string(runtime.frameCount()));
    // Starts the work inside the first frame. Frames back to back leave no idle time for it to
    // finish, so the runtime has to wait for its completion before the second.
    if (runtime.frameCount() == 1)
      runtime.runInBackground([] {}, [&] { log.push_back("work done"); });
  });
  runtime.events().addEventListener(Event::FRAME_TICK, onFrame);
  runtime.run();
  EXPECT_EQ(log, (std::vector<std::string>{"frame 1", "work done", "frame 2", "frame 3"}));
  EXPECT_TRUE(time.waits.empty());
}

}  // namespace
}  // namespace pelloria::platform
