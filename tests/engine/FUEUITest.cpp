/*
 * Drives the tutorial overlay over a real board and checks when it holds touches back, how a tap
 * gets through its dialogue, and how it shows a move's header, drag path, follower and target
 * border. play() starts a level together with its script, while overlayWithoutScript() leaves the
 * start out so that a test can call beginSweetMove() by hand. Both need a built level, because the
 * overlay is initialized with the panel and the board. Two clocks matter: update() moves the
 * dialogue's time and advance() moves the tweens, so timing checks often stop just short of a
 * limit and then step past it.
 */
#include "BoardFixture.h"
// After the fixture, whose gmock include must come first.
#include <numbers>

#include "core/ui/QorTextField.h"
#include "engine/data/FUESweetMoves.h"
#include "engine/ui/FUEUI.h"
#include "events/GameEvent.h"
#include "platform/display/Image.h"
#include "ui/Narrator.h"

namespace pelloria::test {
namespace {

using Cell = FUESweetMove::Cell;
constexpr int TIMED_ADVICE = IFUEUI::LEVEL_MINI_MAMA_ADVICE;  // whose script keeps still while few moves are made

// The real overlay over the real board on a tutorial level, hosted by the mock play screen,
// on the stepped tween clock; `update` stands for the play screen's 30 ms timer.
class FUEUITest : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    // The lambda reads fue at the time of the call, because it is still null here and tests
    // replace it later. overLayer stays the same object for the whole test, so a fixed return
    // value is enough for it.
    ON_CALL(*panel, fueUI()).WillByDefault([this] { return std::static_pointer_cast<IFUEUI>(fue); });
    ON_CALL(*panel, tilesOverFUEUILayer()).WillByDefault(::testing::Return(overLayer));
  }
  void TearDown() override {
    // A test may have let go of the overlay itself, hence the null check. The overlay goes before
    // the base fixture takes down what it was initialized with.
    if (fue) fue->destroy();
    fue.reset();
    BoardFixture::TearDown();
  }

  // The level built with its overlay and started; the start fades the game scrim out.
  void play(const std::vector<std::string>& lines, int id = TIMED_ADVICE, const std::string& extra = "") {
    build(plainLevel(lines, "<FUELevelID>" + std::to_string(id) + "</FUELevelID>" + extra));
    fue = FUEUI::create();
    fue->initialize(panel, board);
    fue->onStartNewGame();
  }
  // The play screen's timer and the tween clock together.
  void wait(double seconds) {
    // Rounded, not truncated: a quotient that comes out a hair below a whole number would
    // otherwise lose a tick.
    for (long ticks = std::lround(seconds / TICK); ticks > 0; --ticks) {
      fue->update(TICK);
      tweens.advanceTime(TICK);
    }
  }
  // The steps that the overlay's "fueNextButtonClicked" events carry, in order.
  void listenForTaps() {
    // The listener gets its own shared pointer to the vector, so it doesn't depend on the
    // fixture's member. The any_cast below throws if the event carries anything but a FUEStep.
    auto steps = tapSteps;
    listeners.push_back(platform::makeListener([steps](platform::Event& event) {
      steps->push_back(std::any_cast<GameEvent::FUEStep>(event.data()).currentFUEStep);
    }));
    fue->addEventListener(GameEvent::FUE_NEXT_BUTTON_CLICKED, listeners.back());
  }
  // An overlay on the built board that has not started the level: no script runs. It shows as
  // on a started tutorial level; hidden, it would let every touch through.
  void overlayWithoutScript() {
    fue = FUEUI::create();
    fue->initialize(panel, board);
    fue->setVisible(true);
    fue->hideGameScrim();
    advance(0.3);
  }
  void touch() { fue->onInputDown(240, 400); }
  // Counts the bars of the drag path, which sit in the path's second child, one for each step
  // still to make. Without a path the result is 0, so tests that care about the path being gone
  // check the pointer instead.
  int bars() const {
    const auto& path = fue->forcedTileDragPath();
    return path ? std::static_pointer_cast<platform::Sprite>(path->getChildAt(1))->numChildren() : 0;
  }

