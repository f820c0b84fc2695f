#include "platform/runtime/HeadlessRuntime.h"

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/events/EventDispatcher.h"
#include "platform/events/OwnerToken.h"
#include "platform/events/PlatformLog.h"

namespace pelloria::platform {
namespace {

class HeadlessRuntimeTest : public ::testing::Test {
 protected:
  // Records each listed runtime event as its type, or as "touch:<phase>" / "key:<code>".
  void recordEvents(std::initializer_list<const char*> types) {
    for (const char* type : types) {
      auto listener = makeListener([this](Event& event) { log.push_back(describe(event)); });
      runtime->events().addEventListener(type, listener);
      listeners.push_back(listener);
    }
  }

  static std::string describe(const Event& event) {
    if (const auto* touch = std::any_cast<RawTouch>(&event.data()))
      return "touch:" + std::to_string(static_cast<int>(touch->phase)) + "@" +
             std::to_string(static_cast<int>(touch->x)) + "," + std::to_string(static_cast<int>(touch->y));
    if (const auto* key = std::any_cast<KeyData>(&event.data()))
      return event.type() + ":" + std::to_string(key->keyCode);
    return event.type();
  }

  IRuntime::TimerId timeout(double ms, const std::string& name) {
    return runtime->setTimeout(ms, [this, name] { log.push_back(name); });
  }
  IRuntime::TimerId interval(double ms, const std::string& name) {
    return runtime->setInterval(ms, [this, name] { log.push_back(name); });
  }

