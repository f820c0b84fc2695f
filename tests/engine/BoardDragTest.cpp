/*
 * Checks what a finger does to a board: picking a tile up, stepping it from cell to cell, being
 * refused, and releasing it. A press chooses the tile, a finger move makes at most one step at
 * once and leaves further steps to later turns on the board's clock, and the release decides
 * whether the drag counts as a move or is taken back. Time passes when a test advances it, so
 * pending turns, sounds and bubbles can be caught before or after they come due. The last test
 * limits dragging to one tile and a given path.
 */
#include <functional>

#include "BoardFixture.h"
#include "constants/MoveFailTypes.h"
#include "engine/effects/SpeechBubble.h"

namespace pelloria::test {
namespace {

using ::testing::AnyNumber;

// Sand ("o") never matches, so only the tiles a case names can merge.
class BoardDragTest : public BoardFixture {};

// One drag of a single step and what it should lead to. The pressed tile is the one at col, row.
struct StepCase {
  const char* name;
  std::vector<std::string> lines;
  int col;
  int row;
  // The first character alone is read: 'R' moves the finger one cell right, 'D' one cell down.
  const char* steps;
  const char* refusal;  // "" when the step goes through
  // Cells, after the step, of the tiles that stood at these cells before it.
  std::vector<std::array<int, 4>> moves;
};

TEST_F(BoardDragTest, OneStepTradesPlacesWithinTheBoxOrIsRefused) {
  // A trade may move the two tiles by different distances. In "=12ooo" the flat tile goes one cell
  // right while the 2 jumps from column 2 to column 0, and in "=1=2oo" both flat tiles travel two
  // cells. In the shifted case the mover covers columns 0 and 1 and the lower tile columns 1 and
  // 2, so it does not fit the place the mover would leave, and the step is refused.
  const std::vector<StepCase> cases = {
      {"size 1 onto size 1", {"12oooo"}, 0, 0, "R", "", {{0, 0, 1, 0}, {1, 0, 0, 0}}},
      {"size 1 right onto a flat size 2", {"1=2ooo"}, 0, 0, "R", MoveFailTypes::TOO_SMALL, {{0, 0, 0, 0}, {1, 0, 1, 0}}},
      {"size 1 down onto a flat size 2", {"1ooooo", "=2oooo"}, 0, 0, "D", MoveFailTypes::TOO_SMALL, {{0, 0, 0, 0}}},
      {"flat size 2 down onto two size 1", {"=1oooo", "23oooo"}, 0, 0, "D", "",
       {{0, 0, 0, 1}, {0, 1, 0, 0}, {1, 1, 1, 0}}},
      {"flat size 2 right onto size 1", {"=12ooo"}, 0, 0, "R", "", {{0, 0, 1, 0}, {2, 0, 0, 0}}},
      {"flat size 2 right onto a flat size 2", {"=1=2oo"}, 0, 0, "R", "", {{0, 0, 2, 0}, {2, 0, 0, 0}}},
      {"flat size 2 down onto a shifted flat size 2", {"=1oooo", "o=2ooo"}, 0, 0, "D", MoveFailTypes::TOO_MANY_TILES,
       {{0, 0, 0, 0}, {1, 1, 1, 1}}},
      {"onto a wall", {"1xoooo"}, 0, 0, "R", MoveFailTypes::IMMOVABLE_TILE, {{0, 0, 0, 0}}},
      {"onto a locked tile", {"1@oooo"}, 0, 0, "R", MoveFailTypes::IMMOVABLE_TILE, {{0, 0, 0, 0}}},
      {"onto an unplayable cell", {"1#oooo"}, 0, 0, "R", MoveFailTypes::NOT_IN_BOARD, {{0, 0, 0, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    build(plainLevel(c.lines));
    std::vector<std::shared_ptr<Tile>> before;
    // The pointers are taken before the press, so the checks below follow the tiles themselves and
    // cannot be misled by two tiles of one colour.
    for (const auto& m : c.moves) before.push_back(tileAt(m[0], m[1]));
    board->onInputDown(centerX(c.col), centerY(c.row));
    const double x = centerX(c.col) + (c.steps[0] == 'R' ? D : 0);
    const double y = centerY(c.row) + (c.steps[0] == 'D' ? D : 0);
    board->onInputMove(x, y);
    // Read while the tile is still held, because the release may put tiles back or let them merge.
    EXPECT_EQ(board->lastMoveFailType(), c.refusal);
    // An empty refusal starts with the terminating zero, so this expects one step when the step
    // went through and none when it was refused.
    EXPECT_EQ(board->movesMadeThisTileDrag(), *c.refusal ? 0 : 1);
    for (std::size_t i = 0; i < c.moves.size(); ++i) {
      // The position is checked from both sides: the tile's own column and row, and the grid's
      // lookup of that cell. A trade that updated one and not the other would fail here.
      EXPECT_EQ(before[i]->col(), c.moves[i][2]) << "tile " << i;
      EXPECT_EQ(before[i]->row(), c.moves[i][3]) << "tile " << i;
      EXPECT_EQ(tileAt(c.moves[i][2], c.moves[i][3]), before[i]) << "tile " << i;
    }
    board->onInputUp(x, y);
    // Lets the released drag finish before the next round builds its board.
    settle();
  }
}

TEST_F(BoardDragTest, ARefusalByABiggerTileMakesItSpeakOnEarlyLevelsAndShakesNothing) {
  struct Case {
    int level;
    int bubblesShown;
    bool speaks;
  };
  // Up to where these cases reach, level 5 still speaks after nine bubbles, level 8 speaks after
  // two but not after three, and levels 0 and 11 stay silent even at zero.
  for (const Case c : {Case{1, 0, true}, Case{5, 9, true}, Case{8, 2, true}, Case{8, 3, false}, Case{11, 0, false},
                       Case{0, 0, false}}) {
    SCOPED_TRACE(c.level);
    build(plainLevel({"1=2ooo"}), c.level);
    dataManager->setNumBullySpeechBubblesAppeared(c.bubblesShown);
    const auto big = tileAt(1, 0);
    board->onInputDown(centerX(0), centerY(0));
    board->onInputMove(centerX(1), centerY(0));
    // The bubble belongs to the bigger tile that refused, not to the one being dragged, and the
    // count goes up by one just when a bubble appears.
    EXPECT_EQ(big->speechBubble() != nullptr, c.speaks);
    EXPECT_EQ(dataManager->numBullySpeechBubblesAppeared(), c.bubblesShown + (c.speaks ? 1 : 0));
    board->onInputUp(centerX(1), centerY(0));
  }
  // A second refusal while the bubble shows adds none; the bubble leaves after its time.
  build(plainLevel({"1=2ooo"}), 2);
  const auto big = tileAt(1, 0);
  drag(0, 0, "R");
  // Holding the pointer keeps this bubble in memory, so a new one could not turn up at the same
  // address and pass the comparison below.
  const auto bubble = big->speechBubble();
  ASSERT_TRUE(bubble);
  drag(0, 0, "R");
  EXPECT_EQ(big->speechBubble(), bubble);
  EXPECT_EQ(dataManager->numBullySpeechBubblesAppeared(), 1);
  advance(SpeechBubble::LIFETIME + SpeechBubble::POP_OUT);
  EXPECT_FALSE(big->speechBubble());
}

TEST_F(BoardDragTest, OnLevelSevenTheThirdBubbleSinceStartUpIsTheLast) {
  // Rows 0 and 2 hold separate big tiles. The second refusal therefore meets a tile with no bubble
  // of its own, and the count alone can keep it silent.
  build(plainLevel({"1=2ooo", "oooooo", "1=2ooo"}), 7);
  dataManager->setNumBullySpeechBubblesAppeared(2);
  drag(0, 0, "R");
  EXPECT_TRUE(tileAt(1, 0)->speechBubble());
  EXPECT_EQ(dataManager->numBullySpeechBubblesAppeared(), 3);
  drag(0, 2, "R");
  EXPECT_FALSE(tileAt(1, 2)->speechBubble()) << "another tile, but the count is past 2";
  EXPECT_EQ(dataManager->numBullySpeechBubblesAppeared(), 3);
}

TEST_F(BoardDragTest, TwoRefusalsInARowStopTheMoverUntilTheFingerCrossesAnotherHalfCell) {
  build(plainLevel({"1xoooo", "xooooo"}));
  const auto tile = tileAt(0, 0);
  // Drops the sounds heard so far, so the count below covers this drag alone.
  sounds->played.clear();
  board->onInputDown(centerX(0), centerY(0));
  board->onInputMove(centerX(1), centerY(1));  // diagonal: tries right, then down
  // Gives the mover two of its turns while the finger stays on the diagonal cell, with walls both
  // to the right and below.
  board->advanceClock(Board::TIME_BETWEEN_DRAG_STEPS);
  board->advanceClock(Board::TIME_BETWEEN_DRAG_STEPS);
  EXPECT_EQ(tile->col(), 0);
  EXPECT_EQ(sounds->count("TileSwapFail"), 1) << "once per board tick";
  const auto attemptsBefore = sounds->played.size();
  board->advanceClock(1);
  EXPECT_EQ(sounds->played.size(), attemptsBefore) << "the mover stopped";
  board->onInputUp(centerX(1), centerY(1));
}

TEST_F(BoardDragTest, AReleaseCountsAMoveOnlyInsideTheBoardAndWhenATileChangedCell) {
  struct Case {
    const char* name;
    const char* steps;
    double releaseBelowGrid;  // units below the grid's bottom edge, or NaN to release where the finger is
    int moves;
  };
  // NaN marks a case without a release position. It compares unequal even to itself, so the test
  // below has to use std::isnan.
  const double nan = std::nan("");
  // A release up to 30 units below the grid still counts, and at 31 the drag is cancelled. In "RL"
  // the release is inside the board, but the tile ends in its first cell, so there is no move to
  // count.
  for (const Case c : {Case{"released 30 below", "R", 30, 1}, Case{"released 31 below", "R", 31, 0},
                       Case{"back where it started", "RL", nan, 0}}) {
    SCOPED_TRACE(c.name);
    build(plainLevel({"12oooo"}));
    const auto tile = tileAt(0, 0);
    if (std::isnan(c.releaseBelowGrid)) {
      drag(0, 0, c.steps);
    } else {
      // The finger stays above column 1 sideways, so the distance below the grid is what decides.
      drag(0, 0, c.steps, std::pair{centerX(1), grid().gridY() + grid().gridHeight() + c.releaseBelowGrid});
    }
    settle();
    EXPECT_EQ(dataManager->numMovesMade(), c.moves);
    // Undo and its button follow the counted move: a cancelled or empty drag offers nothing to
    // take back.
    EXPECT_EQ(board->isUndoAvailable(), c.moves == 1);
    EXPECT_EQ(undoButton->enabled(), c.moves == 1);
    if (c.moves == 0) {
      // Holds for both uncounted cases: one tile was put back by the cancelled release, the other
      // was dragged back by the finger.
      EXPECT_EQ(tileAt(0, 0), tile);
    }
  }
}

TEST_F(BoardDragTest, TouchesThatAreNotFiniteOrFarAwayStayOutsideTheGrid) {
  build(plainLevel({"12oooo"}));
  const double inf = std::numeric_limits<double>::infinity();
  for (double x : {std::nan(""), inf, -inf, 1e300, -1e300}) {
    // Converting NaN, an infinity or a huge double to an integer is undefined in C++, so the
    // position must be bounded first. The result stays between -1, left of the grid, and the
    // column count, right of it.
    EXPECT_GE(board->screenPosToGridLocX(x), -1);
    EXPECT_LE(board->screenPosToGridLocX(x), grid().cols());
    board->onInputDown(x, x);
    EXPECT_FALSE(board->tileDragging());
    board->onInputMove(x, 0);
    board->onInputUp(x, x);
  }
  // One unit left of the grid is a small negative fraction of a tile. Cutting it towards zero
  // would give column 0, so it has to be rounded down to -1.
  EXPECT_EQ(board->screenPosToGridLocX(grid().gridX() - 1), -1);
  EXPECT_EQ(board->screenPosToGridLocX(grid().gridX()), 0);
  // A held tile and a finger thrown far off: the step goes one cell, the release cancels.
  board->onInputDown(centerX(0), centerY(0));
  board->onInputMove(inf, centerY(0));
  EXPECT_EQ(tileAt(1, 0)->myColor(), 1);
  // A release at NaN counts as outside the board, so the tile returns to column 0 and the drag is
  // not counted.
  board->onInputUp(std::nan(""), std::nan(""));
  EXPECT_EQ(tileAt(0, 0)->myColor(), 1);
  EXPECT_EQ(dataManager->numMovesMade(), 0);
}

TEST_F(BoardDragTest, UpOrMoveWithNothingHeldDoNothingAndASecondDownReleasesTheDragFirst) {
  build(plainLevel({"12oooo"}));
  // No tile was pressed, so the finger passing over the board must not pick one up or trade
  // places.
  board->onInputMove(centerX(1), centerY(0));
  board->onInputUp(centerX(1), centerY(0));
  EXPECT_EQ(tileAt(0, 0)->myColor(), 1);
  board->onInputDown(centerX(0), centerY(0));
  board->onInputMove(centerX(1), centerY(0));
  // The new press first ends the old drag as a release would. Its tile had gone from column 0 to 1
  // inside the board, so that counts as one move before the tile at 3, 3 is taken.
  board->onInputDown(centerX(3), centerY(3));  // the up of that drag was lost
  EXPECT_EQ(dataManager->numMovesMade(), 1);
  EXPECT_EQ(board->tileDragging(), tileAt(3, 3)) << "the move found nothing to merge, so the board was idle";
}

TEST_F(BoardDragTest, APendingMoverTurnNeverStepsForALaterDrag) {
  build(plainLevel({"1o2ooo", "oooooo", "3ooooo"}));
  const auto first = tileAt(0, 0);
  board->onInputDown(centerX(0), centerY(0));
  board->onInputMove(centerX(2), centerY(0));  // one step now, the next turn pending
  board->onInputUp(centerX(2), centerY(0));    // up before the turn
  // Brings the board to rest so that the next press is accepted.
  settle();
  const auto second = tileAt(0, 2);
  board->onInputDown(centerX(0), centerY(2));
  // A whole turn passes with the second finger still, so a step made now could come only from the
  // turn the first drag left behind.
  board->advanceClock(Board::TIME_BETWEEN_DRAG_STEPS);
  EXPECT_EQ(second->col(), 0) << "the earlier drag's turn stayed silent";
  // The first tile stopped one cell short of the finger, which had reached column 2: its second
  // step was dropped at the release.
  EXPECT_EQ(first->col(), 1);
  board->onInputUp(centerX(0), centerY(2));
}

TEST_F(BoardDragTest, ADestroyedBoardLeavesNothingScheduledThatCallsIt) {
  build(plainLevel({"1o1ooo"}));
  board->onInputDown(centerX(0), centerY(0));
  board->onInputMove(centerX(1), centerY(0));
  board->onInputMove(centerX(2), centerY(0));
  board->onInputUp(centerX(1), centerY(0));  // a merge: the sound is pending
  // The board goes while its sound is still scheduled, and reset() gives up the fixture's pointer,
  // so the time advanced below runs without it.
  board->destroy();
  board.reset();
  advance(5);  // under the sanitizers a late call into the board would fail here
  SUCCEED();
}

TEST_F(BoardDragTest, AForcedDragTakesOnlyItsTileAlongItsPathAndCountsOnlyWhenThePathIsDone) {
  build(plainLevel({"12oooo"}, "<FUELevelID>2</FUELevelID>"));
  // The path is a list of steps, not of cells: two times {1, 0} from cell 0, 0 means two cells
  // right, ending at 2, 0.
  const auto sweetMove = std::make_shared<const FUESweetMove>(
      false, 0, "", FUESweetMove::Cell{0, 0}, std::nullopt, std::vector<FUESweetMove::Cell>{{1, 0}, {1, 0}}, false,
      false, std::nullopt, std::nullopt);
  // Must be set before the next call, which asks the panel for the current move to learn which
  // tile to force.
  ON_CALL(*panel->fue, currentSweetMove()).WillByDefault(::testing::Return(sweetMove));
  board->FUELogic_forceSweetMoveTileToDrag();
  const auto forced = tileAt(0, 0);
  ASSERT_EQ(board->fueTileForcedToDrag(), forced);

  board->onInputDown(centerX(1), centerY(0));
  EXPECT_FALSE(board->tileDragging()) << "another tile";
  board->onInputUp(centerX(1), centerY(0));
  move(0, 0, "D");
  EXPECT_EQ(tileAt(0, 0), forced) << "against the path: no step";
  // The tile makes the first of two steps and is let go. A release inside the board would count in
  // a free drag, but here the path is unfinished, so it goes back.
  move(0, 0, "R");
  EXPECT_EQ(tileAt(0, 0), forced) << "released short of the path: all back";
  EXPECT_EQ(dataManager->numMovesMade(), 0);

  // gmock needs an expectation in place before the call it checks, so it is set just ahead of the
  // drag that completes the path.
  EXPECT_CALL(*panel->fue, onReleaseForcedTileDraggingInCorrectPlace()).Times(1);
  move(0, 0, "RR");
  EXPECT_EQ(tileAt(2, 0), forced);
  EXPECT_EQ(dataManager->numMovesMade(), 1);
  // Finishing the path also lifts the restriction to this one tile.
  EXPECT_FALSE(board->fueTileForcedToDrag());
}

}  // namespace
}  // namespace pelloria::test