  std::shared_ptr<platform::Sprite> overLayer = platform::Sprite::create();
  std::shared_ptr<FUEUI> fue;
  std::shared_ptr<std::vector<int>> tapSteps = std::make_shared<std::vector<int>>();
};

TEST_F(FUEUITest, OnALevelWithoutATutorialItStaysHiddenAndLetsEveryTouchThrough) {
  build(plainLevel({"1o1ooo"}));
  fue = FUEUI::create();
  fue->initialize(panel, board);
  fue->onStartNewGame();
  EXPECT_FALSE(fue->visible());
  EXPECT_TRUE(fue->isGameplayAllowed());
  drag(0, 0, "R");
  fue->onMergingSequenceFinish();
  fue->onInputDown(100, 100);
  EXPECT_FALSE(fue->visible());
  EXPECT_EQ(fue->currentFUEStep(), 0);
}

TEST_F(FUEUITest, ATouchTapsThroughOnlyStrictlyAfterTheDialoguesEightTenthsAndNeverOverTheAnswerButtons) {
  play({"oooooo"});
  listenForTaps();
  EXPECT_FALSE(fue->isGameplayAllowed()) << "the level start's scrim holds the board while it fades";
  wait(0.3);
  EXPECT_TRUE(fue->isGameplayAllowed());
  fue->showSpeech(240, 120, "Hello there.");
  EXPECT_FALSE(fue->isGameplayAllowed());
  // Only update() runs here, so the dialogue's clock moves while the tweens stand still.
  fue->update(0.4);
  touch();
  EXPECT_TRUE(tapSteps->empty()) << "0.4 s";
  fue->update(0.4);  // 0.4 + 0.4 is the double 0.8 to the bit
  touch();
  EXPECT_TRUE(tapSteps->empty()) << "0.8 s is not enough";
  sounds->played.clear();
  fue->update(0.01);
  touch();
  EXPECT_EQ(*tapSteps, std::vector<int>{1});
  EXPECT_EQ(sounds->count("ButtonClick"), 1);
  touch();
  EXPECT_EQ(*tapSteps, (std::vector<int>{1, 2})) << "the clock runs on until a new speech";

  // The answer buttons take the touch away from the tap-through; "indeed" comes first.
  fue->showAnswerButtons(0);
  touch();
  EXPECT_EQ(tapSteps->size(), 2u);
  EXPECT_FALSE(fue->isGameplayAllowed());
  advance(0.1);
  EXPECT_GT(fue->noButton()->alpha(), 0);
  EXPECT_EQ(fue->yesButton()->alpha(), 0);
  advance(0.7);
  EXPECT_FLOAT_EQ(fue->yesButton()->scaleX(), 1.3f);
  // Forgets the clicks of the touches above, so that the count of 1 below belongs to the answer
  // button alone.
  sounds->played.clear();
  fue->yesButton()->dispatchEventWith(platform::Event::TRIGGERED);
  EXPECT_FALSE(fue->yesButton()->visible());
  EXPECT_FALSE(fue->noButton()->visible());
  EXPECT_EQ(sounds->count("ButtonClick"), 1);
}

TEST_F(FUEUITest, AHiddenScrimHoldsTheBoardForItsFadeAndReturnsLiftedTilesLastFirst) {
  play({"123ooo"});
  fue->showGameScrim();
  advance(0.4);
  EXPECT_FLOAT_EQ(fue->gameScrim()->alpha(), 0.6f);
  // Both tiles move from the board's layer to the lifted one, in the order first, second. Handing
  // them back from the end puts second in before first, so first ends up as the topmost child of
  // the board's layer.
  const auto first = tileAt(0, 0), second = tileAt(1, 0);
  overLayer->addChild(first);
  overLayer->addChild(second);
  fue->hideGameScrim();
  EXPECT_EQ(overLayer->numChildren(), 0);
  const auto& layer = *board->tileLayer();
  EXPECT_EQ(layer.getChildAt(layer.numChildren() - 1), first) << "the last lifted goes back first";
  advance(0.29);
  EXPECT_FALSE(fue->isGameplayAllowed()) << "still fading";
  advance(0.02);
  EXPECT_TRUE(fue->isGameplayAllowed());
  EXPECT_FALSE(fue->gameScrim()->visible());

  // The veil: a later tween cancels any earlier one, waiting or running.
  fue->showBoardVeil(0.5);
  fue->hideBoardVeil();
  advance(1);
  EXPECT_FALSE(fue->boardScrim()->visible());
  fue->hideBoardVeil();
  fue->showBoardVeil(0.2);
  advance(0.6);
  EXPECT_TRUE(fue->boardScrim()->visible()) << "the running hide was cancelled";
  EXPECT_FLOAT_EQ(fue->boardScrim()->alpha(), 0.3f);
  // The level is six columns wide, so the veil measures 6 * 68 + 16 = 424.
  EXPECT_FLOAT_EQ(fue->boardScrim()->width(), 6 * 68 + 16);
}

