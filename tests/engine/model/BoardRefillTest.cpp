/*
 * Fills the gaps of one small board and checks the order, delays, generations and toxins of the
 * new tiles. The refill gets a colour through one callback and reports the placed tile through
 * another; the fixture logs both in a single string, so their interleaving can be compared. Model,
 * clock and refill live through a whole test, which is why the table tests call emptyAgain()
 * before each case and why a toxin share carries over from one tile to the next.
 */
#include "engine/model/BoardRefill.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/model/BoardClock.h"
#include "engine/model/BoardModel.h"
#include "engine/model/GridGeometry.h"

namespace pelloria {
namespace {

// A 2 x 3 board: (0, 1) unplayable, (1, 0) and (1, 1) under one tile; (0, 0), (0, 2) and (1, 2)
// empty, (1, 2) waiting with a Mama match's generation.
class BoardRefillTest : public testing::Test {
 protected:
  BoardRefillTest() {
    // The grid needs its size before the tile is made, since make() is handed the grid.
    grid.setGridSize(2, 3);
    model.reset(2, 3);
    model.setPlayable(0, 1, false);
    std::vector<int> replaced;
    model.put(1, 0, TileValue::make(TileValue::Kind::Regular, 2, 2, true, 1, true, 0, grid), replaced);
    model.setNextGeneration(1, 2, 4);
  }

  // Fills with colours 1, 2, 3 ... in the order asked, logging each ask and each tile told.
  std::vector<TileAddedEvent> fill(const BoardRefill::Pace& pace) {
    std::vector<TileAddedEvent> added;
    // Colours restart at 1 on each call, whereas the log keeps growing across calls.
    int next = 1;
    refill.fill(
        model, grid, clock, pace,
        [&](int col, int row) {
          log += "ask " + std::to_string(col) + "," + std::to_string(row) + "; ";
          return next++;
        },
        [&](const TileAddedEvent& event) {
          log += "add " + std::to_string(event.col) + "," + std::to_string(event.row) + "; ";
          added.push_back(event);
        });
    return added;
  }

  void emptyAgain() {
    // In a first case these cells are still empty, so remove() is called with NO_TILE and has to
    // accept it.
    for (const int id : {model.tileAt(0, 0), model.tileAt(0, 2), model.tileAt(1, 2)}) model.remove(id);
    // The last fill covered (1, 2) and so reset its generation; without this line the cell would
    // no longer count as emptied by a Mama match.
    model.setNextGeneration(1, 2, 4);
  }

  BoardModel model;
  GridGeometry grid;
  BoardClock clock;
  BoardRefill refill;
  std::string log;
};

TEST_F(BoardRefillTest, EmptyPlayableCellsFillColumnByColumnEachAskedForJustBeforeItComes) {
  const auto added = fill({.growTime = 0.6});
  EXPECT_EQ(log, "ask 0,0; add 0,0; ask 0,2; add 0,2; ask 1,2; add 1,2; ");
  ASSERT_EQ(added.size(), 3u);
  for (std::size_t k = 0; k < added.size(); ++k) {
    SCOPED_TRACE(k);
    const TileAddedEvent& event = added[k];
    EXPECT_EQ(event.source, TileAddedEvent::Source::Refill);
    EXPECT_EQ(event.value.color, static_cast<int>(k) + 1);
    EXPECT_EQ(event.value.size, 1);
    EXPECT_TRUE(event.value.isMovable);
    // Delays run 1, 2 and 3 times the step, in the order the tiles come.
    EXPECT_DOUBLE_EQ(event.delay, (k + 1) * BoardRefill::DELAY_PER_TILE);
    EXPECT_EQ(model.tileAt(event.col, event.row), event.id);
    EXPECT_EQ(model.tile(event.id)->value.color, event.value.color);
  }
  EXPECT_EQ(model.cell(1, 2)->nextGeneration, -1) << "the new tile took the waiting generation";
  // The check for matches waits for the last tile: its delay of three steps plus the 0.6 it takes
  // to grow.
  EXPECT_DOUBLE_EQ(clock.timeUntilCheckForMatches(), 0.6 + 3 * BoardRefill::DELAY_PER_TILE);
  EXPECT_TRUE(fill({}).empty()) << "a full board asks for nothing";
}

TEST_F(BoardRefillTest, TheCellsAMamaMatchEmptiedWaitLongerAndAfterAWinEveryTileWaitsTheSame) {
  const struct {
    const char* name;
    BoardRefill::Pace pace;
    // Extra wait for the tiles at (0, 0), (0, 2) and (1, 2), in that order. Only (1, 2) has a
    // waiting generation, so only the third tile gets the Mama delay. After a win the post-game
    // delay replaces it there and isn't added on top.
    double extra[3];
  } cases[] = {
      {"after a plain merge", {}, {0, 0, 0}},
      {"after a Mama match: its cell only", {.isAfterMamaMatch = true}, {0, 0, BoardRefill::MAMA_MATCH_DELAY}},
      {"after a win", {.isAfterMamaMatch = true, .isPostGame = true},
       {BoardRefill::POST_GAME_DELAY, BoardRefill::POST_GAME_DELAY, BoardRefill::POST_GAME_DELAY}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    emptyAgain();
    const auto added = fill(c.pace);
    ASSERT_EQ(added.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k)
      EXPECT_DOUBLE_EQ(added[k].delay, (k + 1) * BoardRefill::DELAY_PER_TILE + c.extra[k]);
  }
}

TEST_F(BoardRefillTest, AMamaMatchsToxinsComeBackAnEighthRoundedUpOnEachNewTileUntilNoneAreLeft) {
  const struct {
    int total;
    int perTile;
    int onTiles[3];
    int left;
  } cases[] = {{20, 3, {3, 3, 3}, 11}, {2, 1, {1, 1, 0}, 0}, {0, 0, {0, 0, 0}, 0}};
  // For 20 toxins, 20 / 8 = 2.5 rounds up to 3 a tile; three tiles take 9 and leave 11. For 2 the
  // share is 1, and the third tile finds none left.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.total);
    emptyAgain();
    // The new total replaces what was left over: adding 2 to the 11 of the case before would give
    // a share of 2, not 1.
    refill.shareToxins(c.total);
    EXPECT_EQ(refill.toxinsPerNewTile(), c.perTile);
    const auto added = fill({});
    ASSERT_EQ(added.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(added[k].value.numToxins, c.onTiles[k]);
    EXPECT_EQ(refill.toxinsRemaining(), c.left);
  }
}

}  // namespace
}  // namespace pelloria
