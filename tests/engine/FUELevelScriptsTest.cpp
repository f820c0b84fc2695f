#include "HudFixture.h"
#include "ShippedSweetMoves.h"
// After the fixture, whose gmock include must come first.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "constants/Colors.h"
#include "engine/ui/CalloutArrow.h"
#include "engine/ui/FUEMiniMamaUI.h"
#include "engine/ui/FUENarratorLines.h"
#include "engine/ui/FUEUI.h"
#include "events/GameEvent.h"
#include "platform/display/Image.h"
#include "ui/Narrator.h"

namespace pelloria::test {
namespace {

using L = FUENarratorLines;
struct Step {
  int section;
  int step;
  bool operator==(const Step&) const = default;
};

// A tutorial level of the shipped file opened as the play screen opens it: HUD, overlay and
// board, the board builds the level, then the overlay and the HUD start it. The mock play
// screen does what the real one does with a merging end (goals, a win, then the overlay) and
// with "fueNextButtonClicked" (the board's scripted tiles); `wait` stands for its 30 ms timer.
class FUELevelScriptsTest : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    ON_CALL(*panel, fueUI()).WillByDefault([this] { return std::static_pointer_cast<IFUEUI>(fue); });
    ON_CALL(*panel, tilesOverFUEUILayer()).WillByDefault(::testing::Return(tilesOver));
    ON_CALL(*panel, uiOverFUEUILayer()).WillByDefault(::testing::Return(uiOver));
    ON_CALL(*panel, onMergingSequenceFinish()).WillByDefault([this] { onMergingSequenceFinish(); });
  }
  void TearDown() override {
    if (fue) fue->destroy();
    fue.reset();
    HudFixture::TearDown();
  }

  void open(int level, bool isHardMode = false) { open(shippedLevel(level), level, isHardMode); }
  void open(const std::string& children, int level, bool isHardMode) {
    build(children, level);
    board->destroy();
    dataManager->setCurrentLevel(level);
    dataManager->setIsBonusLevel(false);
    dataManager->onResetGame();
    dataManager->setIsHardMode(isHardMode);
    panel->state = IGamePanel::STATE_PLAYING;
    hudLayer = platform::Sprite::create();
    ui = GameUI::create();
    ON_CALL(*panel, gameUI()).WillByDefault([this]() -> std::shared_ptr<IGameUI> { return ui; });
    dataManager->goalCriteria()->setGamePanel(panel);
    board = Board::create({services(), dataManager, bus, ruleDraws});
    if (fue) fue->destroy();
    fue = FUEUI::create();
    ui->initialize(panel, hudLayer, board);
    fue->initialize(panel, board);
    board->initialize(host);
    backs->redraw(*board);
    fue->onStartNewGame();
    ui->onStartNewGame();
    dataManager->goalCriteria()->setInitialValues();
    listeners.push_back(platform::makeListener([this](platform::Event& event) {
      const auto step = std::any_cast<GameEvent::FUEStep>(event.data());
      taps.push_back({step.currentFUESection, step.currentFUEStep});
      board->onFUENextButtonClicked(step.currentFUESection, step.currentFUEStep);
      if (taps.back() == endsAt) {  // the play screen moves on to the next level
        fue->destroy();
        fue.reset();
      }
    }));
    fue->addEventListener(GameEvent::FUE_NEXT_BUTTON_CLICKED, listeners.back());
  }

  void onMergingSequenceFinish() {
    if (!ui || !fue) return;
    const bool isWon = ui->checkAreCriteriaFulfilled() && dataManager->currentLevel() != 1;
    if (panel->state == IGamePanel::STATE_PLAYING && isWon) panel->state = IGamePanel::STATE_POST_GAME_CASCADE;
    fue->onMergingSequenceFinish();
  }