TEST_F(FUEUITest, TheHeaderShowsTheMovesNumberAndNameAndHoldsTheBoardUntilItHasSlidOut) {
  build(shippedLevel(2), 2);
  overlayWithoutScript();
  fue->beginSweetMove(FUESweetMoves::THE_SHUFFLE());
  EXPECT_EQ(fue->sweetMoveHeaderLabel()->text(), "SWEET MOVE no. 21");
  EXPECT_EQ(fue->sweetMoveNameLabel()->text(), "\"The Shuffle\"");
  EXPECT_EQ(fue->futureTileBorder(), nullptr) << "placed when the header goes";
  advance(1.49);
  EXPECT_FALSE(fue->isSweetMoveHeaderShowingFinished());
  // This touch comes 0.01 s before the name has arrived and must not send the header away. Only
  // the same touch after 1.5 s does, and that is also when the border gets placed.
  fue->onInputDown(240, 400);
  advance(0.01);
  EXPECT_TRUE(fue->isSweetMoveHeaderShowingFinished()) << "the name slid in at 1.5 s";
  EXPECT_FLOAT_EQ(fue->sweetMoveNameLabel()->x(), 240);
  fue->onInputDown(240, 400);
  ASSERT_NE(fue->futureTileBorder(), nullptr);
  advance(0.59);
  EXPECT_TRUE(fue->isSweetMoveHeaderShowingFinished()) << "sliding out";
  EXPECT_FALSE(fue->isGameplayAllowed());
  advance(0.02);
  EXPECT_FALSE(fue->sweetMoveHeaderLabel()->visible());
  EXPECT_TRUE(fue->isGameplayAllowed());

  // A move without a header shows no number and no name.
  fue->beginSweetMove(FUESweetMoves::THE_SHUFFLE2());
  EXPECT_FALSE(fue->sweetMoveHeaderLabel()->visible());
  EXPECT_FALSE(fue->sweetMoveNameLabel()->visible());
  // Compares the pointers, not the contents: two calls have to return the same object.
  EXPECT_EQ(FUESweetMoves::THE_SHUFFLE2(), FUESweetMoves::THE_SHUFFLE2()) << "made once";
}

