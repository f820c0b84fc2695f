#include "engine/model/DragFollower.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "constants/MoveFailTypes.h"
#include "engine/model/GridGeometry.h"

namespace pelloria {
namespace {

TileValue small(int color, bool isMovable = true) {
  return {.color = color, .size = 1, .isMovable = isMovable, .gridWidth = 1, .gridHeight = 1};
}

// A 6 x 6 board of one-cell tiles, colour by column; the finger in design units.
class DragFollowerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    grid.setGridSize(6, 6);
    model.reset(6, 6);
    for (int col = 0; col < 6; ++col)
      for (int row = 0; row < 6; ++row) {
        const int id = model.add(col, row, small(1 + col % 3));
        model.cover(id);
      }
  }
  double x(double col) const { return grid.gridX() + (col + 0.5) * grid.tileDiameter(); }
  double y(double row) const { return grid.gridY() + (row + 0.5) * grid.tileDiameter(); }
  int grab(int col, int row) {
    finger.press(x(col), y(row));
    const int id = finger.tileUnderFinger();
    EXPECT_TRUE(finger.hold(id));
    return id;
  }
  // Ticks of 0.03 s until the held tile's wait runs out; -1 when it never does.
  int ticksUntilNextTurn() {
    for (int ticks = 1; ticks <= 100; ++ticks)
      if (clock.tickDragStep(0.03)) return ticks;
    return -1;
  }

  GridGeometry grid;
  BoardModel model;
  BoardClock clock;
  DragFollower finger{model, grid, clock};
};

