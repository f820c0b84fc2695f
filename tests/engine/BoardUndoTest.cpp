/*
 * Checks that undo restores the board exactly, by comparing the text of boardState() before a move
 * and after its undo. The text comparison lets one helper, expectUndone(), serve plain trades,
 * merges, glass, walls, divisible and toxic tiles alike. Other tests cover when undo is on offer
 * and state that is easily missed, such as toxins still to be dealt. Undo goes back a single move,
 * so each undo needs a counted move before it.
 */
#include "BoardFixture.h"
#include "core/common/ScriptedRandom.h"

namespace pelloria::test {
namespace {

class BoardUndoTest : public BoardFixture {
 protected:
  // Plays the move, undoes it, and expects the board exactly as before the move.
  void expectUndone(int col, int row, const std::string& steps) {
    const std::string before = boardState();
    const auto log = achievementLog();
    // Expectations on a mock must be set before the calls they count, hence before the move.
    EXPECT_CALL(*panel->fue, onUndoLastMove()).Times(1);
    EXPECT_CALL(*panel->ui, updateMovesText()).Times(::testing::AtLeast(1));
    move(col, row, steps);
    // A refused move would leave the board unchanged and make the comparison after the undo pass
    // for nothing.
    ASSERT_NE(boardState(), before);
    ASSERT_TRUE(board->isUndoAvailable());
    board->undoLastMove();
    EXPECT_EQ(boardState(), before);
    EXPECT_EQ(std::count(log->begin(), log->end(), AchievementEvent::ON_UNDO), 1);
    EXPECT_FALSE(board->isUndoAvailable());
    EXPECT_FALSE(undoButton->enabled());
    // Normal animation speed and an idle board show that undo has left nothing running that would
    // affect the next drag.
    EXPECT_EQ(board->tweenFactor(), 1);
    EXPECT_TRUE(board->isIdle());
  }
};

TEST_F(BoardUndoTest, BringsBackEveryKindOfMoveExactly) {
  struct Case {
    const char* name;
    std::string level;
    int col;
    int row;
    const char* steps;
  };
  // In the wall cases the green steps from (1, 1) to (0, 1), merges with the one above and so hits
  // the wall at (0, 2). In the divisible case the pair forms on (1, 0) and (2, 0), right beside
  // the square that starts in column 3.
  const std::vector<Case> cases = {
      {"a plain trade", plainLevel({"12oooo"}), 0, 0, "R"},
      {"a merge on strength-2 glass", plainLevel({"1o1ooo"}, glass({"oSSooo"})), 0, 0, "R"},
      {"a destroyed wall", plainLevel({"1ooooo", "o1oooo", "xooooo"}), 1, 1, "L"},
      {"a wall left at strength 2 of 3", plainLevel({"1ooooo", "o1oooo", "yooooo"}), 1, 1, "L"},
      {"a broken divisible square",
       plainLevel({"1o1ooo"}, "<SpecificTiles>" + specific(3, 0, 0, 3, "isDivisibleTile=\"1\"") + "</SpecificTiles>"), 0,
       0, "R"},
      {"a locked toxic tile beside the move",
       plainLevel({"12oooo"}, "<SpecificTiles>" + specific(0, 1, 3, 1, "isImmovable=\"1\" numToxins=\"2\"") +
                                  "</SpecificTiles>"),
       0, 0, "R"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    build(c.level);
    expectUndone(c.col, c.row, c.steps);
    ::testing::Mock::VerifyAndClearExpectations(panel->fue.get());
    ::testing::Mock::VerifyAndClearExpectations(panel->ui.get());
  }
}

TEST_F(BoardUndoTest, ARebuiltDivisibleTileBreaksAgain) {
  build(plainLevel({"1o1ooo"}, "<SpecificTiles>" + specific(3, 0, 0, 3, "isDivisibleTile=\"1\"") + "</SpecificTiles>"));
  move(0, 0, "R");
  board->undoLastMove();
  // Repeats the same move: the rebuilt square must still be divisible and split into two size-2
  // tiles, one in each row.
  move(0, 0, "R");
  EXPECT_EQ(tileAt(3, 0)->size(), 2);
  EXPECT_NE(tileAt(3, 0), tileAt(3, 1));
}

TEST_F(BoardUndoTest, IsOfferedOnceAfterACountedMoveAndNeverWhileATileIsHeld) {
  build(plainLevel({"12oooo", "3ooooo"}));
  board->undoLastMove();
  EXPECT_EQ(dataManager->numMovesMade(), 0) << "nothing to undo at the start";
  move(0, 0, "R");
  const std::string afterMove = boardState();
  // A second finger on the button while a tile is held.
  board->onInputDown(centerX(0), centerY(1));
  board->undoLastMove();
  EXPECT_EQ(dataManager->numMovesMade(), 1);
  // Putting the held tile down where it was is no move, so the earlier move can still be undone.
  board->onInputUp(centerX(0), centerY(1));
  board->undoLastMove();
  EXPECT_EQ(dataManager->numMovesMade(), 0);
  board->undoLastMove();
  EXPECT_EQ(dataManager->numMovesMade(), 0) << "a second press does nothing";
  (void)afterMove;
}

TEST_F(BoardUndoTest, ADragReleasedInTheUndoAreaLeavesUndoUnavailable) {
  build(plainLevel({"12oooo", "3ooooo"}));
  move(0, 0, "R");
  ASSERT_TRUE(undoButton->enabled());
  // Releases the tile above the grid's top edge. This also takes away the undo offered for the
  // first move.
  drag(0, 1, "R", std::pair{centerX(1), grid().gridY() - 31});
  settle();
  EXPECT_FALSE(board->isUndoAvailable());
  EXPECT_FALSE(undoButton->enabled());
}

TEST_F(BoardUndoTest, KeepsEveryTileAndPaneOfABigBoard) {
  // 12 x 12 cells of glass: past any fixed record of 100.
  std::vector<std::string> lines;
  // Sand and colours alternate like a checkerboard, so no tiles merge at the start and all 144
  // remain.
  for (int row = 0; row < 12; ++row) lines.emplace_back(row % 2 ? "1o2o3o1o2o3o" : "o1o2o3o1o2o3");
  std::vector<std::string> panes(12, "ssssssssssss");
  build("<_nMovesAllowed>20</_nMovesAllowed>" + layout(lines) + glass(panes));
  ASSERT_EQ(board->tiles().size(), 144u);
  // The green at (1, 0) steps onto (0, 0) above the green at (0, 1), so the undo has to take back
  // a merge on glass.
  expectUndone(1, 0, "L");
}

TEST_F(BoardUndoTest, GivesBackTheToxinsAMamaMatchLeftToDeal) {
  // Two flat pairs past the largest size 2 leave 18 toxins, 3 per new tile; their four cells take 12.
  build("<_nMovesAllowed>20</_nMovesAllowed><_nTileColors>0</_nTileColors><_nMaxTileSize>2</_nMaxTileSize>" +
        layout({"oooooo", "oooooo", "oooooo", "oooooo", "oooooo", "=xoooo"}) + "<SpecificTiles>" +
        specific(0, 0, 1, 2, "numToxins=\"10\"") + specific(2, 1, 1, 2, "numToxins=\"10\"") +
        specific(0, 3, 2, 1) + specific(2, 4, 2, 1) + "</SpecificTiles>");
  // Two steps left bring the pair under the one in row 0, which makes the Mama match.
  move(2, 1, "LL");
  ASSERT_EQ(dataManager->mamaMatchesMade(), 1);
  ASSERT_EQ(board->newTileToxinsRemaining(), 6);
  // The next move breaks the wall, whose refill spends what is left.
  const std::string before = boardState();
  // The yellow stops at (0, 4) under its partner and beside the wall in row 5. Two refilled cells
  // at 3 toxins each use up the 6.
  move(2, 4, "LL");
  ASSERT_EQ(board->newTileToxinsRemaining(), 0);
  board->undoLastMove();
  // The amount left and the share per tile must both return, or the next refill would deal wrong
  // numbers.
  EXPECT_EQ(board->newTileToxinsRemaining(), 6);
  EXPECT_EQ(board->toxinsPerNewTile(), 3);
  EXPECT_EQ(boardState(), before);
}

}  // namespace
}  // namespace pelloria::test