TEST_F(FUEUITest, TheFutureTileBorderFitsTheTileAndTurnsGreenOnlyWhileAReleaseWouldBeAccepted) {
  build(shippedLevel(9), 9);
  overlayWithoutScript();
  const double d = grid().tileDiameter(), margin = 20 * grid().gameScale();
  // Sizes are column first, then row. The bounds are taken in the overlay's space, after rotation,
  // so {1, 2} must measure one tile across and two down although the border is turned by a
  // quarter. The middle follows from the target column 2: a width of 2 puts it at 3 tiles from the
  // grid's left edge, a width of 1 at 2.5.
  const struct Case {
    Cell size;
    bool isTurned;
  } cases[] = {{{2, 2}, false}, {{1, 2}, true}, {{2, 1}, false}};
  for (const auto& c : cases) {
    fue->beginSweetMove(std::make_shared<const FUESweetMove>(false, 0, "", Cell{4, 4}, std::nullopt, std::nullopt,
                                                             false, false, Cell{2, 3}, c.size));
    // Fetched anew in each round, because beginSweetMove() puts another border in place of the
    // last one.
    auto& border = *fue->futureTileBorder();
    const auto bounds = border.getBounds(fue.get());
    EXPECT_NEAR(bounds.width, c.size.col * d + margin, 0.01) << c.size.col << "x" << c.size.row;
    EXPECT_NEAR(bounds.height, c.size.row * d + margin, 0.01) << c.size.col << "x" << c.size.row;
    EXPECT_NEAR(border.rotation(), c.isTurned ? std::numbers::pi / 2 : 0, 1e-6);
    EXPECT_NEAR(bounds.x + bounds.width / 2, grid().gridX() + (2 + c.size.col / 2.0) * d, 0.01);
    EXPECT_FLOAT_EQ(border.alpha(), 0.8f);
  }
  EXPECT_EQ(fue->numChildren(), 11) << "one border, never two";
  fue->onForcedTileMoved(true);
  EXPECT_EQ(fue->futureTileBorder()->color(), FUEUI::BORDER_ACCEPTED);
  fue->onForcedTileMoved(false);
  EXPECT_EQ(fue->futureTileBorder()->color(), FUEUI::BORDER_WAITING);
  fue->onForcedTileMoved(true);
  fue->onReleaseTileDragging();
  EXPECT_EQ(fue->futureTileBorder()->color(), FUEUI::BORDER_WAITING) << "white after every release";
  // A correct release ends the move at once, but its border stays visible for another 1.4 s, which
  // the two advances below enclose.
  fue->onReleaseForcedTileDraggingInCorrectPlace();
  EXPECT_EQ(fue->currentSweetMove(), nullptr);
  advance(1.39);
  EXPECT_TRUE(fue->futureTileBorder()->visible());
  advance(0.02);
  EXPECT_FALSE(fue->futureTileBorder()->visible());
  fue->beginSweetMove(FUESweetMoves::THE_KERFUFFLE2());
  EXPECT_EQ(fue->futureTileBorder(), nullptr) << "a move without a future tile leaves no border";
}

// An empty cell under the move forces no tile, so no path shows; where the tile would go still does.
TEST_F(FUEUITest, AMoveOverAnEmptyCellDrawsNoPathButStillItsFutureTileBorder) {
  build(plainLevel({"#ooooo"}));
  overlayWithoutScript();
  // The move does carry a path, one step to {1, 0}, so the missing drawing comes from the missing
  // tile. It has no header either, which is why the border is there without a tap.
  fue->beginSweetMove(std::make_shared<const FUESweetMove>(false, 0, "", Cell{0, 0}, std::nullopt,
                                                           std::vector<Cell>{{1, 0}}, false, true, Cell{2, 3},
                                                           Cell{2, 2}));
  EXPECT_EQ(board->fueTileForcedToDrag(), nullptr);
  EXPECT_EQ(fue->forcedTileDragPath(), nullptr);
  ASSERT_NE(fue->futureTileBorder(), nullptr);
  EXPECT_TRUE(fue->futureTileBorder()->visible());
}

