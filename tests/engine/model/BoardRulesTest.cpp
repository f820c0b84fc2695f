#include "engine/model/BoardRules.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/model/GridGeometry.h"
#include "SmallTiles.h"

namespace pelloria {
namespace {

// A move played on the rules alone, as a game without a screen plays it: the finger's step
// trades a toxic tile with sand beside its twin; the release counts a move and the check takes
// the held tile's pair, a Mama match (largest size 1) whose toxins the refill deals; its clear
// and refill run on the clock, and the next check ends the sequence. Undo then builds the board of the press again, with the
// toxin share it had.
TEST(BoardRulesTest, AMoveIsPlayedAndUndoneOnTheRulesAlone) {
  const GridGeometry grid = mamaGrid(4, 2);
  BoardRules rules(grid);
  BoardModel& model = rules.model();
  const int colors[4][2] = {{1, 2}, {0, 3}, {1, 2}, {0, 3}};  // by column, top row first; 0 is sand
  laySmallTiles(model, grid, colors, [](int color) { return color == 1 ? 8 : 0; });
  EXPECT_EQ(rules.recount().numToxins(), 16);
  const auto x = [&](int col) { return grid.gridX() + (col + 0.5) * grid.tileDiameter(); };
  const double y = grid.gridY() + 0.5 * grid.tileDiameter();

  DragFollower& finger = rules.finger();
  finger.press(x(0), y);
  const int held = finger.tileUnderFinger();
  ASSERT_TRUE(finger.hold(held));
  ASSERT_TRUE(finger.travel(x(1), y));
  finger.beginRun();
  const auto step = finger.turn().step;
  ASSERT_TRUE(step && step->isFirst);
  rules.recordForUndo();
  ASSERT_TRUE(finger.take(*step).isMade());
  const auto released = finger.letGo(x(1), y, {});
  ASSERT_TRUE(released.isMove);
  const auto merges = rules.cascade().check(finger.heldForMatching());
  finger.release();
  ASSERT_EQ(merges.size(), 1u);
  EXPECT_TRUE(merges[0].isMamaMatch);
  EXPECT_EQ(merges[0].parts[0].id, held) << "the held tile's pair first";
  rules.cascade().schedule();

  std::vector<int> refills = {2, 3};
  std::size_t drawn = 0;
  int checks = 0;
  for (int ticks = 0; !rules.clock().isIdle() && ticks < 1000; ++ticks) {
    switch (rules.clock().tick(PLAY_TICK)) {
      case BoardClock::Due::Clear: {
        std::vector<ClearEvent> events;
        rules.cascade().clear(true, events);
        rules.cascade().fill(false, [&](int, int) { return refills.at(drawn++); }, [](const TileAddedEvent&) {});
        break;
      }
      case BoardClock::Due::Check:
        ++checks;
        if (!rules.cascade().check(std::nullopt).empty()) rules.cascade().schedule();
        break;
      case BoardClock::Due::Nothing: break;
    }
  }
  EXPECT_EQ(drawn, 2u);
  EXPECT_EQ(checks, 1) << "the refill makes no pair";
  // 8 + 8, one lost by each: an eighth of 14, rounded up, for each new tile.
  EXPECT_EQ(rules.recount().numToxins(), 4);
  EXPECT_EQ(rules.cascade().refill().toxinsRemaining(), 10);

  rules.undo();
  EXPECT_EQ(rules.recount().numToxins(), 16);
  EXPECT_EQ(rules.cascade().refill().toxinsRemaining(), 0);
  for (int col = 0; col < 4; ++col) {
    const BoardModel::PlacedTile* tile = model.tile(model.tileAt(col, 0));
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->value.color, colors[col][0]) << "column " << col;
  }
}

}  // namespace
}  // namespace pelloria
