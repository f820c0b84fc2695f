/*
 * Checks what a board holds straight after it is built from level text: its tiles, its starting
 * state, or the reason the level was refused. The tests write a level as rows of characters, one
 * per cell, let the fixture build a board from it and read the result back through the board.
 * Where chance decides a colour or a place, a scripted list of draws takes its part. Those tests
 * then ask the board for one more colour, and the value that comes out shows how many draws the
 * build used up.
 */
#include "BoardFixture.h"
#include "core/common/ScriptedRandom.h"
#include "engine/objects/DestructibleTile.h"

namespace pelloria::test {
namespace {

class BoardBuildTest : public BoardFixture {
 protected:
  // The order matters: the build itself takes draws, so the script must exist and ruleDraws must
  // point at it before build() runs. ruleDraws is a plain pointer that owns nothing, so a second
  // call in the same test must set it again after the old script is replaced.
  void buildWithDraws(std::initializer_list<double> draws, const std::string& level) {
    scripted = std::make_unique<ScriptedRandom>(draws);
    ruleDraws = scripted.get();
    build(level);
  }

  // Owns the draws. It has to outlive the build, because the tests go on to call
  // randomTileColor(), which takes the next draw from it.
  std::unique_ptr<ScriptedRandom> scripted;
};

TEST_F(BoardBuildTest, StartsIdleWithUndoOffAndTheLevelValuesSet) {
  build(plainLevel({"12oooo"}, "<_sKey>meadow</_sKey><_nDoShowUndoButton>0</_nDoShowUndoButton>"));
  EXPECT_TRUE(board->isIdle());
  EXPECT_EQ(board->timeUntilClearMatchedTiles(), -1);
  EXPECT_FALSE(undoButton->enabled());
  EXPECT_FALSE(undoButton->visible());
  EXPECT_EQ(dataManager->score(), 0);
  EXPECT_EQ(dataManager->numMovesAllowed(), 20);
  EXPECT_EQ(dataManager->currentLevelKey(), "meadow");
  EXPECT_EQ(dataManager->fueLevelID(), -1);
  EXPECT_EQ(board->tweenFactor(), 1);
  EXPECT_FALSE(board->isMakingInitialBoardLayout());
  EXPECT_EQ(board->tileLayer()->x(), static_cast<float>(grid().gridX()));
  EXPECT_EQ(board->tiles().size(), 36u);
  EXPECT_TRUE(board->levelBuildError().empty());
}

TEST_F(BoardBuildTest, ALevelThatCannotBeBuiltLeavesTheBoardEmptyAndIdleWithTheReason) {
  build(plainLevel({"oooo1="}));  // "=" in the last column
  EXPECT_NE(board->levelBuildError().find("level 1: "), std::string::npos) << board->levelBuildError();
  EXPECT_NE(board->levelBuildError().find("'='"), std::string::npos) << board->levelBuildError();
  EXPECT_TRUE(board->tiles().empty());
  EXPECT_EQ(board->model().cols(), 0);
  EXPECT_TRUE(board->isIdle());
  EXPECT_EQ(board->tweenFactor(), 1);
  // With no cells in the model, a press, a release, an undo and a few ticks must all find nothing
  // to act on and return.
  board->onInputDown(centerX(0), centerY(0));
  board->onInputUp(centerX(0), centerY(0));
  board->undoLastMove();
  tick(3);

  start(500);  // the list has no such level
  EXPECT_EQ(board->levelBuildError(), "level 500: the level list has no such level");
  EXPECT_TRUE(board->tiles().empty());
}

// Two boards alive at once (as levelbot's games in threads are) each keep their own grid: the
// second's build changes nothing of the first's cells, tiles or touch.
TEST_F(BoardBuildTest, EachBoardKeepsItsOwnGridBesideAnother) {
  build(plainLevel({"12oooo"}));
  // Moves the first board out of the fixture's member, so the next build fills an empty pointer
  // and does not replace the board under test.
  const auto first = std::exchange(board, nullptr);
  build(plainLevel(std::vector<std::string>(7, "12oooooo")), 2);
  ASSERT_EQ(board->geometry().cols(), 8);
  EXPECT_EQ(first->geometry().cols(), 6);
  EXPECT_EQ(first->geometry().rows(), 6);
  EXPECT_EQ(first->geometry().tileDiameter(), D);
  EXPECT_EQ(board->geometry().tileDiameter(), 51);
  // The tile in column 1 sits one tile diameter from the left, so its x tells which grid placed
  // it: D on the first board, 51 on the second.
  const auto secondTile = [&](const Board& each) { return each.tileAt(1, 0); };
  EXPECT_FLOAT_EQ(secondTile(*first)->x(), static_cast<float>(D));
  EXPECT_FLOAT_EQ(secondTile(*board)->x(), 51);
  EXPECT_EQ(first->screenPosToGridLocX(first->geometry().gridX() + 1.5 * D), 1);
  EXPECT_EQ(first->screenPosToGridLocY(first->geometry().gridY() + 5.5 * D), 5);
  // The distance is measured in the first board's larger tiles. Counted in tiles of 51 it lies
  // below row 6, the last of the second board's seven rows, so the answer is 7.
  EXPECT_EQ(board->screenPosToGridLocY(board->geometry().gridY() + 5.5 * D), 7) << "past its own last row";
  // The fixture's pointer was moved off this board, so the test has to destroy it itself.
  first->destroy();
}

TEST_F(BoardBuildTest, TwoCellCharactersTakeTheirKindFromTheNextCell) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    const char* type;
    int color;  // -1: any
    int size;
    bool isVertical;
    bool isMovable;
    int wall;
  };
  // The "=" or "|" marks the first cell of a two-cell tile, and the character to its right or
  // below it gives the kind. In "=1oooo" the "1" in column 1 makes one flat, movable tile of
  // colour 1 over columns 0 and 1. In "|ooooo" the cell below is the fixture's filler, hence
  // colour 0. The "a" row is the one-cell contrast: it cannot be moved and its colour is left
  // open.
  const std::vector<Case> cases = {
      {"= then 1", {"=1oooo"}, Tile::REGULAR, 1, 2, false, true, 0},
      {"| over o", {"|ooooo"}, Tile::REGULAR, 0, 2, true, true, 0},
      {"= then @", {"=@oooo"}, Tile::REGULAR, -1, 2, false, false, 0},
      {"= then x", {"=xoooo"}, Tile::DESTRUCTIBLE, 0, 2, false, false, 1},
      {"| over Z", {"|ooooo", "Zooooo"}, Tile::DESTRUCTIBLE, 0, 2, true, false, 6},
      {"= then d", {"=doooo"}, Tile::DIVISIBLE, 0, 2, false, true, 0},
      {"a", {"aooooo"}, Tile::REGULAR, -1, 1, false, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    build(plainLevel(c.lines));
    const auto tile = tileAt(0, 0);
    ASSERT_TRUE(tile);
    EXPECT_STREQ(tile->getType(), c.type);
    if (c.color >= 0) {
      EXPECT_EQ(tile->myColor(), c.color);
    }
    EXPECT_EQ(tile->size(), c.size);
    EXPECT_EQ(tile->isVertical(), c.isVertical);
    EXPECT_EQ(tile->isMovable(), c.isMovable);
    // A wall of 0 skips this check. The cast is to a reference, so a tile of the wrong class
    // throws and fails the test instead of giving a null to read through.
    if (c.wall) {
      EXPECT_EQ(dynamic_cast<const DestructibleTile&>(*tile).numDestructibleWallLeft(), c.wall);
    }
    // A two-cell tile is one object found from both of its cells, so the second lookup must return
    // the same pointer.
    if (c.size == 2) {
      EXPECT_EQ(tileAt(c.isVertical ? 0 : 1, c.isVertical ? 1 : 0), tile);
    }
  }
}

TEST_F(BoardBuildTest, AColourAvoidsTheFourNeighboursOfItsCellForAtMost43Draws) {
  // Draws of 0.1 give green, 0.5 yellow, 0.9 pink.
  buildWithDraws({0.1, 0.1, 0.5, 0.9}, plainLevel({"1.oooo"}));
  // The 1 on the left is green, so the draws 0.1 and 0.1 are rejected and 0.5 gives colour 2. The
  // next draw in the list is 0.9, which is why the extra colour below comes out as 3.
  EXPECT_EQ(tileAt(1, 0)->myColor(), 2) << "two greens redrawn";
  EXPECT_EQ(board->randomTileColor(), 3) << "three draws used";

  // 43 draws of 0.1 and then one of 0.5. The 43rd is accepted although it matches its neighbour,
  // which leaves 0.5 for the extra colour asked for afterwards.
  buildWithDraws({0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1,
                  0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1,
                  0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.5},
                 plainLevel({"1.oooo"}));
  EXPECT_EQ(tileAt(0, 0)->size(), 2) << "the 43rd green stood and merged at the build";
  EXPECT_EQ(board->randomTileColor(), 2);

  // Had "a" avoided its neighbour, it would have gone on to 0.5 and stayed a separate yellow tile.
  // The merged pair keeps the immovability of the "a" cell.
  buildWithDraws({0.1, 0.5}, plainLevel({"1aoooo"}));
  EXPECT_EQ(tileAt(0, 0)->size(), 2) << "\"a\" draws once, without avoidance";
  EXPECT_FALSE(tileAt(0, 0)->isMovable());
}

// The second tile gives -1 for its column and 0 for its row, yet both are drawn. On six columns
// and rows 0.5 and 0.9 land on column 3, row 5, and 0.1 is that attempt's colour. The cell is
// taken, so 0.0, 0.0 and 0.5 place colour 2 at 0, 0. Six draws are spent, a rejected colour
// included, and 0.9 is left.
TEST_F(BoardBuildTest, ARandomPlaceDrawsItsCellAndAFreshColourUntilItFits) {
  // Column 3, row 5 is taken by the first tile; the second draws there, then at 0, 0.
  buildWithDraws({0.5, 0.9, 0.1, 0.0, 0.0, 0.5, 0.9},
                 plainLevel({}, "<SpecificTiles>" + specific(3, 5, 1, 1) + specific(-1, 0, -1, 1) +
                                    "</SpecificTiles>"));
  EXPECT_EQ(tileAt(3, 5)->myColor(), 1);
  EXPECT_EQ(tileAt(0, 0)->myColor(), 2) << "the colour of the draw that fitted";
  EXPECT_EQ(board->randomTileColor(), 3);
}

TEST_F(BoardBuildTest, ARandomPlaceThatNeverFitsIsLeftOutAndLogged) {
  ::testing::internal::CaptureStdout();
  // A tile of size 4 has no room on a grid of 3 by 3, so the search must give up by itself. The
  // log line is written during the build, which is why the capture starts before it.
  build("<_nMovesAllowed>20</_nMovesAllowed>" + layout({"ooo", "ooo", "ooo"}) + "<SpecificTiles>" +
        specific(-1, -1, 2, 4) + "</SpecificTiles>");
  const std::string output = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(output.find("found no free cells"), std::string::npos);
  EXPECT_EQ(board->tiles().size(), 9u);
  for (const auto& tile : board->tiles()) EXPECT_EQ(tile->size(), 1);
}

TEST_F(BoardBuildTest, AddingATileReplacesWholeTilesInItsCells) {
  build(plainLevel({"=1oooo"}, "<_nTileColors>0</_nTileColors>"));
  EXPECT_EQ(board->randomTileColor(), 0) << "no colours: sand";
  const auto count = board->tiles().size();
  // The new tile takes one of the flat tile's two cells. One tile goes and one comes, so the count
  // stays the same while cell 0, 0 is left empty.
  board->addTile(1, 0, 2, 1, false, -1, true, 0);
  EXPECT_FALSE(tileAt(0, 0)) << "the flat tile went whole";
  EXPECT_EQ(board->tiles().size(), count);
  // A size 3 tile covers two by two cells: four single tiles go and one comes, which makes the
  // count three lower.
  board->addTile(2, 2, 3, 3, false, -1, true, 0);
  EXPECT_EQ(board->tiles().size(), count - 3);
  // From the corner cell the tile would reach into column 6 and row 6. The unchanged count shows
  // that the refusal comes before the tile already standing there is removed.
  EXPECT_FALSE(board->addTile(5, 5, 3, 3, false, -1, true, 0)) << "off the grid: refused";
  EXPECT_EQ(board->tiles().size(), count - 3);
  // Left of the grid, right of the grid, and the cell emptied above: a missing cell and an empty
  // one both answer -1.
  for (auto [col, row] : {std::pair{-1, 0}, {grid().cols(), 0}, {0, 0}}) {
    EXPECT_EQ(board->getTileColorFromGridSpace(col, row), -1);
    EXPECT_EQ(board->getTileSizeFromGridSpace(col, row), -1);
  }
}

}  // namespace
}  // namespace pelloria::test
