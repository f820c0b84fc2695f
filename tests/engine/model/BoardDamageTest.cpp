/*
 * Checks what a tile's clearing does to its surroundings: glass under it, and walls and divisible
 * tiles beside it. Tests lay tiles through add, run dealAround through clear, and compare the
 * returned hits with the strengths, glass and tiles left in the model. Pieces of a broken
 * divisible tile come back in a separate list and aren't on the board yet.
 */
#include "engine/model/BoardDamage.h"

#include <gtest/gtest.h>

#include "engine/model/GridGeometry.h"

namespace pelloria {
namespace {

using Target = DamageEvent::Target;

// A 6 x 6 board of empty cells at match size 2.
class BoardDamageTest : public testing::Test {
 protected:
  BoardDamageTest() {
    grid.setGridSize(6, 6);
    model.reset(6, 6);
  }

  int add(int col, int row, TileValue::Kind kind, int size, bool isVertical = false, int strength = 0) {
    const int color = kind == TileValue::Kind::Regular ? 1 : 0;
    TileValue value = TileValue::make(kind, color, size, isVertical, 1, true, 0, grid);
    // The strength is set on the value before the model gets it, since make isn't given one. It
    // matters for the walls, which lose one per hit.
    value.strength = strength;
    const int id = model.add(col, row, value);
    model.cover(id);
    return id;
  }
  int regular(int col, int row, int size = 1, bool isVertical = false) {
    return add(col, row, TileValue::Kind::Regular, size, isVertical);
  }
  // Deals the damage only; this helper doesn't take the tile itself off the board. The pieces are
  // emptied first, so they belong to the latest call alone.
  std::vector<DamageEvent> clear(int id) {
    std::vector<DamageEvent> hits;
    pieces.clear();
    BoardDamage(model, grid).dealAround(id, hits, pieces);
    return hits;
  }

  BoardModel model;
  GridGeometry grid;
  std::vector<PlacedValue> pieces;
};

TEST_F(BoardDamageTest, GlassUnderTheClearedTileCracksOncePerCellAndGoesAtZero) {
  model.setGlass(0, 0, 2);
  model.setGlass(1, 0, 1);
  model.setGlass(2, 0, 2);  // beside the tile, not under it
  // A flat pair covers (0, 0) and (1, 0), so two of the three glass cells are hit: the first goes
  // from 2 to 1, the second from 1 to 0 and breaks.
  const int wide = regular(0, 0, 2);
  const auto hits = clear(wide);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].target, Target::Glass);
  EXPECT_EQ(hits[0].col, 0);
  EXPECT_EQ(hits[0].strengthLeft, 1);
  EXPECT_FALSE(hits[0].isBroken);
  EXPECT_EQ(hits[1].col, 1);
  EXPECT_EQ(hits[1].strengthLeft, 0);
  EXPECT_TRUE(hits[1].isBroken);
  EXPECT_EQ(model.cell(0, 0)->glass, 1);
  EXPECT_EQ(model.cell(1, 0)->glass, 0);
  EXPECT_EQ(model.cell(2, 0)->glass, 2);
  // The next clear on the same cell breaks what was left.
  const auto again = clear(regular(0, 0));
  ASSERT_EQ(again.size(), 1u);
  EXPECT_TRUE(again[0].isBroken);
  EXPECT_EQ(model.cell(0, 0)->glass, 0);
}

