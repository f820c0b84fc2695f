/*
 * Plays levels of the test's own through the play screen and checks the state, counters and trace
 * lines that follow. Each test adds its level texts, starts the game, opens a level and acts by
 * drags, events or touches sent straight to the panel. The trace is shared by the whole test and
 * only grows, so cases that run in one game note its size first and search from there. Analytics
 * reports and flow events land in that one list, which is what lets a test check their order.
 */
#include <gtest/gtest.h>

#include "PlayScreenFixture.h"
#include "constants/AnalyticsProperties.h"
#include "core/panels/IPanelManager.h"
#include "data/LevelData.h"
#include "data/LevelsData.h"
#include "data/PlayerData.h"
#include "engine/Board.h"
#include "engine/effects/PartyEffects.h"
#include "engine/ui/FUEUI.h"
#include "engine/ui/GameUI.h"
#include "core/ui/QorTextField.h"
#include "platform/display/Button.h"
#include "platform/display/DisplayCensus.h"
#include "platform/display/Touch.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/InputData.h"

namespace pelloria {
namespace {

constexpr double PARTY_MS = 4000;  // the party ends 3.6 s after the win

class PlayScreenTest : public e2e::PlayScreenFixture {
 protected:
  // Opens the level and makes its one move.
  void playOneMove(int level, bool isBonus = false) {
    // A failed ASSERT leaves only this helper and the calling test goes on, which is why stateOf
    // answers "closed" when there is no screen.
    openLevel(level, isBonus);
    ASSERT_TRUE(screen());
    // The board's build gets time to finish before the move, so the state check sees what the end
    // of the build did, and the drag meets a board that is ready.
    runtime->advance(200);
    EXPECT_EQ(stateOf(), IGamePanel::STATE_PLAYING) << "the build's own end of a sequence decides nothing";
    drag(0, 0, "R");
  }
  std::string stateOf() const { return screen() ? screen()->gameState() : "closed"; }
};

TEST_F(PlayScreenTest, ALevelAbove150AsksForLevelSelectAndOpensNoGameplay) {
  startGame();
  openLevel(151);
  // indexOf gives -1 when no line matches, so this asks only that the event was heard at least
  // once.
  EXPECT_NE(indexOf("flow closeGamePanel"), -1);
  EXPECT_EQ(traced("beginGamePlay").size(), 0u);
  EXPECT_EQ(openPanels(), (std::vector<std::string>{"LevelSelectPanel"}));
  EXPECT_EQ(traced("endGamePlay").size(), 0u) << "closing it reports nothing";
}

// What the end of a move decides, by the level.
TEST_F(PlayScreenTest, TheEndOfAMoveWinsOrRunsOutOfMovesByTheLevel) {
  struct Case {
    const char* name;
    int level;
    bool isBonus;
    std::string children;
    const char* state;  // after the move and the party's length
    bool won;
    bool outOfMoves;
  };
  // With one move allowed, the first case uses its last move and meets its goal at once, and the
  // win takes precedence over running out. The fourth has the same board without a goal: 1 - 1 = 0
  // moves are left, and the state stays at playing while the popup is asked for. The last one has
  // a glass goal but no glass, so the goal is already met when the board is built, and only the
  // first move may win it.
  const std::vector<Case> cases = {
      {"the last move meets the goal: a win", 4, false, e2e::oneMoveLevel(1), IGamePanel::STATE_GAME_OVER, true, false},
      {"regular level 1 is never won by goals", 1, false, e2e::oneMoveLevel(5), IGamePanel::STATE_PLAYING, false, false},
      {"bonus level 1 is", 1, true, e2e::oneMoveLevel(5), IGamePanel::STATE_GAME_OVER, true, false},
      {"no goals: out of moves", 5, false, e2e::oneMoveLevel(1, false), IGamePanel::STATE_PLAYING, false, true},
      {"a goal met by the build: won by the first move, not by the build", 6, false,
       e2e::levelText(5, {"1o1ooo", "oooooo", "oooooo", "oooooo", "oooooo", "oooooo"}, e2e::glassGoal()),
       IGamePanel::STATE_GAME_OVER, true, false},
  };
  // All the texts are added before startGame, because the level file is written there once.
  // Regular and bonus levels are numbered apart, so level 1 can appear as both.
  for (const auto& c : cases) (c.isBonus ? levels.bonusLevel(c.level, c.children) : levels.level(c.level, c.children));
  startGame();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Lines of earlier cases stay in the trace, so this case counts only from its present end.
    const std::size_t from = trace.size();
    playOneMove(c.level, c.isBonus);
    runtime->advance(PARTY_MS);
    EXPECT_EQ(stateOf(), c.state);
    EXPECT_EQ(traced("flow openGameOverPopup", from).size(), c.won ? 1u : 0u);
    EXPECT_EQ(traced("flow openOutOfMovesPopup", from).size(), c.outOfMoves ? 1u : 0u);
    EXPECT_EQ(traced("pageView OutOfMoves", from).size(), c.outOfMoves ? 1u : 0u);
  }
}


// Every road out of a level reports its gameplay's end once, and only the gameplay's own.
TEST_F(PlayScreenTest, EachGameplayEndsExactlyOnce) {
  struct Case {
    const char* name;
    int level;
    std::vector<std::string> ends;  // the outcomes reported for the level, in order
  };
  const std::string tutorial = "<FUELevelID>2</FUELevelID>";
  // The texts set up the roads: level 4 is won by its one move, level 5 spends its one move
  // without a goal to meet, and level 6 has moves to spare, so leaving it is a plain quit.
  levels.level(4, e2e::oneMoveLevel(1)).level(5, e2e::oneMoveLevel(1, false)).level(6, e2e::oneMoveLevel(9, false));
  levels.level(8, tutorial + e2e::oneMoveLevel(9, false));
  startGame();
  // The lambdas run only after openLevel, so each screen() call inside them finds the screen of
  // its own case.
  const std::vector<std::pair<Case, std::function<void()>>> roads = {
      {{"won, then left during the party", 4, {"Succeeded"}},
       [&] {
         drag(0, 0, "R");
         // One second lies well inside the party, so the player leaves after the win is decided
         // and before the game over popup is due.
         runtime->advance(1000);
         send(GameFlowEvent::OPEN_LEVEL_SELECT_PANEL);
       }},
      {{"out of moves and declined, twice", 5, {"Failed"}},
       [&] {
         drag(0, 0, "R");
         // The same answer comes twice and the level is left after that, yet a single "Failed" may
         // be reported.
         sendGameEvent(GameEvent::BUY_EXTRA_MOVES_DECLINED);
         sendGameEvent(GameEvent::BUY_EXTRA_MOVES_DECLINED);
         send(GameFlowEvent::OPEN_LEVEL_SELECT_PANEL);
       }},
      {{"left while playing", 6, {"Quit"}}, [&] { send(GameFlowEvent::OPEN_LEVEL_SELECT_PANEL); }},
      {{"a tutorial's silent advance, then tapped again", 8, {"Succeeded"}},
       [&] {
         // Three moves made is the count at which a tutorial with id 2 ends, so the first tap
         // below finishes the level.
         data().setNumMovesMade(3);
         // The layer is kept in a local so that both taps reach the same one. Asking screen()
         // again after the first tap could give the layer of the next level.
         const auto tutorialLayer = screen()->tutorial();
         for (int tap = 0; tap < 2; ++tap) {
           GameEvent tapped(GameEvent::FUE_NEXT_BUTTON_CLICKED, GameEvent::FUEStep{0, 4});
           tutorialLayer->dispatchEvent(tapped);
         }
         runtime->runFrames(1);
         EXPECT_EQ(data().currentLevel(), 9) << "the next level is open";
         send(GameFlowEvent::OPEN_LEVEL_SELECT_PANEL);
       }},
  };
  for (const auto& [c, road] : roads) {
    SCOPED_TRACE(c.name);
    const std::size_t from = trace.size();
    openLevel(c.level);
    road();
    // The wait outlasts a party that was cut short, so a late second report would still show up in
    // the list below.
    runtime->advance(PARTY_MS);
    // The closing space keeps level 4 from also matching level 40 and leaves the outcome as the
    // next word.
    const std::string prefix = "endGamePlay " + std::to_string(c.level) + " ";
    std::vector<std::string> ends;
    // For "endGamePlay 4 Succeeded" the prefix is 14 characters long, and the cut runs from there
    // to the next space, or to the end of the line if there is none, giving "Succeeded".
    for (const auto& line : traced(prefix, from))
      ends.push_back(line.substr(prefix.size(), line.find(' ', prefix.size()) - prefix.size()));
    EXPECT_EQ(ends, c.ends);
    EXPECT_TRUE(AnalyticsProperties::gameplayID.empty());
    EXPECT_EQ(platform::DisplayCensus::count<GamePanel>(), 0) << "the left screen is freed";
  }
}

// Which taps of the dialogue end a tutorial level: ids 1, 2 and 5 by their counts, no other.
TEST_F(PlayScreenTest, OnlyTheFinishedTutorialsOfIds125AdvanceSilently) {
  struct Case {
    const char* name;
    int fueLevelID;
    int section;
    int movesMade;
    int mamaMatches;
    bool advances;
  };
  // The cases sit on both sides of each limit. Three moves end id 2 but four do not, and four Mama
  // matches end id 5 but five do not, so the counts must be equal and not just reached. Id 1 also
  // needs section 1, and id 3 fails with counts that would suit the others.
  const std::vector<Case> cases = {
      {"id 1, section 1, four Mama matches", 1, 1, 0, 4, true},  {"id 1, section 0", 1, 0, 0, 4, false},
      {"id 1, three Mama matches", 1, 1, 0, 3, false},           {"id 2 after the third move", 2, 0, 3, 0, true},
      {"id 2 after the fourth move", 2, 0, 4, 0, false},         {"id 5, four Mama matches", 5, 0, 0, 4, true},
      {"id 5, five Mama matches", 5, 0, 0, 5, false},            {"id 3 never", 3, 1, 3, 4, false},
  };
  int level = 10;
  // The cases take levels 10 to 17 in table order. The loop below starts again at 10 and has to
  // keep the same order, or a case would meet another one's tutorial id.
  for (const auto& c : cases) levels.level(level++, "<FUELevelID>" + std::to_string(c.fueLevelID) + "</FUELevelID>" +
                                                      e2e::oneMoveLevel(9, false));
  startGame();
  level = 10;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t from = trace.size();
    // A case that advances has already made the next case's level the current one. It is opened
    // afresh here.
    openLevel(level);
    // The counts are set directly instead of being played, and only after the level is open, so
    // nothing done on opening can replace them.
    data().setNumMovesMade(c.movesMade);
    data().setMamaMatchesMade(c.mamaMatches);
    GameEvent tapped(GameEvent::FUE_NEXT_BUTTON_CLICKED, GameEvent::FUEStep{c.section, 1});
    screen()->tutorial()->dispatchEvent(tapped);
    runtime->advance(100);
    EXPECT_EQ(data().currentLevel(), c.advances ? level + 1 : level);
    EXPECT_EQ(traced("endGamePlay " + std::to_string(level) + " Succeeded", from).size(), c.advances ? 1u : 0u);
    // The list is indexed by the level number itself, not by the number less one.
    EXPECT_EQ(data().levelsData()->levels()[level]->didCompleteLevel(), c.advances) << "the win is recorded";
    EXPECT_EQ(traced("flow openGameOverPopup", from).size(), 0u);
    ++level;
  }
}