TEST_F(FUEUITest, ThePathShowsOnlyTheStepsStillToMake) {
  build(shippedLevel(2), 2);
  overlayWithoutScript();
  fue->beginSweetMove(FUESweetMoves::THE_SHUFFLE());
  // Goes straight to the board and not through the overlay, whose header is still up for this
  // move.
  board->onInputDown(centerX(1), centerY(0));
  EXPECT_EQ(bars(), 3) << "drawn while its tile is held";
  board->onInputMove(centerX(3), centerY(0));  // the first step jumps two cells
  // Moving the pointer isn't enough: the step is made once the board's own clock has passed the
  // time between two steps.
  board->advanceClock(Board::TIME_BETWEEN_DRAG_STEPS);
  ASSERT_EQ(board->movesMadeThisTileDrag(), 1) << "and counts as one";
  EXPECT_EQ(bars(), 2);
  auto& fill = *std::static_pointer_cast<platform::Sprite>(fue->forcedTileDragPath()->getChildAt(1))->getChildAt(0);
  const double d = grid().tileDiameter();
  // The bar left over starts in the middle of column 3, at 3.5 tiles, and runs one tile sideways.
  // Its length is one tile plus 5, its thickness 5.
  EXPECT_NEAR(fill.x(), 3 * d + d / 2, 1e-3) << "from the second node";
  EXPECT_NEAR(fill.getBounds(fue->forcedTileDragPath().get()).width, d + 5, 1e-3);
  EXPECT_NEAR(fill.getBounds(fue->forcedTileDragPath().get()).height, 5, 1e-3);
  board->onInputUp(centerX(3), centerY(0));  // too early: everything goes back
  settle();
  EXPECT_EQ(fue->forcedTileDragPath(), nullptr) << "not drawn while the tile is not held";

  // The Big Bully's eleven steps, and a move without a path, which draws nothing.
  fue->destroy();
  build(shippedLevel(9), 9);
  overlayWithoutScript();
  fue->beginSweetMove(FUESweetMoves::THE_BIG_BULLY());
  // No tile is held on this board, so the test asks for the drawing itself.
  fue->redrawForcedTileDragPath();
  EXPECT_EQ(bars(), 11);
  fue->beginSweetMove(FUESweetMoves::THE_SHUFFLE3());
  fue->redrawForcedTileDragPath();
  EXPECT_EQ(fue->forcedTileDragPath(), nullptr);
}

TEST_F(FUEUITest, TheFollowerHopsToThePathsEndFadingAndStartsOverNeverPassingIt) {
  build(shippedLevel(9), 9);
  overlayWithoutScript();
  fue->beginSweetMove(FUESweetMoves::FIRST_2x2());  // one step left, drawn at once
  ASSERT_NE(fue->dragPathFollower(), nullptr);
  const auto& follower = *fue->dragPathFollower();
  const double d = grid().tileDiameter();
  const double start = follower.x();
  EXPECT_NEAR(start, grid().gridX() + 4 * d + board->fueTileForcedToDrag()->gridWidth() * d / 2, 1e-3);
  // The path runs to the left, so the furthest point is the smallest x. Sampling every 0.01 s
  // matters: one long advance would show only where the follower ends and miss an overshoot on the
  // way.
  double furthest = start;
  for (int frame = 0; frame < 49; ++frame) {
    advance(0.01);
    furthest = std::min<double>(furthest, follower.x());
  }
  EXPECT_LT(follower.alpha(), 0.1) << "fading on the last step";
  // Two more seconds take in the fresh starts too, so the limits below hold for repeated runs: no
  // further than one tile from the start, and within 2 units of that end.
  for (int frame = 0; frame < 200; ++frame) {
    advance(0.01);
    furthest = std::min<double>(furthest, follower.x());
  }
  EXPECT_GE(furthest, start - d - 1e-3) << "never past the end";
  EXPECT_LT(furthest, start - d + 2) << "but it gets there";
  fue->removeForcedTileDragPath();
  advance(0.15);
  EXPECT_EQ(follower.alpha(), 0);
}

TEST_F(FUEUITest, ATapThroughThatEndsTheLevelLeavesTheOverlayAliveUntilItsTouchIsDone) {
  play({"oooooo"});
  int sent = 0;
  listeners.push_back(platform::makeListener([this, &sent](platform::Event&) {
    ++sent;
    // Runs inside the overlay's own dispatch and drops the fixture's reference while onInputDown()
    // is still on the stack. The overlay therefore has to be kept alive by something other than
    // fue until that call returns, and by nothing after it, as the expired weak pointer shows.
    fue->destroy();  // the play screen moves on to the next level
    fue.reset();
  }));
  fue->addEventListener(GameEvent::FUE_NEXT_BUTTON_CLICKED, listeners.back());
  const std::weak_ptr<FUEUI> watched = fue;
  fue->showSpeech(240, 120, "Off we go.");
  // Long enough for both the start scrim's fade and the 0.8 s that the dialogue needs before it
  // takes a tap.
  wait(0.9);
  fue->onInputDown(240, 400);  // under the sanitizers a use after the dispatch would fail here
  EXPECT_EQ(sent, 1);
  EXPECT_TRUE(watched.expired());
}

}  // namespace
}  // namespace pelloria::test
