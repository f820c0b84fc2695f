#include "engine/model/BoardCascade.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/model/BoardClock.h"
#include "engine/model/GridGeometry.h"
#include "SmallTiles.h"

namespace pelloria {
namespace {

// A whole sequence on the model alone, fed 30 ms ticks: on a 3 x 2 board where every pair is a
// Mama match (largest size 1), the first pair's refill makes a second, whose refill makes none.
TEST(BoardCascadeTest, ACheckClearsRefillsAndChecksAgainUntilACheckFindsNothing) {
  const GridGeometry grid = mamaGrid(3, 2);
  BoardModel model;
  const int colors[3][2] = {{1, 3}, {1, 2}, {2, 3}};  // by column, top row first
  laySmallTiles(model, grid, colors, [](int) { return 0; });
  BoardClock clock;
  BoardCascade cascade(model, grid, clock);
  std::vector<int> refills = {3, 1, 2, 1};  // the colours drawn, in order
  std::size_t drawn = 0;
  const auto draw = [&](int, int) { return refills.at(drawn++); };

  std::string log;
  double now = 0;
  double lastFill = 0;
  bool found = !cascade.check(std::nullopt).empty();
  ASSERT_TRUE(found);
  cascade.schedule();
  while (!clock.isIdle()) {
    now += PLAY_TICK;
    switch (clock.tick(PLAY_TICK)) {
      case BoardClock::Due::Clear: {
        std::vector<ClearEvent> events;
        cascade.clear(true, events);
        cascade.fill(false, draw, [](const TileAddedEvent&) {});
        lastFill = now;
        log += "clear ";
        break;
      }
      case BoardClock::Due::Check:
        // The last tile of two grows in after 0.6 s, 2 x 0.08 s and the Mama match's 0.8 s.
        EXPECT_GE(now - lastFill, 0.6 + 2 * BoardRefill::DELAY_PER_TILE + BoardRefill::MAMA_MATCH_DELAY - PLAY_TICK);
        found = !cascade.check(std::nullopt).empty();
        log += found ? "check " : "end";
        if (found) cascade.schedule();
        break;
      case BoardClock::Due::Nothing: break;
    }
  }
  EXPECT_EQ(log, "clear check clear end");
  EXPECT_EQ(drawn, refills.size());
  const int expected[3][2] = {{2, 1}, {1, 2}, {2, 3}};
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 2; ++row)
      EXPECT_EQ(model.tile(model.tileAt(col, row))->value.color, expected[col][row]) << col << "," << row;
}

// The merge sound rises with the merges of one move: every real check adds its merges, a check
// that finds the queued tiles again adds none, and the next move starts from nothing.
TEST(BoardCascadeTest, CountsTheMergesOfAMoveUntilTheNextMoveStarts) {
  const GridGeometry grid = mamaGrid(3, 2);
  BoardModel model;
  const int colors[3][2] = {{1, 3}, {1, 2}, {2, 3}};  // one pair: the top row's first two
  laySmallTiles(model, grid, colors, [](int) { return 0; });
  BoardClock clock;
  BoardCascade cascade(model, grid, clock);
  EXPECT_EQ(cascade.mergesThisMove(), 0);
  EXPECT_EQ(cascade.check(std::nullopt).size(), 1u);
  EXPECT_TRUE(cascade.check(std::nullopt).empty());
  EXPECT_EQ(cascade.mergesThisMove(), 1);
  cascade.startMove();
  EXPECT_EQ(cascade.mergesThisMove(), 0);
}

}  // namespace
}  // namespace pelloria
