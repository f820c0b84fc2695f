/*
 * Checks the sizes and positions GridGeometry derives from a column and row count, and the
 * footprint it gives each tile size. A setGridSize that returns false leaves the earlier geometry
 * alone, and setMatchSize changes the footprints. A fresh grid carries start values that changes
 * to another instance do not touch.
 */
#include "engine/model/GridGeometry.h"

#include <array>

#include <gtest/gtest.h>

namespace pelloria {
namespace {

TEST(GridGeometryTest, TheGridIsCentredAndSitsAboveTheBottomGap) {
  GridGeometry grid;
  // The expected values fit a width of 408 split into whole diameters: 5 columns give 408 / 5 =
  // 81.6, cut to 81, so the grid is 405 wide and starts at 240 - 202.5 = 37.5. The bottom edge is
  // 634 in each case: 229 + 5 * 81, or -6 + 16 * 40.
  struct Case {
    int cols, rows;
    double diameter, gridX, gridY;
    int gridWidth;
  } cases[] = {
      {4, 5, 102, 36, 124, 408},  {5, 5, 81, 37.5, 229, 405},  {6, 6, 68, 36, 226, 408},
      {7, 7, 58, 37, 228, 406},   {8, 9, 51, 36, 175, 408},    {9, 9, 45, 37.5, 229, 405},
      {10, 16, 40, 40, -6, 400},  // the top may leave the screen
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(grid.setGridSize(c.cols, c.rows));
    EXPECT_EQ(grid.tileDiameter(), c.diameter) << c.cols;
    EXPECT_EQ(grid.gridX(), c.gridX) << c.cols;
    EXPECT_EQ(grid.gridY(), c.gridY) << c.cols;
    EXPECT_EQ(grid.gridWidth(), c.gridWidth) << c.cols;
    EXPECT_DOUBLE_EQ(grid.tileRoundRectRadius(), 0.6 * c.diameter);
  }
  // Both checks read the grid the loop left behind, so the case with diameter 40 must stay last in
  // the table.
  EXPECT_DOUBLE_EQ(grid.gameScale(), 40.0 / 66);
  EXPECT_DOUBLE_EQ(grid.toxinDiameter(), 40 * 0.28);
}

TEST(GridGeometryTest, AGridWithoutColumnsOrRowsKeepsTheLastGeometry) {
  GridGeometry grid;
  ASSERT_TRUE(grid.setGridSize(7, 7));
  EXPECT_FALSE(grid.setGridSize(0, 7));
  EXPECT_FALSE(grid.setGridSize(7, 0));
  EXPECT_FALSE(grid.setGridSize(-3, 7));
  EXPECT_EQ(grid.cols(), 7);
  EXPECT_EQ(grid.rows(), 7);
  EXPECT_EQ(grid.tileDiameter(), 58);
  EXPECT_EQ(grid.gridX(), 37);
  EXPECT_EQ(grid.gridY(), 228);
}

TEST(GridGeometryTest, ShapesFollowTheMatchSizeAndUprightTilesSwapThem) {
  GridGeometry grid;
  using Sizes = std::array<int, 6>;
  EXPECT_EQ(grid.tileGridWidth(), (Sizes{0, 1, 2, 2, 4, 4}));
  EXPECT_EQ(grid.tileGridHeight(), (Sizes{0, 1, 1, 2, 2, 4}));
  EXPECT_EQ(grid.getTileGridWidthFromSize(4, true), 2);
  EXPECT_EQ(grid.getTileGridHeightFromSize(4, true), 4);

  // Sides become 1, 3 or 9, powers of the match size, where the start value 2 gave 1, 2 and 4.
  grid.setMatchSize(3);
  EXPECT_EQ(grid.matchSize(), 3);
  struct Case {
    int size;
    bool isVertical;
    int width, height;
  } cases[] = {{1, false, 1, 1}, {2, false, 3, 1}, {2, true, 1, 3}, {3, false, 3, 3},
               {4, false, 9, 3}, {4, true, 3, 9},  {5, true, 9, 9},  {0, false, 0, 0},
               {6, false, 0, 0}, {-1, true, 0, 0}};  // no footprint outside the table
  for (const Case& c : cases) {
    EXPECT_EQ(grid.getTileGridWidthFromSize(c.size, c.isVertical), c.width) << c.size;
    EXPECT_EQ(grid.getTileGridHeightFromSize(c.size, c.isVertical), c.height) << c.size;
  }
}

TEST(GridGeometryTest, EachGridStartsFromTheStartValuesWhateverAnotherBecame) {
  GridGeometry other;
  other.setGridSize(9, 3);
  other.setMatchSize(3);
  other.setMaxTileSize(4);
  const GridGeometry grid;
  EXPECT_EQ(grid.cols(), 6);
  EXPECT_EQ(grid.rows(), 7);
  EXPECT_EQ(grid.matchSize(), 2);
  EXPECT_EQ(grid.maxTileSize(), 3);
  EXPECT_EQ(grid.totalTileColors(), 3);
  // A start value, not a computed one: six columns set through setGridSize give 68.
  EXPECT_EQ(grid.tileDiameter(), 50);
  EXPECT_EQ(grid.getTileGridWidthFromSize(4, false), 4);
}

}  // namespace
}  // namespace pelloria