// Three bought moves: the counter shows 0, then counts the orbs in, then the real count.
TEST_F(PlayScreenTest, BoughtMovesCountUpAsTheOrbsLandAndARescueAddsTwoQuietly) {
  levels.level(7, e2e::oneMoveLevel(1, false));
  startGame();
  openLevel(7);
  drag(0, 0, "R");
  ASSERT_EQ(data().numMovesLeft(), 0);
  const auto hud = screen()->hud();
  sendGameEvent(GameEvent::BUY_EXTRA_MOVES_SUCCESS);
  // One move was made and three are bought, so the count becomes 1 - 3 = -2. With one move allowed
  // that leaves 1 - (-2) = 3.
  EXPECT_EQ(data().numMovesMade(), -2);
  const std::vector<std::pair<double, std::string>> shown = {{0, "0"}, {1550, "1"}, {1750, "2"}, {1950, "3"}, {2500, "3"}};
  double at = 0;
  // The times are absolute and the loop advances by the difference, for instance 1750 - 1550 = 200
  // ms. The first entry adds no time and reads the label after the single frame that sendGameEvent
  // has run.
  for (const auto& [ms, text] : shown) {
    runtime->advance(ms - at);
    at = ms;
    EXPECT_EQ(hud->movesLabel()->text(), text) << ms << " ms after the purchase";
  }
  EXPECT_EQ(screen()->numExtraMovesPurchases(), 1);
  EXPECT_TRUE(hud->undoButton()->enabled());

  // The two moves of the ad raise 3 to 5 and show at once, with no orbs to wait for. They do not
  // count as a purchase, so that number stays at 1 here and in the report.
  screen()->onWatchAdForMovesSuccess();
  EXPECT_EQ(data().numMovesLeft(), 5);
  EXPECT_EQ(hud->movesLabel()->text(), "5");
  EXPECT_EQ(screen()->numExtraMovesPurchases(), 1);
  const std::size_t from = trace.size();
  send(GameFlowEvent::OPEN_LEVEL_SELECT_PANEL);
  const auto ends = traced("endGamePlay 7 Quit", from);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_NE(ends[0].find("\"NumSurplusMoves\":5"), std::string::npos) << ends[0];
  EXPECT_NE(ends[0].find("\"NumExtraMovePurchases\":1"), std::string::npos) << ends[0];

  // Leaving while the orbs fly: nothing of the effect reaches the closed screen.
  openLevel(7);
  // The reopened level starts with its single move again, so it has to be spent before moves are
  // bought a second time.
  drag(0, 0, "R");
  sendGameEvent(GameEvent::BUY_EXTRA_MOVES_SUCCESS);
  runtime->advance(600);
  send(GameFlowEvent::OPEN_LEVEL_SELECT_PANEL);
  runtime->advance(3000);
  EXPECT_EQ(openPanels(), (std::vector<std::string>{"LevelSelectPanel"}));
}

