/*
 * Checks the drawing beneath the tiles: the placemat, the cell backs with their borders around
 * unplayable cells, and the coloured bars that mark a match. Tests build a board from text rows,
 * in which "#" is a cell that holds no tiles, and read the resulting display objects. Highlights
 * are stored by column and then row, with null for unplayable cells. Bar animations move only when
 * the test advances the tweens.
 */
#include "BoardFixture.h"
// After the fixture, whose gmock include must come first.
#include "constants/Colors.h"
#include "engine/ui/GridSpaceBackHighlight.h"
#include "platform/display/Image.h"

namespace pelloria::test {
namespace {

class GridSpaceBacksTest : public BoardFixture {
 protected:
  // Dereferences without a check, so it may be called for playable cells only.
  const GridSpaceBackHighlight& highlight(int col, int row) const { return *backs->gridSpaceBackHighlights()[col][row]; }
  platform::Image& bar(int col, int row) const { return *highlight(col, row).bar(); }
};

// Six columns of 68 px make 408; with 25 px on the left and 61 on the right that is 494. Seven
// rows make 476; with 24 above and 82 below that is 582.
TEST_F(GridSpaceBacksTest, ThePlacematReachesPastTheGridByItsMargins) {
  build(plainLevel({"oooooo", "oooooo", "oooooo", "oooooo", "oooooo", "oooooo", "oooooo"}));
  ASSERT_EQ(grid().tileDiameter(), 68);
  ASSERT_EQ(grid().gridX(), 36);
  const auto mat = backs->placemat()->getChildAt(0);
  const auto bounds = mat->getBounds(backs.get());
  EXPECT_FLOAT_EQ(bounds.width, 494);
  EXPECT_FLOAT_EQ(bounds.height, 582);
  EXPECT_FLOAT_EQ(bounds.x, 11);
  EXPECT_FLOAT_EQ(bounds.y, static_cast<float>(grid().gridY()) - 24);
  // One back per cell, each overlapping its neighbours by half a pixel.
  const auto cells = std::static_pointer_cast<platform::Sprite>(backs->placemat()->getChildAt(1));
  EXPECT_EQ(cells->numChildren(), 42);
  EXPECT_FLOAT_EQ(cells->getChildAt(0)->width(), 68.5f);
}

// Straight pieces are numbered by side: 0 above, 1 right, 2 below, 3 left. A concave corner joins
// two neighbouring sides that hold tiles; a convex one appears where just the diagonal neighbour
// does. Cells beyond the grid's edge count as holding none.
TEST_F(GridSpaceBacksTest, BorderPiecesFaceTheNeighboursThatHoldTiles) {
  using Pieces = std::vector<std::string>;
  const struct Case {
    const char* name;
    std::vector<std::string> lines;
    int col, row;
    Pieces pieces;
  } cases[] = {
      {"tiles left and above", {"oo#ooo", "o##ooo", "o##ooo"}, 1, 1,
       {"emptySpaceStraight_0", "emptySpaceStraight_3", "emptySpaceCornerConcave_0"}},
      {"a tile only at the lower right", {"###ooo", "###ooo", "##oooo"}, 1, 1, {"emptySpaceCornerConvex_2"}},
      {"the grid's corner, tiles right and below", {"#ooooo", "oooooo"}, 0, 0,
       {"emptySpaceStraight_1", "emptySpaceStraight_2", "emptySpaceCornerConcave_2"}},
      {"the far corner, tiles on the inside", {"ooooo#"}, 5, 0,
       {"emptySpaceStraight_2", "emptySpaceStraight_3", "emptySpaceCornerConcave_3"}},
      {"no tile around", {"###ooo", "###ooo", "###ooo"}, 1, 1, {}},
  };
  for (const auto& c : cases) {
    build(plainLevel(c.lines));
    EXPECT_EQ(GridSpaceBacks::emptySpaceBorderPieces(*board, c.col, c.row), c.pieces) << c.name;
    EXPECT_EQ(backs->gridSpaceBackHighlights()[c.col][c.row], nullptr) << c.name;
  }
  // A cell with nothing around keeps an empty border, so the placemat shows there.
  const auto cells = std::static_pointer_cast<platform::Sprite>(backs->placemat()->getChildAt(1));
  // Cells are stored row by row, six to a row, so column 1 of row 1 is child 7. The board is the
  // one from the last case.
  const auto border = std::static_pointer_cast<platform::Sprite>(cells->getChildAt(1 * 6 + 1));
  EXPECT_EQ(border->numChildren(), 0);
}

TEST_F(GridSpaceBacksTest, ABarGrowsFromTheSeamAlongTheMatchAxis) {
  build(plainLevel({"1o1ooo", "o1oooo"}));
  const auto tile = tileAt(0, 0);
  ASSERT_FLOAT_EQ(tile->bodyNormalWidth(), 66.5);
  // The values follow from the body width of 66.5: the bar starts at a fifth of it, 13.3, and is
  // 0.9 of it across, 59.85. It sits on the right edge for a horizontal match and on the bottom
  // edge for a vertical one.
  const struct Case {
    bool isVertical;
    float x, y, startWidth, startHeight, fullWidth, fullHeight;
  } cases[] = {
      {false, 66.5f, 33.25f, 13.3f, 59.85f, 66.5f, 59.85f},
      {true, 33.25f, 66.5f, 59.85f, 13.3f, 59.85f, 66.5f},
  };
  for (const auto& c : cases) {
    backs->gridSpaceBackHighlights()[0][0]->show(tile, c.isVertical);
    auto& shown = bar(0, 0);
    EXPECT_TRUE(shown.visible());
    EXPECT_FLOAT_EQ(shown.x(), c.x);
    EXPECT_FLOAT_EQ(shown.y(), c.y);
    EXPECT_NEAR(shown.width(), c.startWidth, 1e-3);
    EXPECT_NEAR(shown.height(), c.startHeight, 1e-3);
    EXPECT_EQ(shown.color(), Colors::getGridSpaceBackHighlightFill(1));
    // The bar is opaque enough after 0.2 seconds but needs 0.4 to reach full length, so the two
    // are read at different times.
    tweens.advanceTime(0.2);
    EXPECT_NEAR(shown.alpha(), 0.9, 1e-6);
    tweens.advanceTime(0.2);
    EXPECT_NEAR(shown.width(), c.fullWidth, 1e-3);
    EXPECT_NEAR(shown.height(), c.fullHeight, 1e-3);
    backs->hideAllGridSpaceBackHighlights();
    tweens.advanceTime(0.2);
    EXPECT_FALSE(shown.visible());
    EXPECT_EQ(shown.alpha(), 0);
    EXPECT_NEAR(c.isVertical ? shown.height() : shown.width(), 0, 1e-3) << "shrinks along the axis";
    EXPECT_NEAR(c.isVertical ? shown.width() : shown.height(), 59.85, 1e-3) << "keeps its width across";
  }
}

TEST_F(GridSpaceBacksTest, AShowDuringAHideWins) {
  build(plainLevel({"1o1ooo"}));
  auto& highlight = *backs->gridSpaceBackHighlights()[0][0];
  highlight.show(tileAt(0, 0), false);
  tweens.advanceTime(0.4);
  highlight.hide();
  // Halfway through the 0.2 second hide. If its tween were left running, its end would make the
  // bar invisible after the new show.
  tweens.advanceTime(0.1);
  highlight.show(tileAt(0, 0), false);
  tweens.advanceTime(0.5);
  EXPECT_TRUE(bar(0, 0).visible());
  EXPECT_NEAR(bar(0, 0).alpha(), 0.9, 1e-6);
  EXPECT_NEAR(bar(0, 0).width(), 66.5, 1e-3);
}

TEST_F(GridSpaceBacksTest, ASecondRedrawFreesTheFirstDrawing) {
  build(plainLevel({"oooooo"}));
  // Weak pointers to the old drawing, so the test itself does not keep it alive past the redraw.
  const std::weak_ptr<platform::DisplayObject> oldMat = backs->placemat();
  const std::weak_ptr<platform::DisplayObject> oldLayer = backs->highlightLayer();
  const std::weak_ptr<GridSpaceBackHighlight> oldHighlight = backs->gridSpaceBackHighlights()[0][0];
  backs->gridSpaceBackHighlights()[0][0]->show(tileAt(0, 0), false);
  board->setCellPlayable(0, 0, false);
  backs->redraw(*board);
  tweens.advanceTime(1);  // a running bar tween must not reach the freed bar
  EXPECT_TRUE(oldMat.expired());
  EXPECT_TRUE(oldLayer.expired());
  EXPECT_TRUE(oldHighlight.expired());
  // The new placemat and highlight layer. A redraw that merely added to the old drawing would
  // leave four children.
  EXPECT_EQ(backs->numChildren(), 2);
  EXPECT_EQ(backs->gridSpaceBackHighlights()[0][0], nullptr) << "no longer playable";
  EXPECT_NE(backs->gridSpaceBackHighlights()[1][0], nullptr);
  backs->destroy();
  EXPECT_EQ(backs->placemat(), nullptr);
  EXPECT_TRUE(backs->gridSpaceBackHighlights().empty());
}

}  // namespace
}  // namespace pelloria::test
