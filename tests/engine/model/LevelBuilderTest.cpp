#include "engine/model/LevelBuilder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "constants/Colors.h"
#include "engine/model/BoardMatcher.h"
#include "engine/model/BoardModel.h"
#include "engine/model/GridGeometry.h"
#include "engine/model/RuleDraws.h"
#include "PlanText.h"

namespace pelloria {
namespace {

using Kind = TileValue::Kind;

// Builds on the grid the plan asks for, with the listed draws in turn (then the last again), and
// keeps a log of each draw and each tile told.
class LevelBuilderTest : public testing::Test {
 protected:
  void build(const LevelPlan& plan, std::vector<double> values = {0.0}) {
    grid.setGridSize(plan.cols, plan.rows);
    const RuleDraws draws(grid, [this, values] {
      log += "draw ";
      return values[std::min<std::size_t>(given++, values.size() - 1)];
    });
    LevelBuilder builder(model, grid, draws);
    builder.layCells(plan);
    builder.layTiles(plan, {.placed =
                                [this](const TileAddedEvent& event) {
                                  log += "put " + std::to_string(event.col) + "," + std::to_string(event.row) + " ";
                                  placed.push_back(event);
                                },
                            .leftOut = [this](int size) { leftOut.push_back(size); }});
  }
  const TileValue& valueAt(int col, int row) const { return model.tile(model.tileAt(col, row))->value; }