// Paused, the board takes neither time nor touches, and its first tick afterwards is one tick.
TEST_F(PlayScreenTest, APauseStopsTheBoardAndItsFirstTickAfterIsOneTickLong) {
  levels.level(4, e2e::oneMoveLevel(9));
  startGame();
  openLevel(4);
  const auto board = screen()->board();
  data().setIsGamePaused(true);
  drag(0, 0, "R", 100);
  EXPECT_EQ(data().numMovesMade(), 0) << "no input while paused";
  data().setIsGamePaused(false);
  const double d = grid().tileDiameter();
  const float x = static_cast<float>(grid().gridX() + 0.5 * d), y = static_cast<float>(grid().gridY() + 0.5 * d);
  // The drag is made by hand because only one frame may pass after the lift. The helper's usual
  // settling time would let the matched tiles clear, and no wait would be left to measure.
  runtime->postTouch({platform::RawTouch::Phase::Began, x, y});
  runtime->advance(50);
  runtime->postTouch({platform::RawTouch::Phase::Moved, static_cast<float>(x + d), y});
  runtime->advance(150);
  runtime->postTouch({platform::RawTouch::Phase::Ended, static_cast<float>(x + d), y});
  runtime->runFrames(1);
  const double waiting = board->timeUntilClearMatchedTiles();
  // The wait must be longer than the 0.1 allowed below, or the last check could not fail. From a
  // wait of 0.3, a pause counted in full would leave 0, and 0 is not greater than 0.2.
  ASSERT_GT(waiting, 0.1);
  data().setIsGamePaused(true);
  runtime->advance(5000);
  // The values are compared exactly, since a paused board must not have counted down at all.
  EXPECT_EQ(board->timeUntilClearMatchedTiles(), waiting);
  data().setIsGamePaused(false);
  // Two ticks later the wait has shrunk by about their length, not by the pause's.
  runtime->advance(2 * GamePanel::BOARD_CLOCK_MS);
  EXPECT_LT(board->timeUntilClearMatchedTiles(), waiting);
  EXPECT_GT(board->timeUntilClearMatchedTiles(), waiting - 0.1);
}

