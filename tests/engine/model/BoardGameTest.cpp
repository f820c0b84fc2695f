#include "engine/model/BoardGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "constants/MoveFailTypes.h"
#include "engine/model/BoardGameListener.h"
#include "engine/model/BoardGameQuestions.h"
#include "engine/model/GridGeometry.h"
#include "PlanText.h"
#include "SmallTiles.h"

namespace pelloria {
namespace {

std::string cell(int col, int row) { return std::to_string(col) + "," + std::to_string(row); }

// What happens as the level is laid says so.
std::string built(bool whileBuilding) { return whileBuilding ? " (build)" : ""; }

const char* sourceName(TileAddedEvent::Source source) {
  switch (source) {
    case TileAddedEvent::Source::Level: return "level";
    case TileAddedEvent::Source::Made: return "made";
    case TileAddedEvent::Source::Piece: return "piece";
    case TileAddedEvent::Source::Refill: return "refill";
    case TileAddedEvent::Source::Placed: return "placed";
    case TileAddedEvent::Source::Appearing: return "appearing";
  }
  return "?";
}

// A level with no lesson that keeps its counts (writing down each one set), and a listener that
// writes down every call; it ends the game inside the call named `stopAt`, as a host closing the
// screen would.
class Recorder : public BoardGameListener, public BoardGameQuestions {
 public:
  std::vector<std::string> log;
  std::string stopAt;
  BoardGame* game = nullptr;
  int moves = 0;
  int mamas = 0;

  bool isPostGame() const override { return false; }
  LessonRules::Lesson lesson() const override { return LessonRules::Lesson::None; }
  int tutorialSection() const override { return 0; }
  std::optional<SweetMove> sweetMove() const override { return std::nullopt; }
  double score() const override { return 0; }
  int movesMade() const override { return moves; }
  void setMovesMade(int value) override {
    moves = value;
    told("moves " + std::to_string(value));
  }
  int mamaMatchesMade() const override { return mamas; }
  void setMamaMatchesMade(int value) override {
    mamas = value;
    told("mamas " + std::to_string(value));
  }

  void cellsLaid() override { told("laid"); }
  void added(const TileAddedEvent& e) override {
    told(std::string(sourceName(e.source)) + " " + std::to_string(e.id) + "@" + cell(e.col, e.row) +
         built(e.whileBuilding));
  }
  void pressed() override { told("pressed"); }
  void held(int id) override { told("held " + std::to_string(id)); }
  void fingerOverUndoArea(bool isOver) override { told(isOver ? "over undo" : "off undo"); }
  void stepped(const TileDrag::Result& step) override {
    std::string moved;
    for (const auto& each : step.moved) moved += " " + std::to_string(each.id) + "@" + cell(each.col, each.row);
    told("stepped" + moved);
  }
  void refused(const TileDrag::Result& step) override {
    told(std::string("refused ") + step.refusal + " towards " + cell(step.dx, step.dy) + " blaming " +
         std::to_string(step.blamed));
  }
  void highlightsHidden() override { told("hide"); }
  void pairShown(const PairShownEvent& pair) override { told("pair " + std::to_string(pair.firstId)); }
  void stepFinished(std::optional<bool>) override { told("step done"); }
  void released(const DragFollower::Released& r) override {
    told(r.isCancelled ? "released cancel" : r.isMove ? "released move" : "released still");
  }
  void dragReleased(int id) override { told("let go " + std::to_string(id)); }
  void fingerLifted() override { told("lifted"); }
  void merged(const MergeEvent& m) override {
    std::string parts;
    for (const auto& part : m.parts) parts += " " + std::to_string(part.id);
    told((m.isMamaMatch ? "mama merge" : "merge") + parts + built(m.whileBuilding));
  }
  void mamaMatched(const MergeEvent&) override { told("mama"); }
  void matchesQueued(const MatchesQueuedEvent& q) override {
    const std::string clears =
        q.whileBuilding ? " (build)" : " in " + std::to_string(std::lround(q.clearsIn * 1000)) + " ms";
    told("queued " + std::to_string(q.ids.size()) + clears + ", merges " + std::to_string(q.mergesThisMove));
  }
  void matchesFound() override { told("found"); }
  void hit(const DamageEvent& h) override { told("hit " + cell(h.col, h.row) + (h.isBroken ? " broken" : "")); }
  void cleared(const TileClearedEvent& c) override {
    told("cleared " + std::to_string(c.id) + built(c.whileBuilding));
  }
  void sequenceEnding() override { told("ending"); }
  void sequenceEnded() override { told("ended"); }
  void countsChanged() override { told("counts"); }
  void undoEnabled(bool isEnabled) override { told(isEnabled ? "undo on" : "undo off"); }
  void undoing() override { told("undoing"); }
  void undone() override { told("undone"); }

