/*
 * Ends a board from inside one of its own calls to its host and checks that it then stops: the
 * object is released, the host hears nothing more and no further achievement event is sent.
 * buildFor arms the host with the name of one call, and play runs a drag and an undo until hear
 * meets that name and runs the stored closure, which takes the board out of the fixture. From then
 * on the fixture's board is null, which is how the remaining steps are skipped and how the test
 * knows that the call was reached.
 */
#include <functional>

#include "BoardFixture.h"
#include "engine/IBoardHost.h"

namespace pelloria::test {
namespace {

// A host that answers as a plain level does and, as a screen that closes would, ends its
// board inside one chosen call: the board is destroyed and its last owner lets go.
class EndingHost : public IBoardHost {
 public:
  bool isPostGameCascade() const override { return false; }
  LevelAndBoardParams levelAndBoardParams() const override { return {}; }
  int tutorialSection() const override { return 0; }
  std::shared_ptr<const FUESweetMove> sweetMove() const override { return move; }
  std::shared_ptr<platform::DisplayObjectContainer> tilesOverTutorialLayer() const override { return nullptr; }

  void onUndoShown(bool) override { hear("onUndoShown"); }
  void onUndoEnabled(bool) override { hear("onUndoEnabled"); }
  void onDragStarted() override { hear("onDragStarted"); }
  void onDragOverUndoArea(bool) override { hear("onDragOverUndoArea"); }
  void onHighlightsHidden() override { hear("onHighlightsHidden"); }
  void onCellHighlighted(int, int, const std::shared_ptr<Tile>&, bool) override { hear("onCellHighlighted"); }
  void onForcedTileStepped(bool) override { hear("onForcedTileStepped"); }
  void onForcedPathShown(bool) override { hear("onForcedPathShown"); }
  void onForcedDragReleasedInPlace() override {
    // Cleared before hear, which may run the ending, so sweetMove already answers null while the
    // board is taken down.
    move = nullptr;  // as the tutorial layer ends its sweet move
    hear("onForcedDragReleasedInPlace");
  }
  void onDragReleased() override { hear("onDragReleased"); }
  void onInputUp() override { hear("onInputUp"); }
  void onMatchesFound() override { hear("onMatchesFound"); }
  void onMamaMatch() override { hear("onMamaMatch"); }
  void onMergingSequenceFinish() override { hear("onMergingSequenceFinish"); }
  void onUndo() override { hear("onUndo"); }
  void onCellsOpened(const Board&) override { hear("onCellsOpened"); }

  std::string endOn;  // "" ends nothing
  std::function<void()> end;
  std::shared_ptr<const FUESweetMove> move;
  std::vector<std::string> heard;

 private:
  // Records the call before ending the board, so the chosen name stays last in the list unless the
  // board calls again. std::exchange empties `end` before it is invoked, so the closure runs once
  // per arming; a repeat of the chosen call would reach an empty std::function and throw.
  void hear(const char* call) {
    heard.emplace_back(call);
    if (call == endOn) std::exchange(end, nullptr)();
  }
};

class BoardHostTest : public BoardFixture {
 protected:
  // A new board on the level for the ending host, which ends it inside `call` once it is built.
  void buildFor(const std::string& level, const char* call) {
    build(level);
    board->destroy();
    // The host is shared by all cases and still holds the previous name here, with its closure
    // already spent. Clearing it lets the new board make that same call while it initializes.
    ending->endOn.clear();
    board = Board::create({services(), dataManager, bus, ruleDraws});
    board->initialize(ending);
    log = achievementLog();
    ending->heard.clear();
    ending->endOn = call;
    // The log's size is noted before destroy, so an event sent by destroy itself would count as
    // one too many. The fixture's pointer is nulled first, and the temporary gives up its
    // ownership at the end of the statement, while the board's own call is still on the stack.
    ending->end = [this] {
      endedAfter = log->size();
      std::exchange(board, nullptr)->destroy();
    };
  }