TEST_F(DragFollowerTest, TheFingerWantsAStepOnceItCrossesHalfACellTowardsACellOnTheGrid) {
  struct Case {
    const char* name;
    int col, row;
    double toCol, toRow;  // where the finger travels, in cells
    std::optional<DragFollower::Step> step;
  };
  const std::vector<Case> cases = {
      {"short of half a cell", 2, 2, 2.49, 2, std::nullopt},
      {"past half a cell right", 2, 2, 2.51, 2, DragFollower::Step{1, 0, true}},
      {"past half a cell up", 2, 2, 2, 1.49, DragFollower::Step{0, -1, true}},
      {"diagonal: the columns go first", 2, 2, 3, 3, DragFollower::Step{1, 0, true}},
      {"off the grid's left edge", 0, 2, -1, 2, std::nullopt},
      {"off the grid's bottom edge", 3, 5, 3, 6, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    grab(c.col, c.row);
    const bool wanted = finger.travel(x(c.toCol), y(c.toRow));
    ASSERT_EQ(wanted, c.step.has_value());
    if (wanted) {
      finger.beginRun();
      const auto turn = finger.turn();
      ASSERT_TRUE(turn.step);
      EXPECT_EQ(turn.step->dx, c.step->dx);
      EXPECT_EQ(turn.step->dy, c.step->dy);
      EXPECT_EQ(turn.step->isFirst, c.step->isFirst);
    }
    finger.release();
  }
  // A locked tile or an unplayable cell gives nothing to hold.
  model.setPlayable(4, 4, false);
  finger.press(x(4), y(4));
  EXPECT_EQ(finger.tileUnderFinger(), BoardModel::NO_TILE);
  const int locked = model.add(5, 5, small(1, false));
  model.cover(locked);
  finger.press(x(5), y(5));
  EXPECT_EQ(finger.tileUnderFinger(), BoardModel::NO_TILE);
  finger.press(std::nan(""), y(0));
  EXPECT_EQ(finger.tileUnderFinger(), BoardModel::NO_TILE);
}

TEST_F(DragFollowerTest, ARunStepsOnceAtOnceThenEveryTenthOfASecondOnTheClockUntilItReachesTheFinger) {
  const int held = grab(0, 0);
  ASSERT_TRUE(finger.travel(x(1), y(0)));
  finger.beginRun();
  auto turn = finger.turn();
  ASSERT_TRUE(turn.step);
  EXPECT_TRUE(finger.take(*turn.step).isMade());
  finger.endTurn();
  EXPECT_EQ(model.tile(held)->col, 1);
  // The finger runs on two cells while the tile is on its way: no new run, the clock brings
  // the next steps, the first after 0.1 s in four ticks of 0.03 s.
  EXPECT_FALSE(finger.travel(x(2), y(0)));
  EXPECT_FALSE(finger.travel(x(3), y(0)));
  EXPECT_TRUE(finger.isRunning());
  EXPECT_TRUE(clock.isIdle()) << "the wait never makes the board busy";
  for (int col : {2, 3}) {
    ASSERT_EQ(ticksUntilNextTurn(), 4);
    turn = finger.turn();
    ASSERT_TRUE(turn.step);
    EXPECT_FALSE(turn.step->isFirst);
    EXPECT_TRUE(finger.take(*turn.step).isMade());
    finger.endTurn();
    EXPECT_EQ(model.tile(held)->col, col);
  }
  ASSERT_EQ(ticksUntilNextTurn(), 4);
  turn = finger.turn();
  EXPECT_FALSE(turn.step) << "there";
  finger.endTurn();
  EXPECT_FALSE(finger.isRunning());
  EXPECT_EQ(ticksUntilNextTurn(), -1);
  EXPECT_EQ(finger.movesMade(), 3);

  // A refused step sends the finger's count a cell further: the next try that way needs a new
  // cell of travel. Two refusals in a row end the run.
  const int wall = model.add(4, 0, small(1, false));
  model.cover(wall);
  ASSERT_TRUE(finger.travel(x(4), y(0)));
  finger.beginRun();
  turn = finger.turn();
  const auto refused = finger.take(*turn.step);
  EXPECT_STREQ(refused.refusal, MoveFailTypes::IMMOVABLE_TILE);
  EXPECT_EQ(refused.blamed, wall);
  finger.endTurn();
  EXPECT_FALSE(finger.isRunning()) << "no other way towards the finger";
  EXPECT_FALSE(finger.travel(x(4.9), y(0)));
  EXPECT_TRUE(finger.travel(x(5.6), y(0)));
  // A release drops the waiting turn.
  finger.release();
  EXPECT_EQ(ticksUntilNextTurn(), -1);
}

// A release keeps a made step as a move; in the undo area it takes every tile back to its cell
// of the press; steps that were all refused make no move.
TEST_F(DragFollowerTest, LettingGoKeepsTheMoveOrCancelsItBackToTheCellsOfThePress) {
  struct Case {
    const char* name;
    bool isRefused;
    bool inUndoArea;
    bool isCancelled, isMove;
    int heldCol;
  };
  const std::vector<Case> cases = {
      {"a step made, let go on the grid", false, false, false, true, 1},
      {"a step made, let go in the undo area", false, true, true, false, 0},
      {"the only step refused", true, false, false, false, 0},
  };
  for (int row = 0; row < static_cast<int>(cases.size()); ++row) {
    const Case& c = cases[row];
    SCOPED_TRACE(c.name);
    if (c.isRefused) model.cover(model.add(1, row, small(1, false)));
    const int neighbour = model.tileAt(1, row);
    const int held = grab(0, row);
    ASSERT_TRUE(finger.travel(x(1), y(row)));
    finger.beginRun();
    EXPECT_EQ(finger.take(*finger.turn().step).isMade(), !c.isRefused);
    const auto before = finger.heldForMatching();
    ASSERT_TRUE(before);
    EXPECT_EQ(before->id, held);
    EXPECT_EQ(before->colBeforeSwap, 0) << "the cell before the step, made or not";
    EXPECT_EQ(before->rowBeforeSwap, row);
    const double releaseX = c.inUndoArea ? grid.gridX() - DragFollower::UNDO_AREA_MARGIN - 1 : x(1);
    const auto released = finger.letGo(releaseX, y(row), {});
    EXPECT_EQ(released.isCancelled, c.isCancelled);
    EXPECT_EQ(released.isMove, c.isMove);
    EXPECT_FALSE(released.isForcedInPlace);
    EXPECT_EQ(model.tile(held)->col, c.heldCol);
    EXPECT_EQ(model.tileAt(c.heldCol, row), held);
    EXPECT_EQ(model.tileAt(1 - c.heldCol, row), neighbour);
    finger.release();
    EXPECT_FALSE(finger.heldForMatching());
  }
}

// Let go short of its path, the forced tile goes back and no move is made; at the path's end
// the release completes the forced drag.
TEST_F(DragFollowerTest, AForcedTileLetGoShortOfItsPathGoesBackAndAtItsEndIsInPlace) {
  const int forced = model.tileAt(1, 1);
  finger.force(forced, std::vector<GridCell>{{1, 0}, {1, 0}});
  const auto walk = [&](int steps) {
    grab(1, 1);
    for (int step = 1; step <= steps; ++step) finger.travel(x(1 + step), y(1));  // a cell at a time
    finger.beginRun();
    for (int step = 0; step < steps; ++step) ASSERT_TRUE(finger.take(*finger.turn().step).isMade());
  };
  walk(1);
  auto released = finger.letGo(x(2), y(1), {});
  EXPECT_TRUE(released.isCancelled);
  EXPECT_FALSE(released.isMove);
  EXPECT_EQ(model.tileAt(1, 1), forced);
  finger.release();
  walk(2);
  released = finger.letGo(x(3), y(1), {});
  EXPECT_FALSE(released.isCancelled);
  EXPECT_TRUE(released.isMove);
  EXPECT_TRUE(released.isForcedInPlace);
  EXPECT_EQ(model.tileAt(3, 1), forced);
}

TEST_F(DragFollowerTest, AForcedTileTakesOnlyTheStepsOfItsPathAndIsInPlaceWhenItHasWalkedIt) {
  const int forced = model.tileAt(1, 1);
  finger.force(forced, std::vector<GridCell>{{1, 0}, {0, 1}});
  finger.press(x(2), y(2));
  EXPECT_FALSE(finger.hold(finger.tileUnderFinger())) << "another tile";
  grab(1, 1);
  const DragFollower::ForcedGoal goal;
  EXPECT_FALSE(finger.isForcedTileGoingToMatch(goal));
  EXPECT_FALSE(finger.isForcedDragComplete(goal));

  ASSERT_TRUE(finger.travel(x(1), y(2)));  // down, but the path goes right first
  finger.beginRun();
  const auto offPath = finger.turn();
  EXPECT_FALSE(offPath.step);
  EXPECT_FALSE(offPath.goesOn);
  EXPECT_FALSE(finger.isRunning());

  ASSERT_TRUE(finger.travel(x(2), y(2)));  // right and down: the path's step only
  finger.beginRun();
  auto turn = finger.turn();
  ASSERT_TRUE(turn.step);
  EXPECT_EQ(turn.step->dx, 1);
  EXPECT_EQ(turn.step->dy, 0);
  ASSERT_TRUE(finger.take(*turn.step).isMade());
  finger.endTurn();
  ASSERT_EQ(ticksUntilNextTurn(), 4);
  turn = finger.turn();
  ASSERT_TRUE(turn.step);
  EXPECT_EQ(turn.step->dy, 1);
  ASSERT_TRUE(finger.take(*turn.step).isMade());
  finger.endTurn();
  EXPECT_TRUE(finger.isForcedPathWalked());
  EXPECT_TRUE(finger.isForcedTileGoingToMatch(goal));
  EXPECT_TRUE(finger.isForcedDragComplete(goal));
  // Past the path's end nothing more is tried, however far the finger goes.
  EXPECT_FALSE(finger.travel(x(3), y(2)));
  ASSERT_EQ(ticksUntilNextTurn(), 4);
  turn = finger.turn();
  EXPECT_FALSE(turn.step);
  EXPECT_TRUE(turn.goesOn);
  EXPECT_EQ(finger.movesMade(), 2);
}

TEST_F(DragFollowerTest, WithoutAPathTheForcedTileIsInPlaceWhenTheGoalHoldsOnlyItsEquals) {
  const int forced = model.tileAt(0, 0);  // colour 1, as column 3
  finger.force(forced, std::nullopt);
  struct Case {
    const char* name;
    GridCell loc, size;
    bool inPlace;
  };
  const std::vector<Case> cases = {
      {"a tile of another colour", {2, 0}, {2, 1}, false},  // columns 2 and 3: colours 3 and 1
      {"two equal tiles", {3, 0}, {1, 2}, true},
      {"more than match-size tiles", {3, 0}, {1, 3}, false},
      {"a cell off the grid", {3, 5}, {1, 2}, false},
      {"the forced tile itself", {0, 0}, {1, 1}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(finger.isForcedTileGoingToMatch({c.loc, c.size, false}), c.inPlace);
    EXPECT_TRUE(finger.isForcedDragComplete({c.loc, c.size, false}));
  }
  EXPECT_TRUE(finger.isForcedTileGoingToMatch({})) << "no goal";
  EXPECT_FALSE(finger.isForcedDragComplete({}));
  // The second Mama lesson: two steps that bring the tile to column 0, row 1 or 3.
  EXPECT_FALSE(finger.isForcedTileGoingToMatch({std::nullopt, std::nullopt, true}));
}

}  // namespace
}  // namespace pelloria