// One finger is followed, found by its id among the touches of each phase; the back key is
// handed on in every state.
TEST_F(PlayScreenTest, OneFingerIsFollowedAndTheBackKeyIsHandedOnInEveryState) {
  levels.level(4, e2e::oneMoveLevel(9));
  startGame();
  openLevel(4);
  const auto panel = screen();
  const double d = grid().tileDiameter();
  const auto at = [&](int col) {
    return platform::Point{static_cast<float>(grid().gridX() + (col + 0.5) * d),
                           static_cast<float>(grid().gridY() + 0.5 * d)};
  };
  // The touches go straight to the panel and not through the runtime, so the test chooses each
  // finger's id and the order within one event.
  const auto touch = [&](std::vector<std::tuple<int, platform::TouchPhase, int>> fingers) {
    std::vector<platform::Touch> touches;
    for (const auto& [id, phase, col] : fingers) touches.emplace_back(id, phase, at(col), panel);
    platform::TouchEvent event(std::move(touches));
    panel->dispatchEvent(event);
  };
  const auto firstTile = screen()->board()->tiles().front();
  touch({{1, platform::TouchPhase::Began, 0}});
  touch({{2, platform::TouchPhase::Began, 3}});
  EXPECT_EQ(panel->currentTouchID(), 1);
  EXPECT_EQ(panel->board()->tileDragging(), firstTile) << "the second finger is ignored";
  // Finger 2 is listed first on purpose: taking the first touch of the event, and not the one with
  // the followed id, would move the tile to the wrong place.
  touch({{2, platform::TouchPhase::Moved, 4}, {1, platform::TouchPhase::Moved, 1}});
  runtime->advance(150);
  // Lifting the other finger must not end the drag, so id 1 is still followed afterwards.
  touch({{2, platform::TouchPhase::Ended, 4}});
  EXPECT_EQ(panel->currentTouchID(), 1);
  touch({{1, platform::TouchPhase::Ended, 1}});
  EXPECT_EQ(panel->currentTouchID(), -1);
  runtime->advance(1500);
  EXPECT_EQ(data().numMovesMade(), 1) << "the followed finger's move and release reached the board";
  touch({{3, platform::TouchPhase::Began, 5}});
  EXPECT_EQ(panel->currentTouchID(), 3) << "after the lift a new finger is followed";
  touch({{3, platform::TouchPhase::Ended, 5}});

  const std::size_t from = trace.size();
  // One press comes during play and the other after the options popup was asked for, so two lines
  // are expected from here on.
  runtime->postKeyDown(platform::KeyData::BACK);
  runtime->runFrames(1);
  send(GameFlowEvent::OPEN_OPTIONS_POPUP);  // the quit question and the pause menu close again
  runtime->postKeyDown(platform::KeyData::BACK);
  runtime->runFrames(1);
  EXPECT_EQ(traced("flow backButtonPressed", from).size(), 2u);
  EXPECT_FALSE(runtime->quitRequested());
}

