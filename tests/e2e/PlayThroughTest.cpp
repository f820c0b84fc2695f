/*
 * Plays two hand-made levels by touch on virtual time, one to a win and one until its moves run
 * out, and checks the order of the trace lines. A second fixture paints the same level into a
 * surface and compares single pixels. Both rely on the levels being added in SetUp, before a test
 * calls startGame.
 */
#include <gtest/gtest.h>

#include "PlayScreenFixture.h"
#include "engine/model/GridGeometry.h"

namespace pelloria {
namespace {

// A 7 x 8 board of hand-made cells, no random ones: red pairs split by sand on the top row over
// single glass, a checkerboard of the other two colours below. Dragging (0, 0) right, then
// (6, 0) left, clears all the glass.
std::string twoMoveLevel(int movesAllowed) {
  std::vector<std::string> lines = {"1o1o1o1"}, glass = {"ossosso"};
  // Odd rows start with 2 and even rows with 3, so no two neighbours below the top row are alike
  // and nothing there matches by itself.
  for (int row = 1; row < 8; ++row) {
    lines.push_back(row % 2 ? "2323232" : "3232323");
    glass.push_back("ooooooo");
  }
  return e2e::levelText(movesAllowed, lines, e2e::glassLines(glass) + e2e::glassGoal());
}

class PlayThrough : public e2e::PlayScreenFixture {
 protected:
  void SetUp() override {
    PlayScreenFixture::SetUp();
    // The boards are the same and only the moves differ: two drags of ten win level 4, while level
    // 5 ends after the first drag with glass left.
    levels.level(4, twoMoveLevel(10)).level(5, twoMoveLevel(1));
  }
};

TEST_F(PlayThrough, ALevelIsWonThroughTheRuntimesTouchesAndAnotherRunsOutOfMoves) {
  startGame();
  openLevel(4);
  drag(0, 0, "R");
  drag(6, 0, "L");
  const int begin = indexOf("beginGamePlay 4");
  const int end = indexOf("endGamePlay 4 Succeeded", begin);
  ASSERT_NE(begin, -1);
  ASSERT_NE(end, -1);
  EXPECT_EQ(indexOf("flow openGameOverPopup"), -1) << "not before the party";
  runtime->advance(4000);
  const int popup = indexOf("flow openGameOverPopup", end);
  EXPECT_NE(popup, -1);
  EXPECT_EQ(traced("endGamePlay").size(), 1u);

  openLevel(5);
  drag(0, 0, "R");
  const int outOfMoves = indexOf("pageView OutOfMoves", popup);
  ASSERT_NE(outOfMoves, -1);
  EXPECT_NE(indexOf("flow openOutOfMovesPopup", outOfMoves), -1);
  EXPECT_EQ(openPanels(), (std::vector<std::string>{"GamePanel", "OutOfMovesPopup"}));
}

class PlayThroughPicture : public PlayThrough {
 protected:
  // The flag is set in the constructor, which runs before SetUp, so it is in place whenever the
  // runtime is made.
  PlayThroughPicture() { paints = true; }
};

TEST_F(PlayThroughPicture, AMidLevelBoardIsDrawnWithItsTilesOverTheBackground) {
  startGame();
  openLevel(4);
  drag(0, 0, "R");
  ASSERT_TRUE(painting->save("play-screen.png"));
  const double d = grid().tileDiameter();
  const auto cell = [&](int col, int row) {
    return painting->pixel(static_cast<int>(grid().gridX() + (col + 0.5) * d),
                           static_cast<int>(grid().gridY() + (row + 0.5) * d));
  };
  const std::uint32_t background = painting->pixel(5, 740);
  EXPECT_NE(background, 0u) << "the background is drawn";
  EXPECT_NE(cell(0, 1), background);
  EXPECT_NE(cell(0, 1), cell(1, 1)) << "the two colours of the checkerboard";
  // By the level text, (0, 1) and (1, 2) are both 2, while (1, 1) is 3.
  EXPECT_EQ(cell(0, 1), cell(1, 2)) << "one colour, one picture";
}

}  // namespace
}  // namespace pelloria
