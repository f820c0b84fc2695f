/*
 * Drives a timer manager and its timers on a clock that the test moves by hand. Each frame()
 * advances that clock and dispatches a frame event; the manager reads the clock, advances its
 * timers by the difference, and the results show up as logged events, callback counts and elapsed
 * times. The later tests cover lifetime: timers removed in the middle of a frame, owners that die,
 * and a destroyed manager.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/timer/TickTimer.h"
#include "core/timer/TickTimerEvent.h"
#include "core/timer/TimerManager.h"
#include "platform/events/OwnerToken.h"

namespace pelloria {
namespace {

using ::testing::ElementsAre;

// Frames on a virtual clock.
class TimerTest : public ::testing::Test {
 protected:
  // The clock moves before the event goes out, because the manager reads it while handling the
  // event; the other way round each step would lag one frame behind.
  void frame(double ms) {
    now += ms;
    frames.dispatchEventWith(platform::Event::FRAME_TICK);
  }

  // Records every event type a dispatcher sends, in order.
  platform::Listener recordOn(platform::EventDispatcher& source) {
    auto listener = platform::makeListener([this](platform::Event& e) { log.push_back(e.type()); });
    for (const char* type : {TickTimerEvent::UPDATE, TickTimerEvent::TICK}) source.addEventListener(type, listener);
    return listener;
  }

  // Starts away from zero on purpose of the arithmetic: after a first frame of 40 ms the manager
  // reports 40, not 1040, so only differences count.
  double now = 1000;
  platform::EventDispatcher frames;
  // Declared after the clock and the dispatcher it uses, so both are built before it and destroyed
  // after it.
  std::shared_ptr<TimerManager> manager = std::make_shared<TimerManager>(frames, [this] { return now; });
  std::vector<std::string> log;
};

TEST_F(TimerTest, TickTimerReportsUpdatesAndOneTickPerSecondChange) {
  TickTimer timer(false);
  const auto listener = recordOn(timer);
  // 999 + 1 reaches 1000 and enters a new second, which gives a tick after the update. The next
  // 500 ms end at 1500, still in that second, so only an update follows.
  timer.setTime(999);
  timer.update(1);
  EXPECT_THAT(log, ElementsAre("tte.update", "tte.tick"));
  timer.update(500);
  EXPECT_THAT(log, ElementsAre("tte.update", "tte.tick", "tte.update"));
  log.clear();
  TickTimer jump(false);
  const auto jumpListener = recordOn(jump);
  // 0 to 2500 passes two second boundaries in one step, yet a single tick is reported.
  jump.update(2500);
  EXPECT_THAT(log, ElementsAre("tte.update", "tte.tick"));
}

TEST_F(TimerTest, PausedTimerAndTimeSettersReportNothing) {
  // A default-constructed timer starts paused, so update(5000) adds nothing. The setters work
  // regardless: 10 + 2000 - 5 = 2005.
  TickTimer timer;
  const auto listener = recordOn(timer);
  timer.update(5000);
  timer.setTime(10);
  timer.addTime(2000);
  timer.subtractTime(5);
  EXPECT_TRUE(log.empty());
  EXPECT_DOUBLE_EQ(timer.elapsed(), 2005);
  EXPECT_TRUE(timer.paused());
  timer.start();
  EXPECT_TRUE(timer.running());
}

TEST_F(TimerTest, FramesAdvanceTimersBySpeedAndReportOnTheManager) {
  const auto timer = std::make_shared<TickTimer>(false);
  // The two speeds multiply: a 40 ms frame gives 40 x 2 x 0.5 = 40 ms on this timer. The manager's
  // elapsedTime() ignores its own speed and also reads 40.
  timer->setSpeed(0.5);
  manager->addTimer(timer);
  manager->setSpeed(2);
  const auto listener = recordOn(*manager);
  frame(40);
  EXPECT_DOUBLE_EQ(timer->elapsed(), 40);
  EXPECT_DOUBLE_EQ(manager->elapsedTime(), 40);
  frame(960);
  // The manager's own timer stands at 80 ms after the first frame and at 2000 ms after the second,
  // so the tick comes with the second update, and only once.
  EXPECT_THAT(log, ElementsAre("tte.update", "tte.update", "tte.tick"));  // own timer at 2 x 1000 ms
}

TEST_F(TimerTest, PausingTheManagerGivesNoCatchUp) {
  const auto timer = std::make_shared<TickTimer>(false);
  manager->addTimer(timer);
  frame(10);
  manager->setPaused(true);
  // The clock runs on to 6010 during the pause, but those 5000 ms are dropped. The frame after
  // resuming counts its own 16 ms, giving 10 + 16 = 26.
  frame(5000);
  EXPECT_DOUBLE_EQ(manager->elapsedTime(), 10);
  manager->setPaused(false);
  frame(16);
  EXPECT_DOUBLE_EQ(timer->elapsed(), 26);
}

TEST_F(TimerTest, NamedTimersKeepTheirNameUntilRemoved) {
  const auto first = std::make_shared<TickTimer>();
  EXPECT_EQ(manager->addNamedTimer("lives", first), first);
  // A name in use is refused with nullptr, and the first timer keeps its place.
  EXPECT_EQ(manager->addNamedTimer("lives", std::make_shared<TickTimer>()), nullptr);
  EXPECT_EQ(manager->findTimer("lives"), first);
  EXPECT_EQ(first->timerName(), "lives");

  manager->removeTimer(first);
  EXPECT_EQ(manager->findTimer("lives"), nullptr);
  const auto second = std::make_shared<TickTimer>();
  manager->addNamedTimer("lives", second);
  manager->removeTimerByName("lives");
  EXPECT_EQ(manager->findTimer("lives"), nullptr);
  // Removing a name or a timer that is already out has to pass without effect.
  manager->removeTimerByName("lives");
  manager->removeTimer(second);

  const auto renamed = std::make_shared<TickTimer>();
  manager->addNamedTimer("lives", renamed);
  // The manager goes on using the name given at registration: after this rename "lives" still
  // finds the entry to remove, and the name is free again afterwards.
  renamed->setTimerName("other");
  manager->removeTimerByName("lives");
  EXPECT_EQ(manager->findTimer("lives"), nullptr);
  EXPECT_NE(manager->addNamedTimer("lives", std::make_shared<TickTimer>()), nullptr);
}

TEST_F(TimerTest, CompletionCallsBackAndRemovesAutomatically) {
  const auto timer = std::make_shared<TickTimer>(false);
  int completions = 0;
  manager->addNamedTimer("done", timer, {}, {}, [&] { ++completions; });
  // Sent by hand, since no timer here completes by itself. The manager hears it on the timer, runs
  // the completion callback and, by default, drops the timer, so the next frame no longer advances
  // it.
  TickTimerEvent complete(TickTimerEvent::COMPLETE);
  timer->dispatchEvent(complete);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(manager->findTimer("done"), nullptr);
  frame(100);
  EXPECT_DOUBLE_EQ(timer->elapsed(), 0);

  const auto kept = std::make_shared<TickTimer>(false);
  // The last argument turns automatic removal off: the timer still advances after its completion.
  manager->addTimer(kept, {}, {}, {}, false);
  kept->dispatchEvent(complete);
  frame(100);
  EXPECT_DOUBLE_EQ(kept->elapsed(), 100);
}

TEST_F(TimerTest, UpdateOnlyCallbackRunsOnEveryUnpausedFrame) {
  const auto timer = std::make_shared<TickTimer>(false);
  int updates = 0;
  // The first callback is the one for updates. It runs in two of the three frames, as the timer is
  // paused for the last.
  manager->addTimer(timer, [&] { ++updates; });
  frame(16);
  frame(16);
  timer->pause();
  frame(16);
  EXPECT_EQ(updates, 2);
}

TEST_F(TimerTest, CallbacksMayRemoveTimersDuringAFrame) {
  const auto second = std::make_shared<TickTimer>(false);
  std::shared_ptr<TickTimer> first = std::make_shared<TickTimer>(false);
  // Removes the running timer and one still waiting its turn, then adds a third, all while the
  // manager is going through its timers. The second must stay at 0, so a removal counts at once
  // and not from the next frame.
  manager->addTimer(first, [&] {
    manager->removeTimer(first);
    manager->removeTimer(second);
    manager->addTimer(std::make_shared<TickTimer>(false));
  });
  manager->addTimer(second);
  frame(10);
  EXPECT_DOUBLE_EQ(second->elapsed(), 0);
}

// What adds tick timers on its own behalf: a shared object, or one that names its token.
struct Widget {
  platform::OwnerToken token;
  int calls = 0;
};

TEST_F(TimerTest, AnOwnersDeathSilencesItsTimerAndTakesItOut) {
  struct Case {
    const char* name;
    bool tokenOwner;
    bool named;
  };
  for (const Case& c : {Case{"shared", false, false}, Case{"token", true, false},
                        Case{"shared, named", false, true}, Case{"token, named", true, true}}) {
    auto widget = std::make_shared<Widget>();
    // The owner is held weakly in both forms, through the widget's token or the widget itself, so
    // registering a timer does not keep the widget alive.
    const std::weak_ptr<const void> owner =
        c.tokenOwner ? widget->token.weak() : std::weak_ptr<const void>(widget);
    const auto timer = std::make_shared<TickTimer>(false);
    const auto call = [raw = widget.get()] { ++raw->calls; };  // freed memory once the widget dies
    if (c.named) manager->addNamedTimer("board", timer, call, call, call, true, owner);
    else manager->addTimer(timer, call, call, call, true, owner);
    // 16 ms stay within the first second, so just the update callback runs and one call is
    // expected.
    frame(16);
    EXPECT_EQ(widget->calls, 1) << c.name;
    widget.reset();
    frame(1000);
    // The timer is not even advanced in the frame after its owner's death: it stays at 16, though
    // 1000 ms more would also have brought a tick.
    EXPECT_DOUBLE_EQ(timer->elapsed(), 16) << c.name;
    EXPECT_EQ(manager->findTimer("board"), nullptr) << c.name;
    EXPECT_EQ(timer.use_count(), 1) << c.name;  // the manager let it go
  }
}

TEST_F(TimerTest, AnOwnerThatDiesInOneCallbackHearsNoOtherOfTheSameStep) {
  auto holder = std::make_shared<Widget>();
  const auto timer = std::make_shared<TickTimer>(false);
  // 990 + 16 = 1006 enters a new second, so an update and a tick are both due in the same step.
  // The update drops the last outside reference to the owner, and the tick must then be withheld.
  timer->setTime(990);
  manager->addTimer(
      timer,
      [&holder, raw = holder.get()] {
        holder.reset();
        ++raw->calls;  // held for the length of the call
      },
      [raw = holder.get()] { ++raw->calls; },  // the tick right after: its owner is gone
      {}, true, holder);
  frame(16);
  EXPECT_EQ(holder, nullptr);
  // One reference means the timer was taken out within that same frame.
  EXPECT_EQ(timer.use_count(), 1);
}

TEST_F(TimerTest, DestroyStopsTheFrameStep) {
  const auto timer = std::make_shared<TickTimer>(false);
  manager->addTimer(timer);
  // After this the frame event has no effect on the manager: neither the timer nor the manager's
  // own elapsed time moves.
  manager->destroy();
  frame(100);
  EXPECT_DOUBLE_EQ(timer->elapsed(), 0);
  EXPECT_DOUBLE_EQ(manager->elapsedTime(), 0);
}

TEST_F(TimerTest, EventTextForm) {
  EXPECT_EQ(TickTimerEvent(TickTimerEvent::TICK).toString(),
            "[TickTimerEvent type=\"tte.tick\" bubbles=false cancelable=false eventPhase=0]");
}

}  // namespace
}  // namespace pelloria