 private:
  void told(const std::string& what) {
    log.push_back(what);
    if (what.rfind(stopAt, 0) == 0 && !stopAt.empty()) game->stop();
  }
};

// A game on a plan drawn as text, fed from a list of draws; touch lands on cell centres.
class BoardGameTest : public testing::Test {
 protected:
  GridGeometry grid;
  Recorder level;
  std::vector<double> values = {0.0};
  std::size_t drawn = 0;
  // Each draw the next value, then the last again.
  BoardGame game{grid, [this] { return values[std::min(drawn++, values.size() - 1)]; }, level, level};

  void build(const LevelPlan& plan) {
    level.game = &game;
    grid.setGridSize(plan.cols, plan.rows);
    game.build(plan);
    game.ready();
  }
  double x(int col) const { return grid.gridX() + (col + 0.5) * grid.tileDiameter(); }
  double y(int row) const { return grid.gridY() + (row + 0.5) * grid.tileDiameter(); }
  // Presses the cell, moves one cell along, and lets go there.
  void drag(int col, int row, int dx, int dy) {
    game.press(x(col), y(row));
    game.move(x(col + dx), y(row + dy));
    game.release(x(col + dx), y(row + dy));
  }
  void settle() {
    for (int ticks = 0; !game.rules().clock().isIdle() && ticks < 1000; ++ticks) game.tick(PLAY_TICK);
  }
  int colorAt(int col, int row) const {
    const auto* tile = game.rules().model().tile(game.rules().model().tileAt(col, row));
    return tile ? tile->value.color : -1;
  }
  std::vector<std::string> takeLog() { return std::exchange(level.log, {}); }
};

using Log = std::vector<std::string>;

// The whole order of one move on the game alone: the step with its preview, the release that
// counts the move and finds the merge, the clear on the clock that breaks the glass under it and
// lays the made tile, the check that ends the sequence; then the undo of it all.
TEST_F(BoardGameTest, PlaysAMoveFromThePressToTheSequencesEndAndTakesItBack) {
  LevelPlan plan = planOf({"1010", "2323"});
  plan.cells[2].glass = 1;  // under column 1, row 0
  build(plan);
  EXPECT_EQ(takeLog(), (Log{"laid", "level 1@0,0 (build)", "level 2@0,1 (build)", "level 3@1,0 (build)",
                            "level 4@1,1 (build)", "level 5@2,0 (build)", "level 6@2,1 (build)", "level 7@3,0 (build)",
                            "level 8@3,1 (build)", "ending", "undo off", "ended", "undo off"}));

  drag(0, 0, 1, 0);
  EXPECT_EQ(takeLog(), (Log{"pressed", "held 1", "off undo", "undo off", "stepped 1@1,0 3@0,0", "hide", "pair 1",
                            "step done", "released move", "moves 1", "counts", "undo on", "merge 1 5", "undo off",
                            "queued 2 in 200 ms, merges 1", "found", "hide", "let go 1", "lifted"}));
  EXPECT_TRUE(game.isUndoAvailable());
  game.undo();
  EXPECT_TRUE(takeLog().empty()) << "no undo while the cascade runs";

  settle();
  EXPECT_EQ(takeLog(), (Log{"hit 1,0 broken", "cleared 1", "cleared 5", "made 9@1,0", "ending", "undo on", "ended"}));
  EXPECT_EQ(drawn, 0u) << "the made tile fills the cells: nothing to refill";
  EXPECT_EQ(game.rules().stats().numGlass(), 0);

  game.undo();
  EXPECT_EQ(takeLog(), (Log{"undo off", "moves 0", "counts", "undoing", "undone", "ending", "undo off", "ended"}));
  EXPECT_FALSE(game.isUndoAvailable());
  EXPECT_EQ(game.rules().stats().numGlass(), 1);
  for (int col = 0; col < 4; ++col) EXPECT_EQ(colorAt(col, 0), col % 2 ? 0 : 1) << "column " << col;
}

// A start with a pair is cleared at once while it is laid: no hits (the glass stays), the Mama
// match counts, the refill draws its colours, and the check of the refill ends the sequence
// before the first check reports its matches.
TEST_F(BoardGameTest, TheBuildClearsItsMatchesAtOnceWithoutDamage) {
  grid.setMaxTileSize(1);
  grid.setTotalTileColors(2);
  values = {0.9, 0.1};  // colours 2, then 1
  LevelPlan plan = planOf({"112"});
  plan.cells[0].glass = 1;
  build(plan);
  EXPECT_EQ(takeLog(), (Log{"laid", "level 1@0,0 (build)", "level 2@1,0 (build)", "level 3@2,0 (build)",
                            "mama merge 1 2 (build)", "mamas 1", "counts", "undo off", "mama", "undo off",
                            "queued 2 (build), merges 1", "cleared 1 (build)", "cleared 2 (build)",
                            "refill 4@0,0 (build)", "refill 5@1,0 (build)", "ending", "undo off", "ended", "found",
                            "undo off"}));
  EXPECT_FALSE(game.isBuilding());
  EXPECT_EQ(game.rules().stats().numGlass(), 1);
  EXPECT_EQ(colorAt(0, 0), 2);
  EXPECT_EQ(colorAt(1, 0), 1);
  EXPECT_TRUE(game.rules().clock().isIdle());
}

// A step into a wall is refused with its reason and the wall blamed; the release moved nothing,
// so no move is counted, and a press is held while the finger is down but never undone.
TEST_F(BoardGameTest, ARefusedStepMakesNoMove) {
  build(planOf({"1w2", "232"}));
  takeLog();
  game.press(x(0), y(0));
  game.move(x(1), y(0));
  game.undo();
  EXPECT_EQ(takeLog(),
            (Log{"pressed", "held 1", "off undo", "undo off", "refused immovableTile towards 1,0 blaming 3"}));
  EXPECT_EQ(game.lastRefusal(), MoveFailTypes::IMMOVABLE_TILE);
  game.release(x(1), y(0));
  EXPECT_EQ(takeLog(), (Log{"released still", "hide", "let go 1", "lifted"}));
  EXPECT_EQ(level.moves, 0);
  EXPECT_FALSE(game.isUndoAvailable());
}

// Whichever call ends the game, nothing more is told from then on, nor by any later call.
class BoardGameStopTest : public BoardGameTest, public testing::WithParamInterface<const char*> {};

TEST_P(BoardGameStopTest, AGameEndedInsideACallTellsNothingMore) {
  LevelPlan plan = planOf({"1010", "2323"});
  plan.cells[2].glass = 1;
  build(plan);
  takeLog();
  level.stopAt = GetParam();
  drag(0, 0, 1, 0);
  for (int ticks = 0; ticks < 100; ++ticks) game.tick(PLAY_TICK);
  game.undo();
  drag(2, 0, 1, 0);
  const Log log = takeLog();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().rfind(GetParam(), 0), 0u) << "the last call told is the one that ended it";
  EXPECT_TRUE(game.isStopped());
}

INSTANTIATE_TEST_SUITE_P(EveryCall, BoardGameStopTest,
                         testing::Values("held", "off undo", "stepped", "hide", "pair", "step done", "released",
                                         "counts", "undo on", "merge", "queued", "found", "let go", "hit", "cleared",
                                         "made", "ending", "ended", "undoing", "undone"));

}  // namespace
}  // namespace pelloria
