/*
 * Checks the static grid geometry: setGridSize() derives the tile diameter and the grid's position
 * from columns and rows, and setMatchSize() derives how many cells each tile size covers. Both
 * write state shared by the whole process, so the fixture resets it after each test.
 */
#include "engine/data/GridProperties.h"

#include <array>

#include <gtest/gtest.h>

namespace pelloria {
namespace {

class GridPropertiesTest : public ::testing::Test {
 protected:
  void TearDown() override { GridProperties::reset(); }
};

TEST_F(GridPropertiesTest, TheGridIsCentredAndSitsAboveTheBottomGap) {
  struct Case {
    int cols, rows;
    double diameter, gridX, gridY;
    int gridWidth;
  } cases[] = {
      {4, 5, 102, 36, 124, 408},  {5, 5, 81, 37.5, 229, 405},  {6, 6, 68, 36, 226, 408},
      {7, 7, 58, 37, 228, 406},   {8, 9, 51, 36, 175, 408},    {9, 9, 45, 37.5, 229, 405},
      {10, 16, 40, 40, -6, 400},  // the top may leave the screen
  };
  // The expected diameters equal 408 / cols rounded down, and the grid's bottom edge stays at 634.
  // For 5 by 5 that is 81, so the width is 405, gridX is (480 - 405) / 2 = 37.5 and gridY is 634 -
  // 405 = 229.
  for (const Case& c : cases) {
    ASSERT_TRUE(GridProperties::setGridSize(c.cols, c.rows));
    EXPECT_EQ(GridProperties::tileDiameter(), c.diameter) << c.cols;
    EXPECT_EQ(GridProperties::gridX, c.gridX) << c.cols;
    EXPECT_EQ(GridProperties::gridY, c.gridY) << c.cols;
    EXPECT_EQ(GridProperties::gridWidth(), c.gridWidth) << c.cols;
    EXPECT_DOUBLE_EQ(GridProperties::tileRoundRectRadius(), 0.6 * c.diameter);
  }
  // These rely on the 40 px diameter left by the last case, so the 10 column case has to stay
  // last.
  EXPECT_DOUBLE_EQ(GridProperties::gameScale(), 40.0 / 66);
  EXPECT_DOUBLE_EQ(GridProperties::toxinDiameter(), 40 * 0.28);
}

TEST_F(GridPropertiesTest, AGridWithoutColumnsOrRowsKeepsTheLastGeometry) {
  ASSERT_TRUE(GridProperties::setGridSize(7, 7));
  // A refused size changes nothing, not even the dimension that was valid.
  EXPECT_FALSE(GridProperties::setGridSize(0, 7));
  EXPECT_FALSE(GridProperties::setGridSize(7, 0));
  EXPECT_FALSE(GridProperties::setGridSize(-3, 7));
  EXPECT_EQ(GridProperties::cols, 7);
  EXPECT_EQ(GridProperties::rows, 7);
  EXPECT_EQ(GridProperties::tileDiameter(), 58);
  EXPECT_EQ(GridProperties::gridX, 37);
  EXPECT_EQ(GridProperties::gridY, 228);
}

TEST_F(GridPropertiesTest, ShapesFollowTheMatchSizeAndUprightTilesSwapThem) {
  using Sizes = std::array<int, 6>;
  // With the start match size of 2, each size doubles the width or the height in turn: 2x1, 2x2,
  // 4x2, 4x4.
  EXPECT_EQ(GridProperties::tileGridWidth(), (Sizes{0, 1, 2, 2, 4, 4}));
  EXPECT_EQ(GridProperties::tileGridHeight(), (Sizes{0, 1, 1, 2, 2, 4}));
  EXPECT_EQ(GridProperties::getTileGridWidthFromSize(4, true), 2);
  EXPECT_EQ(GridProperties::getTileGridHeightFromSize(4, true), 4);

  // Both tables now grow by factors of 3, so size 4 covers 9x3 cells, or 3x9 upright.
  GridProperties::setMatchSize(3);
  EXPECT_EQ(GridProperties::matchSize(), 3);
  struct Case {
    int size;
    bool isVertical;
    int width, height;
  } cases[] = {{1, false, 1, 1}, {2, false, 3, 1}, {2, true, 1, 3}, {3, false, 3, 3},
               {4, false, 9, 3}, {4, true, 3, 9},  {5, true, 9, 9},  {0, false, 0, 0},
               {6, false, 0, 0}, {-1, true, 0, 0}};  // no footprint outside the table
  for (const Case& c : cases) {
    EXPECT_EQ(GridProperties::getTileGridWidthFromSize(c.size, c.isVertical), c.width) << c.size;
    EXPECT_EQ(GridProperties::getTileGridHeightFromSize(c.size, c.isVertical), c.height) << c.size;
  }
}

TEST_F(GridPropertiesTest, ResetRestoresTheStartValues) {
  GridProperties::setGridSize(9, 3);
  GridProperties::setMatchSize(3);
  GridProperties::maxTileSize = 4;
  GridProperties::reset();
  EXPECT_EQ(GridProperties::cols, 6);
  EXPECT_EQ(GridProperties::rows, 7);
  EXPECT_EQ(GridProperties::matchSize(), 2);
  EXPECT_EQ(GridProperties::maxTileSize, 3);
  EXPECT_EQ(GridProperties::totalTileColors, 3);
  // A start value, not a computed one: six columns set through setGridSize() give 68. Code that
  // needs the real geometry has to call setGridSize() after a reset.
  EXPECT_EQ(GridProperties::tileDiameter(), 50);
  EXPECT_EQ(GridProperties::getTileGridWidthFromSize(4, false), 4);
}

}  // namespace
}  // namespace pelloria