// The record of the level and its board, and the analytics names, on a bonus level.
TEST_F(PlayScreenTest, ABonusLevelIsNamedAndZonedByItsOwnRecord) {
  levels.bonusLevel(3, e2e::oneMoveLevel(9));
  startGame();
  openLevel(3, true);
  const LevelAndBoardParams params = screen()->getLevelAndBoardParams(false);
  EXPECT_EQ(params.zoneNum, 3);
  EXPECT_EQ(params.levelNum, 3);
  EXPECT_TRUE(params.isBonus);
  // No move has been made, so all 9 are left, and the glass count is the two "s" cells of the
  // level text.
  EXPECT_EQ(params.movesRemaining, 9);
  EXPECT_EQ(params.glassRemaining, 2);
  EXPECT_EQ(traced("beginGamePlay bonus3").size(), 1u);
}

// A win reports the moves left, none on a level without a limit; winning the last level also
// completes the content.
TEST_F(PlayScreenTest, AWinReportsItsSurplusAndTheLastLevelCompletesTheContent) {
  struct Case {
    int level;
    int movesAllowed;
    int surplus;
    bool completesContent;
  };
  // One move is made in each level, so 20 allowed leaves 19. With 0 allowed there is no limit, and
  // the surplus is 0 and not 0 - 1 = -1.
  const std::vector<Case> cases = {{148, 0, 0, false}, {149, 20, 19, false}, {150, 20, 19, true}};
  for (const auto& c : cases) levels.level(c.level, e2e::oneMoveLevel(c.movesAllowed));
  startGame();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    const std::size_t from = trace.size();
    openLevel(c.level);
    drag(0, 0, "R");
    const int end = indexOf("endGamePlay " + std::to_string(c.level) + " Succeeded", static_cast<int>(from));
    // The index is used on the trace right below, so a missing line has to stop the test here.
    ASSERT_NE(end, -1);
    // The comma after the number makes the match exact: without it, 19 would also be found in 190.
    EXPECT_NE(trace[end].find("\"NumSurplusMoves\":" + std::to_string(c.surplus) + ","), std::string::npos) << trace[end];
    EXPECT_EQ(data().numSurplusMovesOnLevelEnd(), c.surplus);
    // The content line must come directly after the end of the gameplay. When there is none,
    // indexOf gives -1, which can never equal end + 1, so the comparison is false.
    EXPECT_EQ(indexOf("customEvent ContentComplete", end) == end + 1, c.completesContent);
  }
}

}  // namespace
}  // namespace pelloria