  // Each step runs only while the board stands.
  void play(const std::vector<std::function<void()>>& steps) {
    // Checked before each step because press, to, release and undo read `board` only when they
    // run, and then without a check.
    for (const auto& step : steps) {
      if (!board) return;
      step();
    }
  }
  std::function<void()> press(int col, int row) {
    return [=, this] { board->onInputDown(centerX(col), centerY(row)); };
  }
  std::function<void()> to(int col, int row) {
    return [=, this] { board->onInputMove(centerX(col), centerY(row)); };
  }
  std::function<void()> release(int col, int row) {
    return [=, this] { board->onInputUp(centerX(col), centerY(row)); };
  }
  std::function<void()> wait(int ticks) {
    return [=, this] {
      // Rechecks the board on each tick, which the fixture's tick does not, since update can end
      // it halfway through the wait.
      for (int i = 0; i < ticks && board; ++i) {
        board->update(0, TICK);
        tweens.advanceTime(TICK);
      }
    };
  }
  std::function<void()> undo() {
    return [this] { board->undoLastMove(); };
  }

  std::shared_ptr<EndingHost> ending = std::make_shared<EndingHost>();
  std::shared_ptr<std::vector<std::string>> log;
  std::size_t endedAfter = 0;
};

TEST_F(BoardHostTest, ABoardEndedInsideAnyOfItsCallsStopsThereAndTellsNothingMore) {
  struct Case {
    const char* call;
    bool isMama;    // a Mama match, else a merge and its undo
    bool isForced;  // the merge made as a tutorial's forced drag along its path
  };
  const std::vector<Case> cases = {
      {"onDragStarted", false, false},       {"onDragOverUndoArea", false, false},
      {"onHighlightsHidden", false, false},  {"onCellHighlighted", false, false},
      {"onDragReleased", false, false},      {"onUndoEnabled", false, false},
      {"onMatchesFound", false, false},      {"onMergingSequenceFinish", false, false},
      {"onInputUp", false, false},           {"onUndo", false, false},
      {"onMamaMatch", true, false},          {"onForcedTileStepped", false, true},
      {"onForcedPathShown", false, true},    {"onForcedDragReleasedInPlace", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    // A case that ended before onForcedDragReleasedInPlace leaves its move in the shared host, and
    // the next board must not be built with it.
    ending->move = nullptr;
    if (c.isMama) {
      // Two size-3 tiles of one colour with column 2 between them: one step to the right makes
      // them touch, and their merge would pass the largest size of 3.
      buildFor("<_nMovesAllowed>20</_nMovesAllowed><_nTileColors>0</_nTileColors><_nMaxTileSize>3</_nMaxTileSize>" +
               layout(std::vector<std::string>(6, "oooooo")) + "<SpecificTiles>" + specific(0, 0, 1, 3) +
               specific(3, 0, 1, 3) + "</SpecificTiles>",
               c.call);
    } else {
      buildFor(plainLevel({"1o1ooo"}, c.isForced ? "<FUELevelID>2</FUELevelID>" : ""), c.call);
    }
    if (c.isForced) {
      // The start cell (0, 0) and the one-cell path to (1, 0) are the same drag that play makes
      // below.
      ending->move = std::make_shared<const FUESweetMove>(false, 0, "", FUESweetMove::Cell{0, 0}, std::nullopt,
                                                          std::vector<FUESweetMove::Cell>{{1, 0}}, true, false,
                                                          std::nullopt, std::nullopt);
      board->FUELogic_forceSweetMoveTileToDrag();
    }
    const std::weak_ptr<Board> ended = board;
    // One script serves every case. The 100 ticks are 3 s, time for the merge to finish so that
    // the undo has a move to take back; a case that ends earlier skips the rest.
    play({press(0, 0), wait(1), to(1, 0), wait(4), release(1, 0), wait(100), undo(), wait(4)});
    ASSERT_FALSE(board) << "never heard";
    advance(5);  // under the sanitizers a late call into the board would fail here
    EXPECT_TRUE(ended.expired()) << "nothing keeps the ended board";
    ASSERT_FALSE(ending->heard.empty());
    EXPECT_EQ(ending->heard.back(), c.call) << "the host heard nothing after the end";
    EXPECT_EQ(log->size(), endedAfter) << "no achievement after the end";
  }
}

}  // namespace
}  // namespace pelloria::test
