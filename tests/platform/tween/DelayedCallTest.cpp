/*
 * Checks when delayed calls fire, how a key cancels them and how an owner's lifetime limits them.
 * Time moves only through advanceTime, so each test schedules its calls, steps the engine by hand
 * and then counts what ran.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/tween/DelayedCall.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria::platform {
namespace {

TEST(DelayedCall, FiresOnceWhenSteppedTimeReachesTheDelay) {
  TweenEngine engine;
  int calls = 0;
  engine.delayedCall(1.0, [&] { ++calls; });
  for (int i = 0; i < 9; ++i) engine.advanceTime(0.1);
  EXPECT_EQ(calls, 0);
  // Ten additions of 0.1 give 0.9999999999999999 in double arithmetic, so an engine that sums its
  // steps must allow for rounding to fire here.
  engine.advanceTime(0.1);
  EXPECT_EQ(calls, 1);
  engine.advanceTime(5.0);
  EXPECT_EQ(calls, 1);
}

TEST(DelayedCall, ANoughtDelayWaitsForTheNextStep) {
  TweenEngine engine;
  int calls = 0;
  engine.delayedCall(0, [&] { ++calls; });
  EXPECT_EQ(calls, 0);
  engine.advanceTime(0);
  EXPECT_EQ(calls, 1);
}

TEST(DelayedCall, KillByKeyCancelsTheCallsOfThatFunctionOnly) {
  TweenEngine engine;
  // Only the addresses serve as keys: both variables hold 0, yet killing by one must leave the
  // other's call alone.
  const char recheck = 0;
  const char other = 0;
  int rechecks = 0;
  int others = 0;
  int unkeyed = 0;
  engine.delayedCall(
      1.0, [&] { ++rechecks; }, {}, &recheck);
  engine.delayedCall(
      2.0, [&] { ++rechecks; }, {}, &recheck);
  engine.delayedCall(
      1.0, [&] { ++others; }, {}, &other);
  engine.delayedCall(1.0, [&] { ++unkeyed; });
  engine.killDelayedCallsTo(&recheck);
  // A null key must not match the call that was scheduled without one.
  engine.killDelayedCallsTo(nullptr);
  engine.advanceTime(3.0);
  EXPECT_EQ(rechecks, 0);
  EXPECT_EQ(others, 1);
  EXPECT_EQ(unkeyed, 1);
}

// The key's record of its calls stays true through firing, killing and scheduling again.
TEST(DelayedCall, AKeyKillsWhatItScheduledSinceTheLastKill) {
  TweenEngine engine;
  const char key = 0;
  int calls = 0;
  engine.delayedCall(
      0.5, [&] { ++calls; }, {}, &key);
  engine.advanceTime(1.0);  // fired and dropped
  engine.killDelayedCallsTo(&key);
  engine.delayedCall(
      1.0, [&] { calls += 10; }, {}, &key);
  engine.killDelayedCallsTo(&key);
  engine.delayedCall(
      1.0, [&] { calls += 100; }, {}, &key);
  engine.advanceTime(0.5);
  engine.killDelayedCallsTo(&key);
  engine.delayedCall(
      1.0, [&] { calls += 1000; }, {}, &key);
  engine.advanceTime(2.0);
  // The call worth 1 fires at 0.5 s, those worth 10 and 100 are killed before they are due, and
  // the one worth 1000, scheduled at 1.5 s, fires at 2.5 s.
  EXPECT_EQ(calls, 1001);
}

struct Board {
  int steps = 0;
};

TEST(DelayedCall, ACallWhoseOwnerIsGoneNeverRuns) {
  TweenEngine engine;
  auto board = std::make_shared<Board>();
  int calls = 0;
  const auto call = engine.delayedCall(
      0.1, [&calls] { ++calls; }, board);
  board.reset();
  engine.advanceTime(0.5);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(call->isActive());
}

TEST(DelayedCall, TheOwnerOutlivesACallThatDropsItsLastReference) {
  TweenEngine engine;
  std::shared_ptr<Board> board(
      new Board);  // its own allocation: a use after destruction is a use after free
  Board* raw = board.get();
  engine.delayedCall(
      0.1,
      [&board, raw] {
        board.reset();  // the board is destroyed from inside its own call
        // Relies on the engine holding the owner for the duration of the call.
        ++raw->steps;
      },
      board);
  engine.advanceTime(0.1);
  EXPECT_EQ(board, nullptr);
}

}  // namespace
}  // namespace pelloria::platform
