/*
 * Checks how queued work is run in timed passes, and what its callers are told about it. Two
 * clocks are kept apart: the headless runtime's virtual time starts the passes, while budgetClock,
 * moved by the actions themselves, decides when a pass has used up its time. A test invokes work,
 * calls tick() for one pass, then compares the shared list of what ran and the status of the
 * returned actions. The kill switch in front of the worker and the repeating analytics timer are
 * covered on the same runtime.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "AnalyticsFixtures.h"
#include "connect/AnalyticsTimer.h"
#include "connect/AsyncStatus.h"
#include "connect/BackgroundWorker.h"
#include "connect/IAsyncAction.h"
#include "connect/SilentModeKillSwitch.h"
#include "connect/TimeSpan.h"
#include "platform/events/Event.h"
#include "platform/events/OwnedListener.h"
#include "platform/runtime/HeadlessRuntime.h"

namespace pelloria {
namespace {

// The worker on virtual time, its budget on a clock that only the actions move.
class BackgroundWorkerTest : public ::testing::Test {
 protected:
  std::shared_ptr<BackgroundWorker> worker(bool debug = false) {
    // A pass has a budget of 30 ms and passes are 100 ms apart, which is what tick() advances. The
    // clock lambda reads the fixture's member, so the fixture must outlive the worker.
    return std::make_shared<BackgroundWorker>(runtime, debug, 30, 100, [this] { return budgetClock; });
  }
  // Work that takes the given time of the budget and notes that it ran.
  std::function<void()> costing(double ms, std::string name) {
    return [this, ms, name] {
      // The cost is added while the action runs, so the worker sees it when it next reads the
      // clock. No real time passes.
      budgetClock += ms;
      ran.push_back(name);
    };
  }
  void tick() { runtime->advance(100); }

  std::shared_ptr<platform::HeadlessRuntime> runtime = std::make_shared<platform::HeadlessRuntime>();
  double budgetClock = 0;
  std::vector<std::string> ran;
};

// The budget is checked between actions, never within one. With costs 20, 20, 20 the clock stands
// at 20 after the first, so the second runs; at 40 the pass stops and the third waits for the next
// tick, giving the counts 2 and 3. At exactly 30 the pass goes on, since the limit has to be
// exceeded.
TEST_F(BackgroundWorkerTest, APassStopsOnceMoreThanTheBudgetHasGoneBy) {
  struct Case {
    const char* rule;
    std::vector<double> costs;
    std::vector<int> ranAfterEachTick;
  };
  const std::vector<Case> cases = {
      {"three of 20 ms: the second passes the budget", {20, 20, 20}, {2, 3}},
      {"one of 50 ms still runs whole", {50, 1}, {1, 2}},
      {"exactly 30 ms goes on", {30, 0, 1}, {3, 3}},
      {"nothing waiting", {}, {0, 0}},
  };
  for (const auto& c : cases) {
    // Only the list is cleared. budgetClock runs on from case to case, so the budget has to be
    // measured from the start of each pass and not from zero.
    ran.clear();
    const auto dispatcher = worker();
    for (std::size_t i = 0; i < c.costs.size(); ++i) dispatcher->invoke(costing(c.costs[i], std::to_string(i)));
    EXPECT_TRUE(ran.empty()) << c.rule << ": nothing runs in the caller's turn";
    std::vector<int> counts;
    for (std::size_t t = 0; t < c.ranAfterEachTick.size(); ++t) {
      tick();
      counts.push_back(static_cast<int>(ran.size()));
    }
    EXPECT_EQ(counts, c.ranAfterEachTick) << c.rule;
    for (std::size_t i = 0; i < ran.size(); ++i) EXPECT_EQ(ran[i], std::to_string(i)) << c.rule << ": call order";
  }
}

// The event store's one flush per pass sits between the work and the reports that it is done.
TEST_F(BackgroundWorkerTest, APassIsBracketedOnceAndItsActionsReportAfterTheBrackets) {
  const auto dispatcher = worker();
  dispatcher->setPassBrackets({.begin = [this] { ran.push_back("begin"); }, .end = [this] { ran.push_back("end"); }});
  std::vector<platform::Listener> listeners;
  for (const char* name : {"a", "b", "c"}) {
    const auto action = dispatcher->invoke(costing(20, name));
    // The name is captured by value because the listener runs in a later tick, when the loop
    // variable is gone.
    listeners.push_back(platform::makeListener([this, name](platform::Event&) { ran.push_back(std::string("told ") + name); }));
    action->addEventListener(platform::Event::COMPLETE, listeners.back());
  }
  tick();
  tick();
  tick();  // nothing waits: no brackets
  // At 20 ms each, a and b use 40 of the 30 ms budget, so c falls into a second pass with brackets
  // of its own.
  EXPECT_EQ(ran, (std::vector<std::string>{"begin", "a", "b", "end", "told a", "told b", "begin", "c", "end", "told c"}));
}

TEST_F(BackgroundWorkerTest, AThrowEndsOnlyItsOwnAction) {
  const auto dispatcher = worker();
  const auto failing = dispatcher->invoke([] { throw std::runtime_error("broken"); });
  const auto next = dispatcher->invoke(costing(0, "next"));
  // An action counts as started from the moment it is queued, before its work has run. Statuses
  // are compared by address, as each is one shared object.
  EXPECT_EQ(&failing->status(), &AsyncStatus::Started());
  tick();
  EXPECT_EQ(&failing->status(), &AsyncStatus::Exception());
  // Rethrowing a null exception pointer is undefined behaviour, so the test must stop here if none
  // was kept.
  ASSERT_TRUE(failing->exception());
  EXPECT_THROW(std::rethrow_exception(failing->exception()), std::runtime_error);
  EXPECT_EQ(&next->status(), &AsyncStatus::Completed());
  EXPECT_EQ(ran, (std::vector<std::string>{"next"}));
}

TEST_F(BackgroundWorkerTest, ListenersHearOnceBeforeOrAfterTheEnd) {
  const auto dispatcher = worker();
  const auto action = dispatcher->invoke(costing(0, "work"));
  int early = 0, late = 0;
  const auto earlyListener = platform::makeListener([&](platform::Event&) { ++early; });
  const auto lateListener = platform::makeListener([&](platform::Event&) { ++late; });
  action->addEventListener(platform::Event::COMPLETE, earlyListener);
  tick();
  tick();
  // The action has already ended, so this listener is told during the call itself; no tick follows
  // that could tell it.
  action->addEventListener(platform::Event::COMPLETE, lateListener);
  action->execute();  // dropped after its run: does nothing, tells nobody again
  EXPECT_EQ(early, 1);
  EXPECT_EQ(late, 1);
}

TEST_F(BackgroundWorkerTest, ACanceledActionStillRunsInItsTurn) {
  const auto dispatcher = worker();
  const auto action = dispatcher->invoke(costing(0, "work"));
  int told = 0;
  const auto listener = platform::makeListener([&](platform::Event&) { ++told; });
  action->addEventListener(platform::Event::COMPLETE, listener);
  // Canceling changes the status but leaves the work in the queue. The run then overwrites
  // Canceled with Completed, and the listener is told once in all.
  action->cancel();
  EXPECT_EQ(&action->status(), &AsyncStatus::Canceled());
  tick();
  EXPECT_EQ(&action->status(), &AsyncStatus::Completed());
  EXPECT_EQ(told, 1);
}

// Work refused in silent mode is dropped, not postponed: its action comes back already canceled,
// and a listener added to it is told at once. The same switch passes work on again after the mode
// is turned off, so the mode is looked up at each invoke, and just "later" runs.
TEST_F(BackgroundWorkerTest, SilentModeRunsNothingAndAnswersAtOnce) {
  const auto environment = testing::environment();
  environment->setSilentMode(true);
  SilentModeKillSwitch killSwitch(worker(), environment);
  const auto action = killSwitch.invoke(costing(0, "work"));
  EXPECT_EQ(&action->status(), &AsyncStatus::Canceled());
  int told = 0;
  const auto listener = platform::makeListener([&](platform::Event&) { ++told; });
  action->addEventListener(platform::Event::COMPLETE, listener);
  EXPECT_EQ(told, 1);
  tick();
  EXPECT_TRUE(ran.empty());
  environment->setSilentMode(false);
  killSwitch.invoke(costing(0, "later"));
  tick();
  EXPECT_EQ(ran, (std::vector<std::string>{"later"}));
}

// No tick is needed in debug mode. A throw reaches the caller of invoke instead of being kept in
// the action, as it is in a normal pass.
TEST_F(BackgroundWorkerTest, DebugModeRunsInTheCallAndRethrows) {
  const auto dispatcher = worker(true);
  const auto action = dispatcher->invoke(costing(0, "now"));
  EXPECT_EQ(ran, (std::vector<std::string>{"now"}));
  EXPECT_EQ(&action->status(), &AsyncStatus::Completed());
  EXPECT_THROW(dispatcher->invoke([] { throw std::invalid_argument("refused"); }), std::invalid_argument);
}

TEST_F(BackgroundWorkerTest, AWorkerGoneLeavesItsTimerSilent) {
  auto dispatcher = worker();
  dispatcher->invoke(costing(0, "orphan"));
  // The worker goes while an action still waits. The runtime lives on and its time moves, but the
  // waiting work is dropped with the worker.
  dispatcher.reset();
  tick();
  EXPECT_TRUE(ran.empty());
}

TEST_F(BackgroundWorkerTest, AnAnalyticsTimerKeepsCallingAFailingAction) {
  AnalyticsTimer timer(runtime);
  std::vector<double> calls;
  timer.init(
      [&] {
        // The call is noted before the throw, so a failing check still counts.
        calls.push_back(runtime->now());
        throw std::runtime_error("check failed");
      },
      TimeSpan(1000));
  // Three intervals of 1000 ms fit into 3100 ms; the spare 100 ms leaves room for calls that come
  // a little late, which is why the gaps are checked as at least 1000.
  runtime->advance(3100);
  ASSERT_EQ(calls.size(), 3u);
  for (std::size_t i = 1; i < calls.size(); ++i) EXPECT_GE(calls[i] - calls[i - 1], 1000);
  timer.dispose();
  runtime->advance(2000);
  EXPECT_EQ(calls.size(), 3u);
}

}  // namespace
}  // namespace pelloria