  // The play screen's timer and the tween clock together.
  void wait(double seconds) {
    for (long ticks = std::lround(seconds / TICK); ticks > 0; --ticks) {
      fue->update(TICK);
      tweens.advanceTime(TICK);
    }
  }
  void touch() { fue->onInputDown(240, 400); }
  void tap() {
    wait(0.9);
    touch();
  }
  // A drag the play screen lets through to the board, played to its end.
  void play(int col, int row, const std::string& steps) {
    ASSERT_TRUE(fue->isGameplayAllowed()) << "the overlay holds the board";
    move(col, row, steps);
  }
  // The sweet move in progress, made at the first try by the finger's way that makes it.
  void play(const testing::SweetMovePlay& sweet) {
    ASSERT_EQ(fue->currentSweetMove(), sweet.move);
    const int before = dataManager->numMovesMade();
    play(sweet.move->tileLoc().col, sweet.move->tileLoc().row, sweet.finger);
    EXPECT_EQ(dataManager->numMovesMade(), before + 1);
  }
  // Some drag that counts as a move, on a board of random tiles.
  void anyMove() {
    const int before = dataManager->numMovesMade();
    const auto tiles = board->tiles();
    for (const auto& tile : tiles) {
      for (const char* step : {"R", "D", "L", "U"}) {
        if (!tile->isMovable() || !tile->parent()) break;
        play(tile->col(), tile->row(), step);
        if (dataManager->numMovesMade() > before) return;
      }
    }
    FAIL() << "no move on this board";
  }

  // What the narrator says now; "" while it or its text is hidden.
  std::string speech() const {
    const auto& narrator = *fue->narrator();
    if (!narrator.visible() || !narrator.speechText()->visible()) return "";
    const std::string& text = narrator.speechText()->text();
    EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; })) << text;
    return text;
  }
  // The narrator's pose stands at its row's place (the atlas has no pictures of the poses).
  bool isPosedAt(double x, double y) const {
    const auto& body = fue->narrator()->body();
    return isPosing() && std::abs(body->x() - x) < 1e-3 && std::abs(body->y() - y) < 1e-3;
  }
  bool isPosing() const {
    const auto& body = fue->narrator()->body();
    return fue->narrator()->visible() && body && body->visible();
  }
  bool isScrimUp() const { return fue->gameScrim()->visible() && fue->gameScrim()->alpha() > 0; }
  bool isLifted(int col, int row) const { return tileAt(col, row)->parent() == tilesOver.get(); }
  bool isArrowShowing() const { return fue->calloutArrow()->visible() && fue->calloutArrow()->alpha() > 0; }
  void undo() {
    ui->undoButton()->dispatchEventWith(platform::Event::TRIGGERED);
    settle();
  }

  std::shared_ptr<platform::Sprite> tilesOver = platform::Sprite::create();
  std::shared_ptr<platform::Sprite> uiOver = platform::Sprite::create();
  std::shared_ptr<FUEUI> fue;
  std::vector<Step> taps;
  Step endsAt = {-1, -1};  // the tap after which the play screen opens the next level
};