TEST_F(BoardDamageTest, AWallIsHitOncePerTouchingCellNeverAtACornerAndLeavesAtZero) {
  const int tall = regular(1, 1, 2, true);                            // (1, 1) and (1, 2)
  const int wall = add(2, 1, TileValue::Kind::Wall, 2, true, 3);      // touches both cells
  const int corner = add(0, 0, TileValue::Kind::Wall, 1, false, 1);   // diagonal only
  const int below = add(1, 3, TileValue::Kind::Wall, 1, false, 1);    // under the tile's foot
  const auto hits = clear(tall);
  ASSERT_EQ(hits.size(), 3u);
  // The wall under the foot is told before the one at the side. The side wall then has two events,
  // one per shared edge, each with the strength left at that moment: 3 to 2, then 2 to 1.
  EXPECT_EQ(hits[0].id, below);
  EXPECT_TRUE(hits[0].isBroken);
  EXPECT_EQ(hits[1].id, wall);
  EXPECT_EQ(hits[1].target, Target::Wall);
  EXPECT_EQ(hits[1].strengthLeft, 2);
  EXPECT_EQ(hits[2].strengthLeft, 1);
  EXPECT_FALSE(hits[2].isBroken);
  EXPECT_EQ(model.tile(wall)->value.strength, 1);
  EXPECT_EQ(model.tile(below), nullptr);
  EXPECT_EQ(model.tileAt(1, 3), BoardModel::NO_TILE);
  EXPECT_EQ(model.tile(corner)->value.strength, 1);
  EXPECT_TRUE(pieces.empty());
}

TEST_F(BoardDamageTest, ADivisibleTileBreaksOnceIntoTwoPiecesOfTheNextSize) {
  const struct {
    const char* name;
    int size;
    bool isVertical;
    std::vector<std::pair<int, int>> pieceCells;  // the divisible tile stands at (2, 0)
    int pieceWidth;
    int pieceHeight;
  } cases[] = {
      {"size 1 just goes", 1, false, {}, 0, 0},
      {"a flat pair splits side by side", 2, false, {{2, 0}, {3, 0}}, 1, 1},
      {"an upright pair splits stacked", 2, true, {{2, 0}, {2, 1}}, 1, 1},
      {"a square splits into two flat pairs, stacked", 3, false, {{2, 0}, {2, 1}}, 2, 1},
      {"a wide block splits into two squares side by side", 4, false, {{2, 0}, {4, 0}}, 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so the board is emptied and laid out again; otherwise tiles of
    // the previous case would still stand in the way.
    model.clear();
    model.reset(6, 6);
    // The square, the upright pair and the wide block touch this tile along both cells, yet are
    // gone after the first hit, so a second one can't follow.
    const int tall = regular(1, 0, 2, true);  // touches (2, 0) and (2, 1)
    const int divisible = add(2, 0, TileValue::Kind::Divisible, c.size, c.isVertical);
    const auto hits = clear(tall);
    ASSERT_EQ(hits.size(), 1u) << "once per clear, though it may touch two cells";
    EXPECT_EQ(hits[0].target, Target::Divisible);
    EXPECT_EQ(hits[0].id, divisible);
    EXPECT_TRUE(hits[0].isBroken);
    EXPECT_EQ(model.tile(divisible), nullptr);
    // The cell stays empty although pieces were made: dealAround only lists them, and placing them
    // is left to the caller.
    EXPECT_EQ(model.tileAt(2, 0), BoardModel::NO_TILE);
    // Must hold before the loop, which reads both lists with the same index. For size 1 both are
    // empty and the loop does nothing.
    ASSERT_EQ(pieces.size(), c.pieceCells.size());
    for (std::size_t k = 0; k < pieces.size(); ++k) {
      EXPECT_EQ(std::pair(pieces[k].col, pieces[k].row), c.pieceCells[k]);
      EXPECT_EQ(pieces[k].value.kind, TileValue::Kind::Divisible);
      // A piece is one size smaller and lies flat, even when it comes from an upright pair. The
      // wide block of size 4, for example, covers columns 2 to 5 and gives two squares of size 3,
      // at columns 2 and 4.
      EXPECT_EQ(pieces[k].value.size, c.size - 1);
      EXPECT_FALSE(pieces[k].value.isVertical);
      EXPECT_EQ(pieces[k].value.gridWidth, c.pieceWidth);
      EXPECT_EQ(pieces[k].value.gridHeight, c.pieceHeight);
    }
  }
}

}  // namespace
}  // namespace pelloria