  BoardModel model;
  GridGeometry grid;
  int given = 0;
  std::string log;
  std::vector<TileAddedEvent> placed;
  std::vector<int> leftOut;
};

TEST_F(LevelBuilderTest, CellsTakeTheirPlayableFlagAndGlassEvenWhereNoTileLies) {
  LevelPlan plan = planOf({"1#", "22"});
  plan.cells[1].glass = 2;  // (0, 1)
  plan.cells[2].glass = 1;  // (1, 0): unplayable
  build(plan);
  EXPECT_FALSE(model.isPlayable(1, 0));
  EXPECT_TRUE(model.isPlayable(1, 1));
  EXPECT_EQ(model.cell(0, 1)->glass, 2);
  EXPECT_EQ(model.cell(1, 0)->glass, 1);
  EXPECT_EQ(model.cell(0, 0)->glass, 0);
  EXPECT_EQ(model.tileAt(1, 0), BoardModel::NO_TILE);
  EXPECT_EQ(model.tiles().size(), 3u);
}

// Each tile is put, and told, before the next one draws anything: whatever the listener draws
// for a tile's looks comes between the same rule draws as it always did.
TEST_F(LevelBuilderTest, TheFillDrawsSizeOrientationThenColourAndTellsEachTileBeforeTheNextDraw) {
  // The second cell draws an upright two-cell tile first, which reaches into the hole: drawn again.
  build(planOf({"..", "##"}), {0.9, 0.9, 0.1, 0.1, 0.1, 0.9, 0.5, 0.5});
  EXPECT_EQ(log, "draw draw draw put 0,0 draw draw draw draw draw put 1,0 ");
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_EQ(placed[0].source, TileAddedEvent::Source::Level);
  EXPECT_EQ(placed[0].value.size, 1);
  EXPECT_EQ(placed[0].value.color, 1);
  EXPECT_EQ(placed[1].value.color, 2);
  EXPECT_EQ(placed[1].id, model.tileAt(1, 0));
  EXPECT_EQ(placed[1].value.id, placed[1].id);
}

TEST_F(LevelBuilderTest, SpecificTilesComeFirstAtTheirCellsAndTheLayoutLaysOnlyEmptyCells) {
  LevelPlan plan = planOf({"=11", "222", "333"});
  plan.specificTiles = {
      {.cell = GridCell{2, 1}, .color = 3, .size = 2, .isVertical = true, .isMovable = false, .numToxins = 4},
      {.cell = GridCell{1, 0}, .color = 2},
  };
  build(plan);
  const TileValue& locked = valueAt(2, 2);
  EXPECT_EQ(model.tileAt(2, 1), locked.id);
  EXPECT_EQ(locked.color, 3);
  EXPECT_EQ(locked.size, 2);
  EXPECT_FALSE(locked.isMovable);
  EXPECT_EQ(locked.numToxins, 4);
  EXPECT_EQ(placed[0].id, locked.id);
  // The "=" at (0, 0) reaches over the second specific tile and replaces it whole.
  EXPECT_EQ(placed[2].col, 0);
  EXPECT_EQ(placed[2].replaced, std::vector<int>{placed[1].id});
  EXPECT_EQ(valueAt(1, 0).size, 2);
  EXPECT_EQ(valueAt(2, 0).color, 1);
  EXPECT_EQ(model.tiles().size(), 7u);
}

TEST_F(LevelBuilderTest, AFixedCellOffThePlayableCellsIsRefusedAndTheFillTakesItsCells) {
  LevelPlan plan = planOf({"..", ".#"});
  plan.specificTiles = {{.cell = GridCell{0, 1}, .color = 1, .size = 2}, {.cell = GridCell{5, 5}, .color = 1}};
  build(plan, {0.9});
  ASSERT_GE(placed.size(), 2u);
  EXPECT_EQ(placed[0].id, BoardModel::NO_TILE);
  EXPECT_EQ(placed[1].id, BoardModel::NO_TILE);
  EXPECT_EQ(model.tiles().size(), 3u) << "three one-cell tiles of the fill";
}

// A drawn place looks 99 times (a column and a row each, here with a set colour), then the
// level goes without the tile.
TEST_F(LevelBuilderTest, ADrawnPlaceThatNeverFitsIsLeftOutAfter99Looks) {
  LevelPlan plan = planOf({"..", ".."});
  plan.specificTiles = {{.cell = GridCell{0, 0}, .color = 2, .size = 3}, {.color = 1, .size = 2}};
  build(plan, {0.0});
  EXPECT_EQ(leftOut, std::vector<int>{2});
  EXPECT_EQ(given, 2 * LevelBuilder::MAX_RANDOM_PLACE_DRAWS);
  EXPECT_EQ(model.tiles().size(), 1u) << "the square covers every cell";
}

TEST_F(LevelBuilderTest, ADrawnPlaceTakesTheFirstFreeFootprintWithTheColourDrawnThere) {
  LevelPlan plan = planOf({"...", "..."});
  plan.specificTiles = {{.cell = GridCell{2, 0}, .color = 3}, {.size = 2, .isVertical = true}};
  // (2, 0) is taken, from (2, 1) it reaches off the board: drawn there in green and yellow, then
  // at (0, 0) in pink.
  build(plan, {0.9, 0.0, 0.1, 0.9, 0.9, 0.5, 0.0, 0.0, 0.9});
  EXPECT_TRUE(log.starts_with("put 2,0 draw draw draw draw draw draw draw draw draw put 0,0 ")) << log;
  EXPECT_EQ(valueAt(0, 0).color, 3);
  EXPECT_EQ(model.tileAt(0, 1), model.tileAt(0, 0));
  EXPECT_TRUE(leftOut.empty());
}

TEST_F(LevelBuilderTest, WallsAndDivisibleTilesAreSandOfTheirKindAndStillTakeAColourDraw) {
  LevelPlan walls = planOf({"w", "w"});
  walls.cells[0].laid->size = 2;
  walls.cells[0].laid->isVertical = true;
  build(walls);
  const TileValue wall = valueAt(0, 0);
  EXPECT_EQ(wall.kind, Kind::Wall);
  EXPECT_EQ(model.tileAt(0, 1), wall.id);
  EXPECT_EQ(wall.strength, 2);
  EXPECT_EQ(wall.color, Colors::SAND);
  EXPECT_EQ(wall.generation, 0);
  EXPECT_FALSE(wall.isMovable);
  EXPECT_EQ(given, 1) << "the cell it covers lays nothing";

  model = {};
  given = 0;
  build(planOf({"dd"}));
  EXPECT_EQ(valueAt(0, 0).kind, Kind::Divisible);
  EXPECT_TRUE(valueAt(1, 0).isMovable);
  EXPECT_EQ(valueAt(1, 0).color, Colors::SAND);
  EXPECT_EQ(given, 2);
}

// The tiles laid before the fill may stand on any side of the cell it fills. Each draw here is
// a one-cell flat tile, then yellow, then pink.
TEST_F(LevelBuilderTest, ADrawnColourIsDrawnAgainWhileASameSizeSideNeighbourHasIt) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    GridCell filled;
    int color;
    int firstSize = 1;  // of the tile on the top-left cell
  };
  const std::vector<Case> cases = {
      {"left", {"2."}, {1, 0}, 3},
      {"above", {"2", "."}, {0, 1}, 3},
      {"right", {".2"}, {0, 0}, 3},
      {"below", {".", "2"}, {0, 0}, 3},
      {"a flat yellow beside: another size", {"2.."}, {2, 0}, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    model = {};
    given = 0;
    LevelPlan plan = planOf(c.lines);
    if (c.firstSize > 1) plan.cells[0].laid->size = c.firstSize;
    build(plan, {0.9, 0.9, 0.5, 0.9});
    EXPECT_EQ(valueAt(c.filled.col, c.filled.row).color, c.color);
  }
  // Yellow, green and pink all around: after 42 redraws the 43rd colour stays.
  model = {};
  given = 0;
  build(planOf({"#3#", "1.2", "#2#"}), {0.9, 0.9, 0.5});
  EXPECT_EQ(given, 2 + 1 + LevelBuilder::MAX_COLOR_REDRAWS);
  EXPECT_EQ(valueAt(1, 1).color, 2);
}

// A drawn colour avoids each same-size side neighbour of the tile's top-left cell, the only
// cells a tile laid column by column can pair with. On two rows no more than two of them are
// taken when a tile is laid, so a colour is always free: the fill leaves no pair, whatever sizes
// and orientations it draws, around a tile of a drawn colour, a wall, a divisible tile and a hole.
TEST_F(LevelBuilderTest, TheFillLeavesNoPairWhereAColourIsFree) {
  const LevelPlan plan = planOf({"r..w..#..", "....d...."});
  for (unsigned seed = 1; seed <= 200; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 source(seed);
    std::vector<double> values(1000);
    for (double& value : values) value = std::generate_canonical<double, 32>(source);
    model = {};
    given = 0;
    build(plan, values);
    ASSERT_LT(given, 1000);
    EXPECT_TRUE(BoardMatcher(model, grid).findPairs(std::nullopt).empty());
    for (int col = 0; col < plan.cols; ++col)
      for (int row = 0; row < plan.rows; ++row)
        EXPECT_EQ(model.tileAt(col, row) != BoardModel::NO_TILE, plan.at(col, row).isPlayable) << col << "," << row;
  }
}

}  // namespace
}  // namespace pelloria