// A level starts under the opaque scrim: an opener's speech lightens it to 0.6, else it fades away.
TEST_F(FUELevelScriptsTest, TheLevelStartsScrimLightensUnderAnOpenersSpeechOrFadesAway) {
  const struct Case {
    int level;
    bool hasOpener;
  } cases[] = {{1, true}, {2, true}, {9, true}, {3, false}, {7, false}, {6, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    open(c.level);
    EXPECT_FLOAT_EQ(fue->gameScrim()->alpha(), 1);
    EXPECT_FALSE(fue->isGameplayAllowed());
    wait(0.15);
    EXPECT_GT(fue->gameScrim()->alpha(), c.hasOpener ? 0.6f : 0.0f);
    EXPECT_LT(fue->gameScrim()->alpha(), 1);
    wait(0.3);
    EXPECT_EQ(fue->gameScrim()->visible(), c.hasOpener);
    if (c.hasOpener) {
      EXPECT_FLOAT_EQ(fue->gameScrim()->alpha(), 0.6f);
    }
    EXPECT_EQ(fue->isGameplayAllowed(), !c.hasOpener);
  }
}

// Level 2: the three Shuffles, from the question to the tap that ends the level.
TEST_F(FUELevelScriptsTest, Level2TeachesTheShuffleThreeTimesAndEndsAtTheTapAfterTheThirdMove) {
  open(2);
  const auto shuffles = testing::level2SweetMoves();
  EXPECT_EQ(speech(), L::L2_KNOW_SWEET_MOVES);
  EXPECT_TRUE(isPosedAt(130, 0.4 * 762)) << "PONDEROUS";
  EXPECT_FALSE(ui->scoreLayer()->visible());
  wait(2);
  EXPECT_TRUE(fue->yesButton()->visible());
  touch();
  EXPECT_EQ(fue->currentFUEStep(), 0) << "only an answer moves on";
  EXPECT_TRUE(taps.empty());
  fue->noButton()->dispatchEventWith(platform::Event::TRIGGERED);
  EXPECT_EQ(fue->currentFUEStep(), 1);
  EXPECT_EQ(speech(), L::L2_APPROVE);
  EXPECT_TRUE(isPosedAt(240, 360)) << "CELEBRATION";

  tap();
  EXPECT_EQ(fue->currentFUEStep(), 2);
  EXPECT_EQ(speech(), "");
  EXPECT_EQ(fue->sweetMoveNameLabel()->text(), "\"The Shuffle\"");
  EXPECT_EQ(board->fueTileForcedToDrag(), tileAt(1, 0));

  // The header step: borders on the pink pair, lifted above the scrim, the border hidden.
  wait(1.4);
  touch();
  EXPECT_EQ(fue->currentFUEStep(), 2) << "the name has not slid in";
  wait(0.2);
  touch();
  EXPECT_EQ(fue->currentFUEStep(), 3);
  EXPECT_EQ(speech(), L::L2_PINK_IN_ONE_DRAG);
  EXPECT_TRUE(isLifted(1, 0) && isLifted(4, 2));
  EXPECT_TRUE(tileAt(4, 2)->fueCalloutBorder()->visible());
  ASSERT_TRUE(fue->futureTileBorder());
  EXPECT_FALSE(fue->futureTileBorder()->visible());

  tap();
  EXPECT_EQ(fue->currentFUEStep(), 4);
  EXPECT_EQ(speech(), "");
  EXPECT_EQ(tilesOver->numChildren(), 0) << "the lifted tiles went back";
  EXPECT_TRUE(fue->calloutArrow()->visible());
  EXPECT_TRUE(fue->futureTileBorder()->visible());
  EXPECT_FALSE(tileAt(4, 2)->fueCalloutBorder()->visible());
  EXPECT_TRUE(tileAt(4, 2)->fueCalloutHighlight()->visible());

  // Let go after the first step: the board puts it back, the hint and the arrow come.
  wait(0.4);
  play(1, 0, "RR");
  EXPECT_EQ(dataManager->numMovesMade(), 0);
  EXPECT_EQ(speech(), "Make a PINK Mini Mama in 1 drag.");
  EXPECT_FALSE(isScrimUp());
  EXPECT_TRUE(fue->calloutArrow()->visible());

  play(shuffles[0]);
  EXPECT_EQ(speech(), L::L2_NOW_YELLOW);
  EXPECT_TRUE(fue->forcedTileDragPath()) << "drawn while its tile is not held";
  EXPECT_TRUE(tileAt(1, 2)->fueCalloutHighlight()->visible());
  EXPECT_EQ(tilesOver->numChildren(), 0);

  wait(0.4);
  play(shuffles[1]);
  EXPECT_EQ(speech(), L::L2_LAST_PINK);
  EXPECT_TRUE(isPosedAt(90, grid().gridY())) << "LOOKING_DOWN";
  EXPECT_TRUE(isLifted(1, 3) && isLifted(5, 1));
  EXPECT_TRUE(isScrimUp());

  tap();
  EXPECT_EQ(fue->currentFUEStep(), 5);
  EXPECT_EQ(speech(), L::L2_ONE_MOVE);
  EXPECT_FALSE(isPosing());
  EXPECT_EQ(tilesOver->numChildren(), 0);

  wait(0.4);
  play(shuffles[2]);
  EXPECT_EQ(speech(), "");
  EXPECT_TRUE(isPosedAt(240, 331)) << "PLEASED";
  wait(0.5);
  EXPECT_FLOAT_EQ(fue->gameScrim()->alpha(), 0.84f);
  endsAt = {0, 6};
  tap();  // under the sanitizers nothing may touch the overlay after this tap destroyed it
  EXPECT_EQ(taps, (std::vector<Step>{{0, 2}, {0, 4}, {0, 5}, {0, 6}}));
  EXPECT_EQ(panel->state, IGamePanel::STATE_PLAYING) << "no goal won the level first";
}

TEST_F(FUELevelScriptsTest, Level2sAnswersBothLeadToStep1) {
  for (const bool isYes : {true, false}) {
    SCOPED_TRACE(isYes ? "yes" : "indeed");
    open(2);
    wait(2);
    (isYes ? fue->yesButton() : fue->noButton())->dispatchEventWith(platform::Event::TRIGGERED);
    EXPECT_EQ(fue->currentFUEStep(), 1);
    EXPECT_EQ(speech(), L::L2_APPROVE);
    EXPECT_FALSE(fue->yesButton()->visible() || fue->noButton()->visible());
  }
}

// Level 9: six sweet moves, four Mama matches, the Kerfuffle's and the Big Bully's headers.
TEST_F(FUELevelScriptsTest, TheMamaMatchTutorialWalksThroughSixSweetMovesAndEndsAfterTheFourth) {
  open(9);
  const auto moves = testing::level9SweetMoves();
  ASSERT_EQ(dataManager->fueLevelID(), IFUEUI::LEVEL_INTRO_TO_MAMA_MATCH);
  EXPECT_EQ(speech(), L::L5_HARDER);
  EXPECT_TRUE(isPosedAt(240, 391)) << "FIREMAN";
  EXPECT_FALSE(ui->scoreLayer()->visible());
  tap();
  EXPECT_EQ(speech(), L::L5_BIGGER_MAMA);
  tap();
  EXPECT_EQ(speech(), L::L5_FIRST_2X2);
  EXPECT_FALSE(isPosing());

  wait(0.4);
  play(moves[0]);
  EXPECT_EQ(speech(), L::L5_ANOTHER_2X2);
  play(moves[1]);
  EXPECT_EQ(speech(), L::L5_MATCH_THEM);
  play(moves[2]);
  ASSERT_EQ(dataManager->mamaMatchesMade(), 1);
  EXPECT_EQ(speech(), L::L5_DELIGHT);
  EXPECT_TRUE(isPosedAt(240, 331)) << "CELEBRATION";
  EXPECT_TRUE(isScrimUp());

  tap();
  EXPECT_EQ(fue->currentFUEStep(), 3);
  EXPECT_EQ(speech(), "");
  EXPECT_EQ(fue->sweetMoveHeaderLabel()->text(), "SWEET MOVE no. 103");
  EXPECT_TRUE(fue->boardScrim()->visible());
  wait(1.4);
  touch();
  EXPECT_EQ(speech(), "") << "a touch before the name has slid in does nothing";
  EXPECT_TRUE(fue->sweetMoveHeaderLabel()->alpha() > 0);
  wait(0.2);
  touch();
  EXPECT_EQ(speech(), L::L5_YELLOW_IN_ONE);
  EXPECT_TRUE(isPosedAt(390, grid().gridY() + 16)) << "POINTING_DOWN";
  EXPECT_TRUE(isLifted(3, 2) && isLifted(2, 1) && isLifted(2, 4));
  EXPECT_FALSE(fue->forcedTileDragPath());
  wait(0.3);
  touch();  // the header still slides out: this touch answers nothing
  EXPECT_GT(fue->timeSinceLastNewDialogue(), 0.2);
  EXPECT_FALSE(fue->boardScrim()->visible()) << "the veil went with the header step";

  tap();
  EXPECT_EQ(fue->currentFUEStep(), 4);
  EXPECT_EQ(speech(), L::L5_DO_KERFUFFLE);
  EXPECT_EQ(tilesOver->numChildren(), 0);
  EXPECT_TRUE(fue->forcedTileDragPath());
  wait(0.4);
  play(moves[3]);
  ASSERT_EQ(dataManager->mamaMatchesMade(), 2);
  EXPECT_EQ(speech(), L::L5_KERFUFFLE_AGAIN);
  EXPECT_TRUE(tileAt(1, 2)->fueCalloutHighlight()->visible());
  EXPECT_FALSE(isLifted(1, 2));
  play(moves[4]);
  ASSERT_EQ(dataManager->mamaMatchesMade(), 3);
  EXPECT_EQ(speech(), L::L5_BIG_PUSHES_SMALL);
  EXPECT_TRUE(isPosedAt(240, 361)) << "FACT";

  tap();
  EXPECT_EQ(fue->currentFUEStep(), 5);
  EXPECT_EQ(fue->sweetMoveNameLabel()->text(), "\"The Big Bully\"");
  wait(1.6);
  touch();
  EXPECT_TRUE(tileAt(0, 1)->fueCalloutHighlight()->visible());
  EXPECT_FALSE(isLifted(0, 1));
  wait(0.7);
  play(moves[5]);
  ASSERT_EQ(dataManager->mamaMatchesMade(), 4);
  EXPECT_EQ(speech(), L::L5_COMPLIMENT);
  EXPECT_TRUE(isScrimUp());
  endsAt = {0, 6};
  tap();
  EXPECT_EQ(taps, (std::vector<Step>{{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}}));
  EXPECT_EQ(panel->state, IGamePanel::STATE_PLAYING);
}

// Level 1's board with the tiles of a moment of its script; the rules read the board's counts.
std::string level1With(std::vector<std::string> lines) {
  lines.resize(6, "oooooo");
  std::string text = "<FUELevelID>1</FUELevelID><_nTileColors>2</_nTileColors><_nMaxTileSize>2</_nMaxTileSize>"
                     "<_nDoShowUndoButton>0</_nDoShowUndoButton><GoalCriteria><_nMamaMatches>5</_nMamaMatches>"
                     "</GoalCriteria>";
  return text + layout(lines);
}

// The first rule that holds at a merging end acts; "" leaves the speech before it (at y 200).
TEST_F(FUELevelScriptsTest, Level1sMergingEndsApplyTheFirstRuleThatHolds) {
  const std::vector<std::string> buddies = {"2oo2oo"}, sister = {"=2oooo"}, sisterAndBuddy = {"=2oo2o"}, sand = {};
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    int section, step, mamas, moves;
    int stepAfter;
    std::string said;
    double y;
  };
  const std::vector<Case> cases = {
      {"a move that made no sister: the tip", buddies, 0, 1, 0, 1, 1, L::L1_ONE_MOVE_HINT, 120},
      {"no move yet", buddies, 0, 1, 0, 0, 1, "", 200},
      {"still the greeting", buddies, 0, 0, 0, 1, 0, "", 200},
      {"a sister and no buddy: merge sisters, the y kept", sister, 0, 1, 0, 1, 2, L::L1_MERGE_SISTERS, 200},
      {"a sister beside a buddy", sisterAndBuddy, 0, 1, 0, 1, 1, "", 200},
      {"the first Mini Mama", sand, 0, 2, 1, 2, 3, L::L1_PRAISE_RULE, 120},
      {"a Mini Mama before the sister's step", sand, 0, 1, 1, 1, 1, "", 200},
      {"a sister comes before the praise", sister, 0, 2, 1, 2, 3, L::L1_MERGE_SISTERS, 200},
      {"four Mini Mamas after the praise", sand, 0, 3, 4, 5, 4, "", 200},
      {"three Mini Mamas after the praise", sand, 0, 3, 3, 4, 3, "", 200},
      {"the fifth Mini Mama: the compliment", sand, 1, 1, 5, 6, 1, L::L1_COMPLIMENT, 120},
      {"four of five", sand, 1, 1, 4, 5, 1, "", 200},
      {"section 1 has no tip", buddies, 1, 1, 0, 1, 1, "", 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open(level1With(c.lines), 1, false);
    fue->setCurrentFUESection(c.section);
    fue->setCurrentFUEStep(c.step);
    dataManager->setMamaMatchesMade(c.mamas);
    dataManager->setNumMovesMade(c.moves);
    if (c.section == 1) fue->addMiniMamaUI();
    fue->showSpeech(240, 200, "Before.", 0, false);
    fue->onMergingSequenceFinish();
    EXPECT_EQ(fue->currentFUEStep(), c.stepAfter);
    EXPECT_EQ(speech(), c.said.empty() ? "Before." : c.said);
    EXPECT_FLOAT_EQ(fue->narrator()->speechText()->y(), static_cast<float>(c.y));
    if (c.said == L::L1_COMPLIMENT) {
      EXPECT_TRUE(isPosedAt(240, 340)) << "BASHFUL";
      const auto counter = fue->miniMamaUI();
      wait(0.4);
      EXPECT_FALSE(counter->parent()) << "the counter went";
    }
  }
}

// The shipped level 1 from the greeting: the tip on every move that makes no sister, the
// counter from 4, and the tap after the compliment.
TEST_F(FUELevelScriptsTest, Level1GuidesFromTheGreetingThroughTheCounterToItsLastTap) {
  open(1);
  EXPECT_EQ(speech(), L::L1_GREETING);
  EXPECT_TRUE(isPosedAt(170, 470)) << "NEUTRAL";
  tap();
  EXPECT_EQ(speech(), L::L1_DRAG_BUDDIES);
  EXPECT_FALSE(isPosing());
  settle();
  ASSERT_EQ(tileAt(1, 1)->myColor(), Colors::YELLOW);
  ASSERT_EQ(tileAt(4, 3)->myColor(), Colors::YELLOW);

  for (const auto& [col, row, steps] : {std::tuple{1, 1, "R"}, std::tuple{2, 1, "D"}}) {
    wait(1);
    play(col, row, steps);
    EXPECT_EQ(speech(), L::L1_ONE_MOVE_HINT) << col << "," << row << steps;
    EXPECT_EQ(fue->timeSinceLastNewDialogue(), 0) << "said again";
    EXPECT_FALSE(isScrimUp());
  }
  play(2, 2, "DR");  // beside the other buddy: a sister
  EXPECT_EQ(fue->currentFUEStep(), 2);
  EXPECT_EQ(speech(), L::L1_MERGE_SISTERS);
  EXPECT_FLOAT_EQ(fue->narrator()->speechText()->y(), 120);

  // The praise comes at the first merging end with one Mini Mama made (here a sand swap after
  // it), then the second half with the counter.
  dataManager->setMamaMatchesMade(1);
  anyMove();
  EXPECT_EQ(speech(), L::L1_PRAISE_RULE);
  EXPECT_TRUE(isPosedAt(190, 340)) << "HAPPY";
  tap();
  EXPECT_EQ(fue->currentFUESection(), 1);
  EXPECT_EQ(speech(), L::L1_FOUR_MINI_MAMAS);
  EXPECT_FALSE(isPosing());
  tap();
  EXPECT_EQ(speech(), "");
  ASSERT_TRUE(fue->miniMamaUI());
  EXPECT_EQ(fue->miniMamaUI()->goalValueText()->text(), "4");
  wait(0.4);
  EXPECT_TRUE(fue->isGameplayAllowed());
  dataManager->setMamaMatchesMade(5);
  fue->onMergingSequenceFinish();
  EXPECT_EQ(speech(), L::L1_COMPLIMENT);
  endsAt = {1, 2};
  tap();
  EXPECT_EQ(taps, (std::vector<Step>{{0, 1}, {1, 0}, {1, 1}, {1, 2}}));
}

// Level 3: the moves counter is called out at 8 moves, bright above the scrim, unless the 8th
// move won; an undo back to 8 calls it out again.
TEST_F(FUELevelScriptsTest, Level3CallsOutTheMovesCounterAtEightMovesUnlessTheyWon) {
  for (const bool doesWin : {false, true}) {
    SCOPED_TRACE(doesWin ? "the eighth move wins" : "the eighth move");
    open(3);
    wait(0.3);  // the level start's scrim fades out first
    for (int i = 0; i < 7; ++i) anyMove();
    EXPECT_EQ(speech(), "");
    if (doesWin) dataManager->setMamaMatchesMade(5);
    anyMove();
    ASSERT_EQ(dataManager->numMovesMade(), 8);
    if (doesWin) {
      EXPECT_EQ(panel->state, IGamePanel::STATE_POST_GAME_CASCADE);
      EXPECT_EQ(speech(), "");
      EXPECT_FALSE(isArrowShowing());
      EXPECT_EQ(ui->movesLayer()->parent(), hudLayer.get());
      continue;
    }
    EXPECT_EQ(speech(), L::L3_MOVES_COUNTER);
    wait(0.5);
    EXPECT_FLOAT_EQ(fue->gameScrim()->alpha(), 0.6f);
    EXPECT_TRUE(isArrowShowing());
    EXPECT_FLOAT_EQ(fue->calloutArrow()->x(), 105) << "pointing straight up, it bounces along y";
    EXPECT_EQ(fue->calloutArrow()->rotation(), 0);
    EXPECT_EQ(ui->movesLayer()->parent(), uiOver.get());

    tap();
    EXPECT_EQ(speech(), "");
    wait(0.3);
    EXPECT_FALSE(isArrowShowing());
    EXPECT_FALSE(fue->gameScrim()->visible());
    EXPECT_EQ(ui->movesLayer()->parent(), hudLayer.get());

    anyMove();
    EXPECT_EQ(speech(), "") << "9 moves";
    ASSERT_TRUE(ui->undoButton()->enabled());
    undo();
    ASSERT_EQ(dataManager->numMovesMade(), 8);
    EXPECT_EQ(speech(), L::L3_MOVES_COUNTER);
    EXPECT_EQ(ui->movesLayer()->parent(), uiOver.get());
  }
}

// Level 7: the undo button is called out after a move until the first undo, and never again.
TEST_F(FUELevelScriptsTest, Level7PointsAtTheUndoButtonUntilTheFirstUndo) {
  open(7);
  wait(0.3);  // the level start's scrim fades out first
  ASSERT_EQ(dataManager->fueLevelID(), IFUEUI::LEVEL_INTRO_TO_UNDO_BUTTON);
  EXPECT_EQ(fue->instructionsLabel()->text(), "");
  anyMove();
  auto& u = *ui->undoButton();
  ASSERT_TRUE(u.enabled());
  const auto& label = *fue->instructionsLabel();
  EXPECT_EQ(label.text(), "UNDO button");
  EXPECT_FLOAT_EQ(label.x(), u.x() - 60);
  EXPECT_FLOAT_EQ(label.y(), u.y() - u.height() / 2 - 10);
  EXPECT_TRUE(isArrowShowing());
  EXPECT_NEAR(fue->calloutArrow()->rotation(), std::numbers::pi / 2, 1e-6);
  EXPECT_NEAR(fue->calloutArrow()->y(), u.y() + u.height() / 2, 1e-3) << "pointing right, it bounces along x";
  wait(1);
  EXPECT_NE(label.alpha(), 1) << "it pulses";

  undo();
  wait(0.15);
  EXPECT_FALSE(isArrowShowing());
  EXPECT_EQ(label.text(), "");
  anyMove();
  ASSERT_TRUE(u.enabled());
  EXPECT_EQ(label.text(), "") << "not after the first undo";
  EXPECT_FALSE(isArrowShowing());
}

// Levels 5 and 6: one piece of advice after more than 4 moves and 20 s without one, outside hat mode.
TEST_F(FUELevelScriptsTest, TheAdviceShowsOnceAfterFiveMovesAndTwentySecondsIdleOutsideHatMode) {
  struct Case {
    const char* name;
    int level;
    bool isHardMode;
    int moves;
    double idle;
    const char* state;
    bool isShown;
  };
  const std::vector<Case> cases = {
      {"five moves, 20 s and a tick idle", 6, false, 5, 20.1, IGamePanel::STATE_PLAYING, true},
      {"five moves, not yet 20 s", 6, false, 5, 19.9, IGamePanel::STATE_PLAYING, false},
      {"four moves", 5, false, 4, 30, IGamePanel::STATE_PLAYING, false},
      {"hat mode", 6, true, 5, 30, IGamePanel::STATE_PLAYING, false},
      {"the level is over", 6, false, 5, 30, IGamePanel::STATE_GAME_OVER, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.level, c.isHardMode);
    wait(0.3);  // the level start's scrim fades out first
    for (int i = 0; i < c.moves; ++i) anyMove();
    panel->state = c.state;
    wait(c.idle);
    EXPECT_EQ(speech(), c.isShown ? L::L6_ADVICE : "");
    if (!c.isShown) continue;
    EXPECT_FALSE(isScrimUp()) << "the board stays free";
    // At the script's place, or as little lower as keeps its bubble on the stage.
    const float top = fue->narrator()->speechBubbleBounds().y;
    EXPECT_GE(top, 0);
    EXPECT_GE(fue->narrator()->speechText()->y(), 56);
    if (fue->narrator()->speechText()->y() > 56) {
      EXPECT_NEAR(top, 0, 1e-3) << "moved no further than the stage needs";
    }
    fue->onMamaMatch();
    EXPECT_EQ(speech(), "") << "a Mama match takes it away";
    wait(30);
    EXPECT_EQ(speech(), "") << "once";
  }
}

}  // namespace
}  // namespace pelloria::test
