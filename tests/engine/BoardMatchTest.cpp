/*
 * Pins down how a board finds matches, merges, clears and refills, and when its sounds and events
 * come. A test writes a level as text and builds it, which already resolves the matches in it,
 * then drags a tile and reads tiles, glass, sounds and events. What is read between the drag and
 * settle shows the cascade under way; what is read after settle shows its result. Event listeners
 * added before build also collect what building sends, and those added after it see only the move.
 */
#include <array>

#include "BoardFixture.h"
#include "engine/objects/DestructibleTile.h"

namespace pelloria::test {
namespace {

class BoardMatchTest : public BoardFixture {
 protected:
  // A tile larger than one cell is returned for the cells it covers, so comparing its own column
  // and row proves that the given cell is its top left one. A failed ASSERT leaves only this
  // helper, and the caller goes on to its next tile.
  void expectTile(int col, int row, int size, bool isVertical) {
    const auto tile = tileAt(col, row);
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->col(), col);
    EXPECT_EQ(tile->row(), row);
    EXPECT_EQ(tile->size(), size);
    EXPECT_EQ(tile->isVertical(), isVertical);
  }
};

// Building resolves every match at once, so the scans' order shows in the built board.
TEST_F(BoardMatchTest, TheScansTakeColumnsBeforeRowsAndPairsOfOneShapeOnly) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::array<int, 4>> tiles;  // col, row, size, vertical
  };
  // In the pictures \"=1\" is one flat size-2 tile and \"|\" above \"1\" is one upright size-2
  // tile. In the first case rows 0 and 1 join into an upright size 2, and the size-1 tile left in
  // row 2 no longer has a partner of its own shape. In the L, the column pair is taken first,
  // which leaves (1, 0) alone.
  const std::vector<Case> cases = {
      {"three in a column: the top pair", {"1ooooo", "1ooooo", "1ooooo"}, {{0, 0, 2, 1}, {0, 2, 1, 0}}},
      {"three in a row: the left pair", {"111ooo"}, {{0, 0, 2, 0}, {2, 0, 1, 0}}},
      {"an L: only the upright pair", {"11oooo", "1ooooo"}, {{0, 0, 2, 1}, {1, 0, 1, 0}}},
      {"flat pairs side by side: none", {"=1=1oo"}, {{0, 0, 2, 0}, {2, 0, 2, 0}}},
      {"flat pairs stacked: a square", {"=1oooo", "=1oooo"}, {{0, 0, 3, 0}}},
      {"a flat and an upright pair: none", {"=1oooo", "|ooooo", "1ooooo"}, {{0, 0, 2, 0}, {0, 1, 2, 1}}},
      {"sand, walls and divisible tiles: none", {"ooxx=d", "oo=x=d"}, {{0, 0, 1, 0}, {2, 0, 1, 0}, {4, 0, 2, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    build(plainLevel(c.lines));
    for (const auto& t : c.tiles) expectTile(t[0], t[1], t[2], t[3] != 0);
  }
}

// The merged count is the sum of both tiles less one for each tile that had toxins: 3 + 0 - 1 = 2,
// 2 + 2 - 2 = 2, and 0 + 0 stays 0 rather than going negative.
TEST_F(BoardMatchTest, AMergeKeepsALockAndLosesOneToxinPerToxicTile) {
  struct Case {
    int toxinsA;
    int toxinsB;
    bool lockedA;
    int toxins;
  };
  for (const Case c : {Case{3, 0, true, 2}, Case{2, 2, false, 2}, Case{0, 0, false, 0}}) {
    // Listens before the build because the two neighbours merge while the board is being built; no
    // move is made here. Each round gets a log of its own.
    const auto locked = busEvents<AchievementEvent::LockedMerge>(AchievementEvent::ON_MERGE_LOCKED_TILE);
    build(plainLevel({"oooooo"}, "<SpecificTiles>" +
                                     specific(0, 0, 1, 1,
                                              "numToxins=\"" + std::to_string(c.toxinsA) + "\"" +
                                                  (c.lockedA ? " isImmovable=\"1\"" : "")) +
                                     specific(1, 0, 1, 1, "numToxins=\"" + std::to_string(c.toxinsB) + "\"") +
                                     "</SpecificTiles>"));
    const auto merged = tileAt(0, 0);
    EXPECT_EQ(merged->size(), 2);
    EXPECT_EQ(merged->numToxins(), c.toxins);
    EXPECT_EQ(merged->isMovable(), !c.lockedA);
    ASSERT_EQ(locked->size(), c.lockedA ? 1u : 0u);
    if (c.lockedA) {
      EXPECT_EQ(locked->front().color, "green");
      EXPECT_FALSE(locked->front().isMamaMerge);
    }
  }
}

TEST_F(BoardMatchTest, TheDraggedTileMergesWithTheTileItTradedPlacesWithBeforeAnyScan) {
  // The second step swaps the dragged tile with the one at (2, 0), which lands at (1, 0) right
  // above the tile at (1, 1). A column scan would pair those two first, so a flat tile at (1, 0)
  // shows that the swapped pair had priority.
  build(plainLevel({"1o1ooo", "o1oooo"}));
  const auto below = tileAt(1, 1);
  move(0, 0, "RR");
  expectTile(1, 0, 2, false);
  EXPECT_EQ(tileAt(2, 0), tileAt(1, 0));
  EXPECT_EQ(tileAt(1, 1), below) << "the column scan's pair was not taken";
  EXPECT_EQ(below->size(), 1);
}

TEST_F(BoardMatchTest, APlainMergeEndsAboutAFifthAndSixTenthsAfterTheRelease) {
  build(plainLevel({"1o1ooo"}));
  const auto log = achievementLog();
  sounds->played.clear();
  drag(0, 0, "R");
  EXPECT_FALSE(board->isIdle());
  EXPECT_EQ(undoButton->enabled(), false) << "disabled while the cascade runs";
  // Six ticks are 0.18 s, past the match sound but short of the clear; the seventh, at 0.21 s,
  // runs the clear and the timer then reads -1.
  tick(6);
  EXPECT_GT(board->timeUntilClearMatchedTiles(), 0);
  EXPECT_EQ(sounds->count("sfx_tile_match1"), 1) << "0.14 s after the check";
  EXPECT_EQ(sounds->count("TileMerge"), 1);
  tick();
  EXPECT_EQ(board->timeUntilClearMatchedTiles(), -1) << "the 7th tick of 0.03 s";
  EXPECT_DOUBLE_EQ(board->timeUntilCheckForMatches(), 0.6) << "not lowered in the clearing tick";
  const double rest = settle();
  // The seven ticks made by hand are added to what settle reports, so the total counts from the
  // release: 0.21 s and about 0.6 s more.
  EXPECT_NEAR(7 * TICK + rest, 0.8, 0.05);
  EXPECT_TRUE(board->isUndoAvailable());
  EXPECT_TRUE(undoButton->enabled());
  EXPECT_EQ(*log, (std::vector<std::string>{"onTileReleased", "onAnyMergeMade", "onBoardUpdate"}));
  for (const auto& played : sounds->played)
    if (played.id == "sfx_tile_match1") {
      EXPECT_DOUBLE_EQ(played.volume, 0.13);
    }
}

// A check without a drag (a lesson's tiles, a host's call) still schedules the merge sound: it
// goes with the board.
TEST_F(BoardMatchTest, TheMergeSoundOfACheckWithoutADragGoesWithTheBoard) {
  build(plainLevel({"1ooooo"}));
  // Puts a second tile of colour 1 beside the one at (0, 0) after the build, so the match is still
  // unresolved when checkForMatches is called directly.
  board->addTile(1, 0, 1, 1, false, 1, true, 0);
  ASSERT_TRUE(board->checkForMatches());
  board->destroy();
  board.reset();
  // Emptied after the board is gone, so only a sound fired later by the tween clock could be
  // counted; one second is well past the 0.14 s delay.
  sounds->played.clear();
  tweens.advanceTime(1);
  EXPECT_EQ(sounds->count("sfx_tile_match1"), 0);
}

TEST_F(BoardMatchTest, AMergeAfterAWinIsHeardWithoutItsRisingNote) {
  build(plainLevel({"1o1ooo"}));
  // Set after the build, so only the dragged merge runs in this state. Both sounds are expected
  // zero times, where a plain merge plays each of them once.
  panel->state = IGamePanel::STATE_POST_GAME_CASCADE;
  sounds->played.clear();
  drag(0, 0, "R");
  settle();
  EXPECT_EQ(sounds->count("sfx_tile_match1"), 0);
  EXPECT_EQ(sounds->count("TileMerge"), 0);
}

// Two green 2 x 2 tiles with a sand column between, on glass; new tiles are sand unless the
// level has colours.
std::string mamaLevel(int toxins, int maxTileSize = 3, int colors = 0) {
  // The largest size defaults to 3, the size of both tiles, so joining them goes past it and makes
  // a Mama match. In the glass lines \"s\" is one pane and \"S\" two, and the toxin count is given
  // to each tile, not shared between them.
  const std::string toxic = "numToxins=\"" + std::to_string(toxins) + "\"";
  return "<_nMovesAllowed>20</_nMovesAllowed><_nTileColors>" + std::to_string(colors) +
         "</_nTileColors><_nMaxTileSize>" +
         std::to_string(maxTileSize) + "</_nMaxTileSize>" +
         layout({"oooooo", "oooooo", "oooooo", "oooooo", "oooooo", "oooooo"}) +
         glass({"sssssS", "ssssss"}) + "<SpecificTiles>" + specific(0, 0, 1, 3, toxic) +
         specific(3, 0, 1, 3, toxic) + "</SpecificTiles>";
}

TEST_F(BoardMatchTest, AMamaMatchClearsThePairRefillsItsCellsAndCannotBeUndone) {
  build(mamaLevel(10));
  const auto log = achievementLog();
  const auto mama = busEvents<AchievementEvent::MamaMatch>(AchievementEvent::ON_MAMA_MATCH_MADE);
  sounds->played.clear();
  drag(0, 0, "R");  // the left square jumps next to the right one
  EXPECT_EQ(sounds->count("Poof"), 1);
  EXPECT_EQ(sounds->count("Sparkles"), 1);
  const double seconds = settle();
  // Seven ticks up to the clear, 0.21 s, and then the wait of 0.6 + 8 * 0.08 + 0.8 = 2.04 s for
  // the refill give about 2.25 s.
  EXPECT_NEAR(seconds, 2.24, 0.05);
  EXPECT_EQ(dataManager->mamaMatchesMade(), 1);
  ASSERT_EQ(mama->size(), 1u);
  EXPECT_EQ(mama->front().size, 4);
  EXPECT_EQ(mama->front().color, "green");
  EXPECT_EQ(*log, (std::vector<std::string>{"onTileReleased", "onMamaMatchMade", "onAnyMergeMade", "onToxinRemoved",
                                            "onToxinRemoved", "onBoardUpdate"}));
  EXPECT_FALSE(board->isUndoAvailable());
  EXPECT_FALSE(undoButton->enabled());
  // 10 + 10 toxins, one lost by each tile: 18 dealt 3 at a time to the first new tiles.
  std::vector<int> dealt;
  // Read column by column from the top, over the eight cells the pair covered once the left square
  // had jumped to columns 1 and 2. Eighteen toxins at 3 each fill six cells and leave the last two
  // with none.
  for (int col = 1; col <= 4; ++col)
    for (int row = 0; row <= 1; ++row) dealt.push_back(tileAt(col, row)->numToxins());
  EXPECT_EQ(dealt, (std::vector<int>{3, 3, 3, 3, 3, 3, 0, 0}));
  EXPECT_EQ(board->newTileToxinsRemaining(), 0);
  // Eight panes cracked in one clear: one sound.
  EXPECT_EQ(sounds->count("HitGlassSpace"), 1);
  // One pane under the pair is gone after the clear, while the double pane in column 5 lies
  // outside it and keeps both.
  EXPECT_EQ(glassAt(1, 0), 0);
  EXPECT_EQ(glassAt(5, 0), 2) << "not under the pair";
  // With no undo available the call must change nothing, so the move still counts as made.
  board->undoLastMove();
  EXPECT_EQ(dataManager->numMovesMade(), 1);
}

// Counts the rules' draws it hands on.
class CountedDraws : public RandomSource {
 public:
  double next() override {
    ++count;
    return _draws.next();
  }
  int count = 0;

 private:
  // Each counter starts from the same seed, so the three runs below receive identical rule draws
  // and their boards can be compared.
  SeededRandomSource _draws{7};
};

// The board's objects draw from `looks` when it is set.
class BoardLooksTest : public BoardFixture {
 protected:
  // Replaces only the random source, in a copy of the services. Board::create receives ruleDraws
  // separately, so the rules keep their own source.
  GridObject::Services services() override {
    auto objects = BoardFixture::services();
    if (looks) objects.random = looks;
    return objects;
  }
  RandomSource* looks = nullptr;
};

// What a game shows never moves what it decides: whatever the faces, sparks, toxins and the
// Mama match's word draw, a move draws only its refill's colours from the rules and ends on the
// same tiles.
TEST_F(BoardLooksTest, WhateverTheLooksDrawAMoveDrawsOnlyItsRefillsColours) {
  // Constant draws at the bottom, the middle and near the top of the range push the looks to
  // different choices in each run.
  std::array<ScriptedRandom, 3> lookDraws{ScriptedRandom{0.0}, ScriptedRandom{0.5}, ScriptedRandom{0.999}};
  std::array<CountedDraws, 3> ruleCounts;
  std::string first;
  for (std::size_t k = 0; k < lookDraws.size(); ++k) {
    SCOPED_TRACE(k);
    looks = &lookDraws[k];
    ruleDraws = &ruleCounts[k];
    build(mamaLevel(10, 3, 3));
    // Draws made while building are subtracted, so the 8 below belongs to the move alone: two 2 x
    // 2 tiles empty eight cells. The level has three colours, because a refill of sand would leave
    // no colour to draw.
    const int built = ruleCounts[k].count;
    drag(0, 0, "R");
    settle();
    EXPECT_EQ(dataManager->mamaMatchesMade(), 1);
    EXPECT_EQ(ruleCounts[k].count - built, 8) << "one colour for each cell the Mama match emptied";
    if (k == 0) first = boardState();
    else EXPECT_EQ(boardState(), first);
  }
}

TEST_F(BoardMatchTest, TheRefillWaitsLongerOnTheCellsAMamaMatchEmptied) {
  build(mamaLevel(0));
  drag(0, 0, "R");
  // The seventh tick is the one that clears, and it does not lower the new check timer, so the
  // full wait of 2.04 s can be read exactly.
  tick(7);
  // Eight cells 0.08 s apart after 0.8 s; the check waits for the last one to fade in.
  EXPECT_NEAR(board->timeUntilCheckForMatches(), 0.6 + 8 * 0.08 + 0.8, 1e-9);
}

TEST_F(BoardMatchTest, ABuildResolvesMatchesWithoutDamageOrWordsAndEndsTheSequenceOnce) {
  // The listener and the call expectation come before the build, since the single end of sequence
  // they count happens inside it.
  const auto updates = busEvents<LevelAndBoardParams>(AchievementEvent::ON_BOARD_UPDATE);
  EXPECT_CALL(*panel, onMergingSequenceFinish()).Times(1);
  // Keeps the head of the Mama level, with its glass and a largest size of 2, but swaps the tiles
  // for two flat size-2 ones stacked at (0, 0) and (0, 1). Building joins them into size 3, one
  // past the limit.
  build(mamaLevel(0, 2).replace(mamaLevel(0, 2).find("<SpecificTiles>"), std::string::npos,
                                "<SpecificTiles>" + specific(0, 0, 1, 2) + specific(0, 1, 1, 2) + "</SpecificTiles>"));
  EXPECT_EQ(updates->size(), 1u);
  EXPECT_EQ(dataManager->mamaMatchesMade(), 1) << "a build-time merge past the largest size counts";
  EXPECT_EQ(glassAt(0, 0), 1) << "no damage while building";
  EXPECT_EQ(board->tileLayer()->numChildren(), static_cast<int>(board->tiles().size()))
      << "no caption left on the board";
  EXPECT_EQ(board->particleLayer()->numChildren(), 0) << "no words";
  EXPECT_TRUE(board->isIdle());
  EXPECT_FALSE(undoButton->enabled());
}

TEST_F(BoardMatchTest, WordsOfPraiseFollowTheSizeMadeAndStayOffTheFirstTutorials) {
  struct Case {
    const char* name;
    std::string extra;
    int words;
  };
  // Size 2 (no word), then size 3 from two flat pairs stacked.
  for (const Case& c : {Case{"ordinary level", "", 1}, Case{"first tutorial", "<FUELevelID>1</FUELevelID>", 0},
                        Case{"third tutorial", "<FUELevelID>3</FUELevelID>", 1}}) {
    SCOPED_TRACE(c.name);
    build(plainLevel({"=1oooo", "oo=1oo"}, c.extra));
    // Two steps left bring the flat tile from columns 2 and 3 under the one in columns 0 and 1,
    // and the stacked pair makes size 3. The words are counted before settle, while the cascade
    // still runs.
    drag(2, 1, "LL");
    EXPECT_EQ(board->particleLayer()->numChildren(), c.words);
    settle();
  }
}

TEST_F(BoardMatchTest, ACheckThatFindsNothingEndsTheSequenceAtOnce) {
  build(plainLevel({"12oooo"}));
  // Added after the build, which sends a board update of its own.
  const auto updates = busEvents<LevelAndBoardParams>(AchievementEvent::ON_BOARD_UPDATE);
  EXPECT_CALL(*panel, onMergingSequenceFinish()).Times(1);
  // Trading 1 and 2 makes no pair, so there is no clear to wait for: the board is idle without a
  // single tick.
  drag(0, 0, "R");
  EXPECT_TRUE(board->isIdle());
  EXPECT_EQ(updates->size(), 1u);
  EXPECT_TRUE(undoButton->enabled());
}

TEST_F(BoardMatchTest, LongerMatchSizesCountEveryTileOnce) {
  // With three in a line, two stacked squares are not a match of three.
  build("<_nMatchSize>3</_nMatchSize><_nMaxTileSize>4</_nMaxTileSize>" +
        layout({"ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo",
                "ooooooooo", "ooooooooo"}) +
        "<SpecificTiles>" + specific(0, 0, 1, 3) + specific(0, 3, 1, 3) + "</SpecificTiles>");
  // Counting covered cells instead of distinct tiles would reach three in this column and join the
  // two. A largest size of 4 leaves room for that merge, so the sizes staying at 3 and the two
  // pointers differing show that it did not happen.
  EXPECT_EQ(tileAt(0, 0)->size(), 3);
  EXPECT_EQ(tileAt(0, 3)->size(), 3);
  EXPECT_NE(tileAt(0, 0), tileAt(0, 3));
}

// ---------------------------------------------------------------------------------------------
// Clearing

TEST_F(BoardMatchTest, GlassUnderAPairCracksOncePerClear) {
  // The drag ends with the pair on columns 1 and 2, each over two panes, and one clear takes one
  // pane from each.
  build(plainLevel({"1o1ooo"}, glass({"oSSooo"})));
  move(0, 0, "R");
  EXPECT_EQ(glassAt(1, 0), 1);
  EXPECT_EQ(glassAt(2, 0), 1);
  // The merged tile on them and a green partner below: the next clear removes the glass.
  build(plainLevel({"=1oooo", "oo=1oo"}, glass({"ssoooo"})));
  // The dragged tile joins the upper one from below, so the single panes under (0, 0) and (1, 0)
  // go. The cell at (0, 1) never had glass and must still read 0.
  move(2, 1, "LL");
  EXPECT_EQ(glassAt(0, 0), 0);
  EXPECT_EQ(glassAt(1, 0), 0);
  EXPECT_EQ(glassAt(0, 1), 0);
}

TEST_F(BoardMatchTest, WallsTakeOneHitPerTouchingCellAndNoneAtACorner) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    int fromCol;
    int fromRow;
    const char* steps;
    int wallCol;
    int wallRow;
    int left;  // strength left, 0 when destroyed
  };
  // Hits are counted per shared edge cell. The flat pair ends in row 1 above a flat wall, touching
  // it along two cells, so strength 2 falls to 0 and strength 3 to 1. In the corner case the pair
  // fills (0, 0) and (0, 1), and the wall at (1, 2) meets it only diagonally and keeps its 1.
  const std::vector<Case> cases = {
      {"below a stacked pair", {"1ooooo", "o1oooo", "xooooo"}, 1, 1, "L", 0, 2, 0},
      {"at a corner", {"1ooooo", "o1oooo", "oxoooo"}, 1, 1, "L", 1, 2, 1},
      {"strength 2 under a flat tile", {"=1oooo", "oo=1oo", "=Xoooo"}, 2, 1, "LL", 0, 2, 0},
      {"strength 3 under a flat tile", {"=1oooo", "oo=1oo", "=yoooo"}, 2, 1, "LL", 0, 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto removed = busEvents<AchievementEvent::WallRemoved>(AchievementEvent::ON_WALL_REMOVED);
    build(plainLevel(c.lines));
    move(c.fromCol, c.fromRow, c.steps);
    // A destroyed wall's cell holds an ordinary refill tile by now, so the cast gives null there
    // while the cell itself is not empty.
    const auto* wall = dynamic_cast<const DestructibleTile*>(tileAt(c.wallCol, c.wallRow).get());
    if (c.left == 0) {
      EXPECT_FALSE(wall) << "destroyed and refilled";
      EXPECT_TRUE(tileAt(c.wallCol, c.wallRow));
      ASSERT_EQ(removed->size(), 1u);
      EXPECT_EQ(removed->front().levelNum, 1);
    } else {
      ASSERT_TRUE(wall);
      EXPECT_EQ(wall->numDestructibleWallLeft(), c.left);
    }
  }
}

TEST_F(BoardMatchTest, ADivisibleTileBesideAClearBreaksOnceIntoTwoSmallerPieces) {
  // The pair forms on columns 1 and 2 of row 0, touching the 2 x 2 divisible tile at (3, 0) on its
  // right and the size-1 one at (1, 1) below. The larger splits into two flat halves, one per row,
  // and the smallest size has nothing to split into and disappears.
  build(plainLevel({"1o1ooo", "odoooo"}, "<SpecificTiles>" + specific(3, 0, 0, 3, "isDivisibleTile=\"1\"") +
                                             "</SpecificTiles>"));
  move(0, 0, "R");
  const auto top = tileAt(3, 0);
  const auto bottom = tileAt(3, 1);
  ASSERT_TRUE(top && bottom);
  EXPECT_NE(top, bottom);
  for (const auto& piece : {top, bottom}) {
    EXPECT_STREQ(piece->getType(), Tile::DIVISIBLE);
    EXPECT_EQ(piece->size(), 2);
    EXPECT_FALSE(piece->isVertical());
  }
  EXPECT_STRNE(tileAt(1, 1)->getType(), Tile::DIVISIBLE) << "the size-1 one went and its cell was refilled";
  // Touched by both tiles of a pair, a flat divisible tile breaks once.
  build(plainLevel({"1o1ooo", "o=dooo"}));
  move(0, 0, "R");
  // A second break in the same clear would have destroyed these size-1 pieces, so finding both
  // still divisible proves there was one.
  for (int col : {1, 2}) {
    EXPECT_STREQ(tileAt(col, 1)->getType(), Tile::DIVISIBLE);
    EXPECT_EQ(tileAt(col, 1)->size(), 1);
  }
}

}  // namespace
}  // namespace pelloria::test
