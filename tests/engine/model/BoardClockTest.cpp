/*
 * Checks the two countdowns, to the clear and to the check for matches, by feeding the clock ticks
 * and reading what falls due.
 */
#include "engine/model/BoardClock.h"

#include <gtest/gtest.h>

namespace pelloria {
namespace {

using Due = BoardClock::Due;

// Ticks until something is due; the number of ticks it took.
int ticksUntil(BoardClock& clock, Due due, double tick = 0.03) {
  // Ticks with another result are counted and passed over; -1 means that 999 ticks weren't enough.
  for (int ticks = 1; ticks < 1000; ++ticks)
    if (clock.tick(tick) == due) return ticks;
  return -1;
}

TEST(BoardClock, StartsIdleAndATickOfAnIdleClockDoesNothing) {
  BoardClock clock;
  EXPECT_TRUE(clock.isIdle());
  EXPECT_EQ(clock.tick(10), Due::Nothing);
  EXPECT_EQ(clock.timeUntilClearMatchedTiles(), -1);
  EXPECT_EQ(clock.timeUntilCheckForMatches(), -1);
}

TEST(BoardClock, ThePendingClearHoldsTheCheckAndOneTickNeverDoesBoth) {
  BoardClock clock;
  clock.checkNoSoonerThan(0.59);
  clock.clearNoSoonerThan(0.2);
  // Six ticks make 0.18 s and the seventh 0.21 s. The check then needs its full 20 ticks, 0.6 s
  // for 0.59 s; had it run along, 13 would do.
  EXPECT_EQ(ticksUntil(clock, Due::Clear), 7) << "0.2 s in ticks of 0.03 s";
  EXPECT_DOUBLE_EQ(clock.timeUntilCheckForMatches(), 0.59) << "the check stood still";
  EXPECT_FALSE(clock.isIdle());
  EXPECT_EQ(ticksUntil(clock, Due::Check), 20);
  EXPECT_TRUE(clock.isIdle());

  clock.clearNoSoonerThan(0.01);
  clock.checkNoSoonerThan(0.01);
  EXPECT_EQ(clock.tick(1), Due::Clear);
  EXPECT_EQ(clock.tick(1), Due::Check);
}

TEST(BoardClock, ACountdownIsPushedLaterNeverBroughtForward) {
  BoardClock clock;
  clock.checkNoSoonerThan(1.44);
  clock.checkNoSoonerThan(0.6);
  EXPECT_DOUBLE_EQ(clock.timeUntilCheckForMatches(), 1.44);
  clock.checkNoSoonerThan(2.04);
  EXPECT_DOUBLE_EQ(clock.timeUntilCheckForMatches(), 2.04);
  clock.stop();
  EXPECT_TRUE(clock.isIdle());
}

TEST(BoardClock, ACountdownThatReachesExactlyZeroIsDue) {
  BoardClock clock;
  clock.clearNoSoonerThan(0.5);
  // Quarters and halves are exact in binary, so the second tick lands on zero itself and not just
  // beside it.
  EXPECT_EQ(clock.tick(0.25), Due::Nothing);
  EXPECT_EQ(clock.tick(0.25), Due::Clear);
  // Zero is a pending countdown, unlike the -1 of an idle one.
  clock.clearNoSoonerThan(0);
  EXPECT_EQ(clock.tick(0), Due::Clear) << "a clear asked for at once is due at the next tick";
}

}  // namespace
}  // namespace pelloria