  std::unique_ptr<HeadlessRuntime> runtime = std::make_unique<HeadlessRuntime>();
  std::vector<Listener> listeners;
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

// What schedules timers on its own behalf: a shared object, or one that names its token.
struct Widget {
  OwnerToken token;
  int calls = 0;
};

enum class OwnerKind { Shared, Token };

std::weak_ptr<const void> ownerOf(const std::shared_ptr<Widget>& widget, OwnerKind kind) {
  if (kind == OwnerKind::Shared) return widget;
  return widget->token;
}

TEST_F(HeadlessRuntimeTest, AFrameRunsItsPhasesInOrderWhateverOrderTheyWereSetUpIn) {
  using Phase = IRuntime::FramePhase;
  runtime->setFrameStep(Phase::GameLoop, [this] { log.push_back("game loop"); });
  recordEvents({IRuntime::RENDER, Event::FRAME_TICK, IRuntime::TOUCH, Event::DEACTIVATE});
  runtime->setFrameStep(Phase::Tweens, [this] { log.push_back("tweens"); });
  timeout(0, "timer");
  runtime->runInBackground([] {}, [this] { log.push_back("background"); });
  runtime->postDeactivate();
  runtime->postTouch({RawTouch::Phase::Began, 10, 20});
  EXPECT_TRUE(log.empty());  // nothing happens between frames
  runtime->runFrames(1);
  EXPECT_EQ(log, (Log{"deactivate", "touch:0@10,20", "background", "timer", "tweens", "frameTick", "game loop",
                      "render"}));
}

TEST_F(HeadlessRuntimeTest, AFrameStepIsReplacedOrClearedAndDropsWithItsOwner) {
  using Phase = IRuntime::FramePhase;
  runtime->setFrameStep(Phase::Tweens, [this] { log.push_back("first"); });
  runtime->setFrameStep(Phase::Tweens, [this] { log.push_back("second"); });
  runtime->runFrames(1);
  runtime->setFrameStep(Phase::Tweens, {});
  runtime->runFrames(1);
  EXPECT_EQ(log, (Log{"second"}));

  for (const OwnerKind kind : {OwnerKind::Shared, OwnerKind::Token}) {
    auto widget = std::make_shared<Widget>();
    auto captured = std::make_shared<int>();
    runtime->setFrameStep(Phase::GameLoop, [raw = widget.get(), captured] { ++raw->calls; }, ownerOf(widget, kind));
    runtime->runFrames(1);
    EXPECT_EQ(widget->calls, 1);
    widget.reset();
    runtime->runFrames(1);  // a step into the dead widget would read freed memory
    EXPECT_EQ(captured.use_count(), 1);
  }
}

TEST_F(HeadlessRuntimeTest, FramesFallOnTheFrameIntervalAndClockReadsWholeMilliseconds) {
  EXPECT_EQ(runtime->now(), 0);
  runtime->advance(10);
  EXPECT_EQ(runtime->frameCount(), 0);
  EXPECT_EQ(runtime->now(), 10);
  runtime->advance(10);  // crosses the first frame at 16.667 ms
  EXPECT_EQ(runtime->frameCount(), 1);
  runtime->advance(1000 - 20);
  EXPECT_EQ(runtime->frameCount(), 60);
  EXPECT_EQ(runtime->now(), 1000);

  std::vector<double> clockAtFrames;
  auto listener = makeListener([&](Event&) { clockAtFrames.push_back(runtime->now()); });
  runtime->events().addEventListener(Event::FRAME_TICK, listener);
  runtime->runFrames(2);
  EXPECT_EQ(clockAtFrames, (std::vector<double>{1016, 1033}));
}

TEST_F(HeadlessRuntimeTest, TimersFireByDueTimeThenCreationOrder) {
  timeout(30, "a30");
  timeout(10, "b10");
  interval(10, "c10-repeat");
  timeout(10, "d10");
  timeout(5, "e5");
  runtime->runFrames(1);  // 16.7 ms
  EXPECT_EQ(log, (Log{"e5", "b10", "c10-repeat", "d10"}));
  log.clear();
  runtime->runFrames(1);  // 33.3 ms: the interval's next beat (20) comes before the 30 ms timeout
  EXPECT_EQ(log, (Log{"c10-repeat", "a30"}));
}

TEST_F(HeadlessRuntimeTest, RepeatingTimerFiresOncePerFrameAtMostAndDoesNotDrift) {
  interval(1, "fast");
  runtime->runFrames(3);
  EXPECT_EQ(log.size(), 3u);
  log.clear();
  interval(1000, "slow");
  runtime->advance(10'000);
  EXPECT_EQ(std::count(log.begin(), log.end(), "slow"), 10);
}

TEST_F(HeadlessRuntimeTest, AnEndlessDelayNeverComesAndABadOneIsNought) {
  timeout(std::numeric_limits<double>::infinity(), "endless");
  interval(1e300, "endless-repeat");
  timeout(std::nan(""), "nan");
  runtime->advance(1000);
  EXPECT_EQ(log, (Log{"nan"}));
}

TEST_F(HeadlessRuntimeTest, ClearingInsideCallbacks) {
  IRuntime::TimerId self = 0, victim = 0;
  int selfCalls = 0;
  self = runtime->setInterval(1, [&] {
    ++selfCalls;
    runtime->clearTimer(self);
    runtime->clearTimer(victim);  // due in this same frame, after us
    runtime->clearTimer(self);    // clearing twice is harmless
  });
  victim = timeout(1, "victim");
  timeout(1, "survivor");
  runtime->runFrames(3);
  EXPECT_EQ(selfCalls, 1);
  EXPECT_EQ(log, (Log{"survivor"}));
}

TEST_F(HeadlessRuntimeTest, TimerSetInsideACallbackWaitsForTheNextFrame) {
  runtime->setTimeout(0, [&] {
    log.push_back("first");
    timeout(0, "second");
  });
  runtime->runFrames(1);
  EXPECT_EQ(log, (Log{"first"}));
  runtime->runFrames(1);
  EXPECT_EQ(log, (Log{"first", "second"}));
}

TEST_F(HeadlessRuntimeTest, AnOwnersDeathSilencesAndDropsItsTimers) {
  struct Case {
    const char* name;
    OwnerKind kind;
    bool repeating;
    bool diesInTheSameFrame;  // killed by a timer due just before its own
  };
  for (const Case& c : {Case{"shared timeout", OwnerKind::Shared, false, false},
                        Case{"shared interval", OwnerKind::Shared, true, false},
                        Case{"token timeout", OwnerKind::Token, false, false},
                        Case{"token interval", OwnerKind::Token, true, false},
                        Case{"shared, same frame", OwnerKind::Shared, true, true},
                        Case{"token, same frame", OwnerKind::Token, false, true}}) {
    HeadlessRuntime clock;
    auto widget = std::make_shared<Widget>();
    auto captured = std::make_shared<int>();  // tells whether the callback was let go
    int heard = 0;
    auto call = [raw = widget.get(), captured, &heard] {
      ++raw->calls;  // reads freed memory if the timer outlives its owner
      ++heard;
    };
    if (c.diesInTheSameFrame) clock.setTimeout(20, [&widget] { widget.reset(); });
    const auto schedule = c.repeating ? &IRuntime::setInterval : &IRuntime::setTimeout;
    (clock.*schedule)(c.repeating ? 20 : 30, std::move(call), ownerOf(widget, c.kind));
    clock.runFrames(1);  // 16.7 ms: nothing due yet
    if (!c.diesInTheSameFrame) widget.reset();
    clock.advance(1000);
    EXPECT_EQ(heard, 0) << c.name;
    EXPECT_EQ(captured.use_count(), 1) << c.name;
  }
}

TEST_F(HeadlessRuntimeTest, AnOwnerIsDroppedEvenBeforeItsLongTimerIsDue) {
  auto widget = std::make_shared<Widget>();
  const auto captured = std::make_shared<int>();
  runtime->setInterval(60'000, [captured] {}, widget->token);
  widget.reset();
  runtime->runFrames(1);
  EXPECT_EQ(captured.use_count(), 1);
}

TEST_F(HeadlessRuntimeTest, ASharedOwnerLivesThroughItsCallbackAndTheTimerFiresWhileItLives) {
  auto holder = std::make_shared<Widget>();
  std::weak_ptr<Widget> watch = holder;
  runtime->setInterval(
      10,
      [&holder, raw = holder.get()] {
        if (raw->calls > 0) holder.reset();  // the last outside reference, mid-callback
        raw->calls += 10;                      // still ours until the callback returns
      },
      holder);
  runtime->runFrames(1);
  EXPECT_EQ(holder->calls, 10);
  runtime->runFrames(1);
  EXPECT_TRUE(watch.expired());
  runtime->runFrames(3);  // and nothing more is heard of it
}

TEST_F(HeadlessRuntimeTest, TimerIdsAreNeverZeroNorReused) {
  const auto a = timeout(0, "a");
  runtime->clearTimer(a);
  const auto b = timeout(0, "b");
  EXPECT_NE(a, 0u);
  EXPECT_NE(a, b);
}

TEST_F(HeadlessRuntimeTest, ScriptedInputArrivesInOrderAtTheNextFrame) {
  recordEvents({IRuntime::TOUCH, IRuntime::KEY_DOWN, IRuntime::KEY_UP, Event::ACTIVATE});
  runtime->postTouch({RawTouch::Phase::Began, 1, 2});
  runtime->postTouch({RawTouch::Phase::Moved, 3, 4});
  runtime->postKeyDown('A');
  runtime->postTouch({RawTouch::Phase::Ended, 5, 6});
  runtime->postKeyUp('A');
  runtime->postActivate();
  runtime->advance(16);
  EXPECT_TRUE(log.empty());
  runtime->advance(1);
  EXPECT_EQ(log, (Log{"touch:0@1,2", "touch:1@3,4", "keyDown:65", "touch:2@5,6", "keyUp:65", "activate"}));
}

TEST_F(HeadlessRuntimeTest, ATouchListenerMayKeepOrReplaceWhatItWasGiven) {
  std::any kept;
  auto keep = makeListener([&](Event& event) {
    if (!kept.has_value()) kept = event.data();
  });
  auto replace = makeListener([](Event& event) { event.setData(std::string("mine")); });
  runtime->events().addEventListener(IRuntime::TOUCH, keep);
  runtime->events().addEventListener(IRuntime::TOUCH, replace);
  recordEvents({IRuntime::TOUCH});
  runtime->postTouch({RawTouch::Phase::Began, 1, 2});
  runtime->runFrames(1);
  runtime->postTouch({RawTouch::Phase::Moved, 3, 4});
  runtime->postTouch({RawTouch::Phase::Ended, 5, 6});
  runtime->runFrames(1);
  EXPECT_EQ(log, (Log{"touch", "touch", "touch"})) << "the last listener hears what the one before put in";
  runtime->events().removeEventListener(IRuntime::TOUCH, replace);
  runtime->postTouch({RawTouch::Phase::Moved, 7, 8});
  runtime->runFrames(1);
  EXPECT_EQ(log.back(), "touch:1@7,8");
  ASSERT_NE(std::any_cast<RawTouch>(&kept), nullptr);
  EXPECT_EQ(std::any_cast<RawTouch>(kept).x, 1) << "a kept copy is the listener's own";
}

TEST_F(HeadlessRuntimeTest, InputPostedDuringAFrameWaitsForTheNext) {
  recordEvents({IRuntime::KEY_UP});
  auto poster = makeListener([&](Event&) { runtime->postKeyUp('B'); });
  runtime->events().addEventListener(Event::FRAME_TICK, poster);
  runtime->runFrames(1);
  EXPECT_TRUE(log.empty());
  runtime->events().removeEventListener(Event::FRAME_TICK, poster);
  runtime->runFrames(1);
  EXPECT_EQ(log, (Log{"keyUp:66"}));
}

TEST_F(HeadlessRuntimeTest, ResizeChangesTheStageBeforeItsEvent) {
  EXPECT_EQ(runtime->stageWidth(), 480);
  EXPECT_EQ(runtime->stageHeight(), 762);
  StageSize seen, sizeInEvent;
  auto listener = makeListener([&](Event& event) {
    seen = {runtime->stageWidth(), runtime->stageHeight()};
    sizeInEvent = std::any_cast<StageSize>(event.data());
  });
  runtime->events().addEventListener(Event::RESIZE, listener);
  runtime->postResize(600, 900);
  EXPECT_EQ(runtime->stageWidth(), 480);
  runtime->runFrames(1);
  EXPECT_EQ(seen.width, 600);
  EXPECT_EQ(seen.height, 900);
  EXPECT_EQ(sizeInEvent.width, 600);
  EXPECT_EQ(sizeInEvent.height, 900);
}

TEST_F(HeadlessRuntimeTest, BackKeyQuitsUnlessItsDefaultIsPrevented) {
  auto preventer = makeListener([](Event& event) { event.preventDefault(); });
  runtime->events().addEventListener(IRuntime::KEY_DOWN, preventer);
  runtime->postKeyDown(KeyData::BACK);
  runtime->runFrames(1);
  EXPECT_FALSE(runtime->quitRequested());

  runtime->events().removeEventListener(IRuntime::KEY_DOWN, preventer);
  runtime->postKeyDown('Q');
  runtime->postKeyUp(KeyData::BACK);
  runtime->runFrames(1);
  EXPECT_FALSE(runtime->quitRequested());
  runtime->postKeyDown(KeyData::BACK);
  runtime->runFrames(1);
  EXPECT_TRUE(runtime->quitRequested());
}

// What is opened goes to the system as written: only https, with no user, blanks or controls.
TEST_F(HeadlessRuntimeTest, OpensOnlyWellFormedSecureWebAddresses) {
  PlatformLog::setHook([](const std::string&) {});
  for (const char* url : {"https://store.example/app?id=com.quorvia.pelloria", "https://[::1]:8443/x", "http://example.com",
                          "file:///etc/passwd", "javascript:alert(1)", "", "market://details?id=x", "https://",
                          "https://user:secret@store.example/", "https://store.example/a b", "https://store.example/\n",
                          "https://store.example/\x7f", "https://store.example\t/", "HTTPS://store.example/",
                          " https://store.example/", "https://store.example/\"quoted\""})
    runtime->openURL(url);
  EXPECT_EQ(runtime->openedURLs(), (Log{"https://store.example/app?id=com.quorvia.pelloria", "https://[::1]:8443/x"}));
  PlatformLog::setHook(nullptr);
}

TEST_F(HeadlessRuntimeTest, WallClockMovesWithVirtualTimeOrComesFromTheInjectedSource) {
  const auto start = runtime->wallClockMs();
  runtime->advance(5000);
  EXPECT_EQ(runtime->wallClockMs() - start, 5000);

  std::int64_t deviceClock = 1'600'000'000'000;
  HeadlessRuntime::Options options;
  options.wallClock = [&] { return deviceClock; };
  HeadlessRuntime injected(options);
  EXPECT_EQ(injected.wallClockMs(), 1'600'000'000'000);
  deviceClock -= 3'600'000;  // the user turned the device clock back
  EXPECT_EQ(injected.wallClockMs(), 1'599'996'400'000);
}

TEST_F(HeadlessRuntimeTest, RunStopsAfterItsFrameOrTimeBudget) {
  struct Case {
    const char* rule;
    RuntimeBase::RunLimits limits;
    std::int64_t frames;
  };
  for (const Case& c : {Case{"frames", {7, 0}, 7}, Case{"seconds", {0, 2}, 120},
                        Case{"first of both", {30, 2}, 30}}) {
    HeadlessRuntime::Options options;
    options.limits = c.limits;
    HeadlessRuntime limited(options);
    EXPECT_EQ(limited.run(), 0) << c.rule;
    EXPECT_EQ(limited.frameCount(), c.frames) << c.rule;
  }
}

TEST_F(HeadlessRuntimeTest, RunStopsAtQuitAfterTheFrameWithItsExitCode) {
  int framesAfterQuit = 0;
  runtime->setTimeout(100, [&] { runtime->quit(3); });
  auto listener = makeListener([&](Event&) { framesAfterQuit += runtime->quitRequested(); });
  runtime->events().addEventListener(IRuntime::RENDER, listener);
  EXPECT_EQ(runtime->run(), 3);
  EXPECT_EQ(runtime->frameCount(), 6);  // the first frame at or after 100 ms
  EXPECT_EQ(framesAfterQuit, 1);        // that frame still finishes
}

TEST_F(HeadlessRuntimeTest, HasNoRendererAndKnowsItsFolder) {
  EXPECT_EQ(runtime->renderer(), nullptr);
  EXPECT_FALSE(runtime->applicationDirectory().empty());
  EXPECT_NE(runtime->applicationDirectory().back(), '/');
  HeadlessRuntime::Options options;
  options.applicationDirectory = "/opt/pelloria";
  HeadlessRuntime placed(options);
  EXPECT_EQ(placed.applicationDirectory(), "/opt/pelloria");
}

}  // namespace
}  // namespace pelloria::platform
