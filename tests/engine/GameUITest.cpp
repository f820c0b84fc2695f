/*
 * Drives the in-game HUD through small levels and checks what it shows after calls, button events
 * and simulated time. Most tests start a level with play(), act on the HUD, the board or the data
 * manager, let time run with advance() and then read positions, texts and visibility from the
 * display objects. Level, HUD and clock belong to the shared fixture, so a second play() or
 * startWithHud() in one test also checks that state from the earlier level is replaced. Expected
 * positions are written relative to the grid's origin, because the HUD is laid out around the
 * grid.
 */
#include "HudFixture.h"
// After the fixture, whose gmock include must come first.
#include <numbers>

#include "engine/ui/CalloutArrow.h"
#include "engine/ui/LevelWonBanner.h"
#include "engine/ui/MergeChart.h"
#include "platform/display/Image.h"

namespace pelloria::test {
namespace {

using ::testing::ElementsAre;

class GameUITest : public HudFixture {
 protected:
  // Sends the button's event directly, with no touch before it. Whether a real tap would get
  // through has to be checked separately through enabled().
  void trigger(const std::shared_ptr<platform::Button>& button) { button->dispatchEventWith(platform::Event::TRIGGERED); }
  // Starts dragging the tile at the cell, as the board does on a touch-down.
  void beginDrag(int col, int row) {
    board->onInputDown(centerX(col), centerY(row));
    // A fatal assertion in a helper ends the helper alone. The calling test runs on, so its own
    // checks fail as well when no drag began.
    ASSERT_TRUE(board->tileDragging());
  }
};

// The extra-moves effect counts 1, 2, 3 onto a counter set to 0, then writes the real moves left.
TEST_F(GameUITest, TheCounterTurnsGoldAndWobblesAtEveryCallBelowFive) {
  // The plain level allows 20 moves, the number that the made moves are later subtracted from.
  play(plainLevel({"123123"}));
  auto& counter = *ui->movesLabel();
  EXPECT_EQ(counter.text(), "20");
  EXPECT_EQ(counter.color(), GameUI::MOVES_COLOR);
  EXPECT_EQ(counter.rotation(), 0);
  for (int n : {0, 1, 2, 3}) {
    // Lets the previous wobble leave its starting angle, so that reading 0.8 again proves a
    // restart and not a rotation that never moved.
    advance(0.3);
    ui->setMovesText(n);
    EXPECT_EQ(counter.text(), std::to_string(n));
    EXPECT_EQ(counter.color(), GameUI::FEW_MOVES_COLOR) << n;
    EXPECT_FLOAT_EQ(counter.rotation(), 0.8f) << "the wobble starts again at " << n;
  }
  // 20 allowed minus 16 made leaves 4, which is below five and therefore gold.
  dataManager->setNumMovesMade(16);  // the data manager's change event updates the counter
  EXPECT_EQ(counter.text(), "4");
  EXPECT_EQ(counter.color(), GameUI::FEW_MOVES_COLOR);
  advance(1.8);
  EXPECT_NEAR(counter.rotation(), 0, 1e-3) << "the wobble settles";
  // Five is the first value that counts as enough: the colour goes back and the rotation stays at
  // rest.
  ui->setMovesText(5);
  EXPECT_EQ(counter.color(), GameUI::MOVES_COLOR);
  EXPECT_NEAR(counter.rotation(), 0, 1e-3) << "five moves do not wobble";
  EXPECT_EQ(sounds->played.size(), 0u) << "the counter plays no sound";
  // The orbs land on the counter's anchor, 7 px above the placemat's bottom.
  EXPECT_DOUBLE_EQ(ui->movesUIX(), grid().gridX() + 66);
  // The placemat spans gridX - 14 to gridX + 146 and gridY - 116 to gridY - 16. Its middle is thus
  // gridX + 66, and 7 px above its bottom is gridY - 23.
  EXPECT_DOUBLE_EQ(ui->movesUIY(), grid().gridY() - 23);
}

TEST_F(GameUITest, ALevelWithoutAMoveLimitShowsNoMovesPlacard) {
  // Zero allowed moves stands for no limit, not for a level that is lost at once.
  play("<_nMovesAllowed>0</_nMovesAllowed>" + layout({"123123", "oooooo", "oooooo", "oooooo", "oooooo", "oooooo"}));
  EXPECT_FALSE(ui->movesLayer()->visible());
  EXPECT_EQ(ui->movesLabel()->text(), "0") << "still written, unseen";
  // A limited level played afterwards must bring the placard back, so the hidden state may not
  // carry over.
  play(plainLevel({"123123"}));
  EXPECT_TRUE(ui->movesLayer()->visible());
  EXPECT_EQ(ui->movesLayer()->parent(), hudLayer.get());
  // Later children are drawn over earlier ones, so the last index means nothing in the layer
  // covers the placard.
  EXPECT_EQ(hudLayer->getChildIndex(ui->movesLayer().get()), hudLayer->numChildren() - 1) << "topmost";
}

TEST_F(GameUITest, TheLevelLabelNamesTheLevelKind) {
  const struct {
    bool isBonus, isHardMode;
    const char* label;
    const char* placemat;
  } cases[] = {
      {false, false, "level 4", "movesGoalsBackR_light"},
      {true, false, "bonus level 4", "movesGoalsBackR_light"},
      {false, true, "level 4\nHAT MODE!", "movesGoalsBackR_dark"},
  };
  // Level 4 is needed in both kinds, since the cases switch between the regular and the bonus
  // level of the same number.
  levels.bonusLevel(4, plainLevel({"123123"}));
  play(plainLevel({"123123"}), 4);
  for (const auto& c : cases) {
    // The hat mode case has to stay last: the checks after the loop read the HUD that it leaves
    // behind.
    startWithHud(4, c.isBonus, c.isHardMode);
    EXPECT_EQ(ui->levelLabel()->text(), c.label);
    EXPECT_EQ(ui->movesPlacemat()->texture(), texture(c.placemat)) << c.label;
    EXPECT_EQ(ui->hatIcon() != nullptr, c.isHardMode) << c.label;
    EXPECT_FALSE(ui->goalsLabel()->visible());
  }
  // In hat mode the icon shows empty until the level's hat is earned, and full in the party.
  EXPECT_EQ(ui->hatIcon()->texture(), texture("hatIconOnButtonEmpty"));
  EXPECT_FLOAT_EQ(ui->hatIcon()->scaleX(), -0.8f);
  EXPECT_FLOAT_EQ(ui->hatIcon()->x(), grid().gridX() + 118);
  EXPECT_FLOAT_EQ(ui->hatIcon()->y(), grid().gridY() - 112);
  // The icon follows the panel's state when the goal texts are updated, so the state is set first
  // and the update called by hand.
  panel->state = IGamePanel::STATE_POST_GAME_CASCADE;
  ui->updateGoalCriteriaTexts();
  EXPECT_EQ(ui->hatIcon()->texture(), texture("hatIconOnButton"));
}

TEST_F(GameUITest, TheMovesPlacematIsMirroredAboveTheGridsLeftCorner) {
  play(plainLevel({"123123"}));
  // Bounds in the layer's space have a positive width even for a mirrored image. The negative
  // scaleX is therefore checked on its own below.
  const auto bounds = ui->movesPlacemat()->getBounds(hudLayer.get());
  EXPECT_NEAR(bounds.x, grid().gridX() - 14, 1e-3);
  EXPECT_NEAR(bounds.width, 160, 1e-3);
  EXPECT_NEAR(bounds.y, grid().gridY() - 116, 1e-3);
  EXPECT_NEAR(bounds.height, 100, 1e-3);
  EXPECT_LT(ui->movesPlacemat()->scaleX(), 0);
  // The buttons stand in the bottom-right corner.
  const auto undo = ui->undoButton()->getBounds(ui.get());
  const auto pause = ui->pauseButton()->getBounds(ui.get());
  EXPECT_NEAR(undo.x + undo.width, 400, 1e-3);
  EXPECT_NEAR(pause.x + pause.width, 474, 1e-3);
  EXPECT_NEAR(undo.y + undo.height, 760, 1e-3);
  EXPECT_NEAR(pause.y + pause.height, 760, 1e-3);
}

// The placards' backs, in the HUD layer's space.
std::vector<platform::Rectangle> placardBacks(const GameUI& ui, const platform::DisplayObject* space) {
  // Placards can differ in scale and position, so their boxes can be compared only after
  // conversion into one common space.
  std::vector<platform::Rectangle> backs;
  for (const auto& placard : ui.goalCriterionTexts()) backs.push_back(placard->back()->getBounds(space));
  return backs;
}

// A single placard has a fixed place and full size. With more of them the exact layout is left
// open, and the test checks just the rules it must keep: on screen, above the grid, large enough
// and free of overlaps.
TEST_F(GameUITest, ALonePlacardStandsAboveTheGridsRightCornerAndFurtherOnesStandClearOfEachOther) {
  play(plainLevel({"123123"}, "<GoalCriteria><_nMamaMatches>2</_nMamaMatches></GoalCriteria>"));
  const auto lone = ui->goalCriterionTexts().at(0);
  EXPECT_FLOAT_EQ(lone->x(), grid().gridX() + grid().gridWidth() - 66);
  EXPECT_FLOAT_EQ(lone->y(), grid().gridY() - 67);
  EXPECT_FLOAT_EQ(lone->scaleX(), 1);
  // Every shipped level, also in hat mode, whose label takes two lines.
  constexpr int NUM_SHIPPED = 150;
  // The levels are registered before build(), so the loop below can start each of them without
  // building again.
  for (int level = 1; level <= NUM_SHIPPED; ++level) levels.level(level, shippedLevel(level));
  build(shippedLevel(1), 1);
  for (int level = 1; level <= NUM_SHIPPED; ++level)
    for (const bool isHardMode : {false, true}) {
      startWithHud(level, false, isHardMode);
      SCOPED_TRACE("level " + std::to_string(level) + (isHardMode ? " in hat mode" : ""));
      const auto backs = placardBacks(*ui, hudLayer.get());
      // One back per goal. Without this check a level whose placards were not made would pass the
      // loop below with nothing to compare.
      ASSERT_EQ(static_cast<int>(backs.size()), goals().numGoals());
      const auto label = ui->levelLabel()->textBounds();
      ASSERT_TRUE(label);
      // The text's bounds are relative to the label, so the label's own position is added. The
      // text is used instead of the label's whole box, which may be larger than what is seen.
      const platform::Rectangle labelText{label->x + ui->levelLabel()->x(), label->y + ui->levelLabel()->y(),
                                          label->width, label->height};
      std::vector<platform::Rectangle> others{labelText, ui->movesPlacemat()->getBounds(hudLayer.get())};
      // There is a hat icon in hat mode only, so a placard has two or three other boxes to avoid.
      if (ui->hatIcon()) others.push_back(ui->hatIcon()->getBounds(hudLayer.get()));
      for (std::size_t i = 0; i < backs.size(); ++i) {
        const auto& back = backs[i];
        EXPECT_GE(back.x, 0);
        EXPECT_LE(back.right(), 480);
        EXPECT_GE(back.y, 0);
        EXPECT_LE(back.bottom(), grid().gridY()) << "above the grid";
        // A placard may shrink to make room, but its back must stay at least 80 px wide.
        EXPECT_GE(back.width, 160 * 0.5) << "still readable";
        for (const auto& other : others) EXPECT_FALSE(back.intersects(other)) << "placard " << i;
        // With j below i each pair is compared once and no back with itself: three placards give
        // 1-0, 2-0 and 2-1.
        for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(back.intersects(backs[j])) << "placards " << j << " and " << i;
      }
    }
}

// The numbers sit on both sides of each limit, 2 and 3 as well as 6 and 7. Bonus levels 3 and 6
// show that the number alone is not enough.
TEST_F(GameUITest, TheMergeChartIsOnRegularLevelsThreeToSixOnly) {
  const struct {
    int level;
    bool isBonus, hasChart;
  } cases[] = {{2, false, false}, {3, false, true}, {6, false, true}, {7, false, false},
               {3, true, false},  {6, true, false}};
  for (const auto& c : cases) {
    levels.level(c.level, plainLevel({"123123"}));
    levels.bonusLevel(c.level, plainLevel({"123123"}));
  }
  build(plainLevel({"123123"}), 2);
  for (const auto& c : cases) {
    startWithHud(c.level, c.isBonus);
    EXPECT_EQ(ui->mergeChart()->visible(), c.hasChart) << (c.isBonus ? "bonus " : "") << c.level;
  }
}

TEST_F(GameUITest, AChartClosedWhileOpeningEndsClosedAndOpensAgainOnlyOnceShrunk) {
  play(plainLevel({"123123"}), 3);
  auto& chart = *ui->mergeChart();
  // Read before the first opening, so the closed chart can later be compared with its real
  // starting scale.
  const double closedScale = chart.chartLayer()->scaleX();
  trigger(chart.chartButton());
  EXPECT_TRUE(chart.isOpen());
  EXPECT_FALSE(ui->isGameplayAllowed());
  EXPECT_EQ(sounds->count("ButtonClick"), 1);
  advance(0.2);  // halfway open
  // A press on the HUD closes the open chart. Play is allowed again at once, while the chart is
  // still shrinking.
  ui->onInputDown(10, 10);
  EXPECT_FALSE(chart.isOpen());
  EXPECT_TRUE(ui->isGameplayAllowed());
  advance(0.2);
  EXPECT_FALSE(chart.chartButton()->enabled()) << "still shrinking: a tap does nothing";
  // Half a second after the closing press the chart must be wholly back. Place, scale, scrim and
  // large picture are all checked, because an opening animation that kept running could leave one
  // of them halfway.
  advance(0.3);
  EXPECT_FLOAT_EQ(chart.chartLayer()->x(), MergeChart::closedPosX);
  EXPECT_FLOAT_EQ(chart.chartLayer()->y(), MergeChart::closedPosY);
  EXPECT_NEAR(chart.chartLayer()->scaleX(), closedScale, 1e-4);
  EXPECT_NEAR(chart.chartLayer()->width(), chart.closedWidth(), 1e-3);
  EXPECT_FLOAT_EQ(chart.scrim()->alpha(), 0);
  EXPECT_FLOAT_EQ(chart.chartBig()->alpha(), 0);
  EXPECT_TRUE(chart.chartButton()->enabled());
  // The button works again now that the chart has shrunk, and the second opening runs to its end.
  trigger(chart.chartButton());
  EXPECT_TRUE(chart.isOpen());
  advance(0.5);
  EXPECT_FLOAT_EQ(chart.chartLayer()->x(), MergeChart::openPosX);
  EXPECT_NEAR(chart.chartLayer()->scaleX(), 1, 1e-4);
  EXPECT_NEAR(chart.scrim()->alpha(), MergeChart::SCRIM_ALPHA, 1e-4);
  EXPECT_FLOAT_EQ(chart.chartButton()->alphaWhenDisabled(), 1) << "the disabled button looks the same";
}

TEST_F(GameUITest, OpeningTheChartHidesThePointer) {
  play(plainLevel({"123123"}), 3);
  ui->calloutArrow()->showAt(100, 200, 0);
  trigger(ui->mergeChart()->chartButton());
  // The pointer is given 0.2 seconds to go, so the test does not ask that it vanish in the same
  // frame.
  advance(0.2);
  EXPECT_FALSE(ui->calloutArrow()->visible());
}

TEST_F(GameUITest, PressesDuringADragDoNothing) {
  play(plainLevel({"123123"}), 3);
  // The result points to a running count, which is why it is read again after each step.
  auto pauses = countBusEvents(GameFlowEvent::OPEN_OPTIONS_POPUP);
  beginDrag(0, 0);
  trigger(ui->pauseButton());
  trigger(ui->undoButton());
  trigger(ui->mergeChart()->chartButton());
  EXPECT_EQ(*pauses, 0);
  EXPECT_FALSE(ui->mergeChart()->isOpen());
  EXPECT_EQ(sounds->count("ButtonClick"), 0) << "not even the sound";
  // Releasing over the starting cell ends the drag. The same pause button then works, which shows
  // that the drag alone had blocked it.
  board->onInputUp(centerX(0), centerY(0));
  trigger(ui->pauseButton());
  EXPECT_EQ(*pauses, 1);
  EXPECT_EQ(sounds->count("ButtonClick"), 1);
}

TEST_F(GameUITest, UndoUndoesTheLastMove) {
  play(plainLevel({"12oooo"}));
  const std::string before = boardState();
  move(0, 0, "R");
  // Had the move changed nothing, the comparison after the undo would pass without any undo.
  ASSERT_NE(boardState(), before);
  ASSERT_TRUE(ui->undoButton()->enabled());
  trigger(ui->undoButton());
  settle();
  EXPECT_EQ(boardState(), before);
  // The undo gives the move back too, so the counter returns to the full 20.
  EXPECT_EQ(ui->movesLabel()->text(), "20");
}

TEST_F(GameUITest, TutorialLevelOneShowsNoGoalPlacard) {
  const std::string goal = "<GoalCriteria><_nMamaMatches>1</_nMamaMatches></GoalCriteria>";
  play("<FUELevelID>1</FUELevelID>" + plainLevel({"123123"}, goal), 1);
  // The placard is still created and just its layer is hidden, so the win check keeps a goal to
  // ask about.
  EXPECT_EQ(ui->goalCriterionTexts().size(), 1u);
  EXPECT_FALSE(ui->goalsLayer()->visible());
  EXPECT_FALSE(ui->scoreLayer()->visible());
  play(plainLevel({"123123"}, goal), 2);
  EXPECT_TRUE(ui->goalsLayer()->visible());
}

TEST_F(GameUITest, ALevelWithoutPlacardsIsNeverWonByGoals) {
  play(plainLevel({"123123"}));
  ASSERT_TRUE(ui->goalCriterionTexts().empty());
  // "All placards are met" would be true of an empty list. The check must answer false there, or
  // such a level would be won at once.
  EXPECT_FALSE(ui->checkAreCriteriaFulfilled());
  EXPECT_FALSE(dataManager->areAllGoalsFulfilled());
}

TEST_F(GameUITest, TheReleaseToUndoHintRisesOntoTheGridAndLeavesUpwards) {
  play(plainLevel({"123123"}));
  auto& hint = *ui->releaseToUndo();
  const double middle = grid().gridY() + grid().gridHeight() / 2.0;
  ui->showReleaseToUndo();
  EXPECT_TRUE(hint.visible());
  EXPECT_FLOAT_EQ(hint.y(), middle + 20);
  advance(GameUI::RELEASE_TO_UNDO_TIME);
  EXPECT_FLOAT_EQ(hint.y(), middle);
  EXPECT_FLOAT_EQ(hint.alpha(), 1);
  // Leaving takes no more than 0.16 seconds, the 0.1 and 0.06 below. The show call in between must
  // neither stop it nor bring the hint back when it ends.
  ui->hideReleaseToUndo();
  advance(0.1);
  ui->showReleaseToUndo();  // back in the undo area while it still leaves: nothing yet
  advance(0.06);
  EXPECT_FALSE(hint.visible());
  EXPECT_NEAR(hint.y(), middle - 20, 1e-3);
  ui->showReleaseToUndo();  // the next move after the hide has ended shows it again
  EXPECT_TRUE(hint.visible());
}

TEST_F(GameUITest, TheBannerRisesHoldsAndLeavesTiltedOnEitherSide) {
  play(plainLevel({"123123"}));
  auto& banner = *ui->levelWonBanner();
  EXPECT_FALSE(banner.visible()) << "hidden at the level start";
  const double gy = grid().gridY();
  const double gh = grid().gridHeight();
  const struct {
    double side, size, tilt;
  } cases[] = {{0.2, 0.0, 0.2}, {0.7, 0.999, -0.6995}};
  for (const auto& c : cases) {
    // Set before the banner is shown, in the order in which it draws them: side, then size.
    random = ScriptedRandom{c.side, c.size};
    ui->hideUndoAndPauseButtons();
    ui->showLevelWonBanner();
    EXPECT_FALSE(ui->undoButton()->visible());
    EXPECT_FALSE(ui->pauseButton()->visible());
    EXPECT_TRUE(banner.visible());
    // On the second pass the banner was left at the top and tilted, so these checks also show that
    // a new start resets it.
    EXPECT_FLOAT_EQ(banner.y(), gy + 0.8 * gh);
    EXPECT_FLOAT_EQ(banner.rotation(), 0.2f);
    advance(LevelWonBanner::RISE_TIME + LevelWonBanner::HOLD_TIME);
    EXPECT_NEAR(banner.y(), gy + 0.5 * gh, 1e-3);
    EXPECT_NEAR(banner.rotation(), 0, 1e-4);
    advance(LevelWonBanner::LEAVE_TIME);
    EXPECT_NEAR(banner.rotation(), c.tilt, 1e-4);
    EXPECT_NEAR(banner.y(), 0, 1e-3);
    EXPECT_NEAR(banner.alpha(), 0, 1e-4);
    EXPECT_TRUE(banner.visible()) << "it stays, transparent";
  }
}

// The arrow's tip stands 10 px off the tile. Rotation 0 points up, so pi points down from above
// and -pi / 2 points left from the tile's right side.
TEST_F(GameUITest, ThePointerPointsAtATileFromTheSideNearTheTopAndFromAboveElsewhere) {
  play(plainLevel({"123123"}));
  const double d = grid().tileDiameter();
  const double pi = std::numbers::pi;
  const struct {
    double gridY;
    int col, row, size;
    double x, y, rotation;
  } cases[] = {
      // Top edge above y 100, left half: from the right, at the tile's middle.
      {60, 0, 0, 1, 0 + d + 10, 60 + d / 2, -pi / 2},
      // Top edge above y 100, right half: from the left.
      {60, 5, 0, 1, 5 * d - 10, 60 + d / 2, pi / 2},
      // A size-3 tile (2 x 2 cells) lower down: from above, over its top centre.
      {200, 2, 1, 3, 2 * d + d, 200 + d - 10, pi},
  };
  auto& arrow = *ui->calloutArrow();
  for (const auto& c : cases) {
    // An x origin of 0 makes a cell's left edge simply its column times the diameter. The y origin
    // decides which side the arrow takes.
    board->geometry().setOrigin(0, c.gridY);
    auto tile = Tile::create(services());
    tile->initialize(c.col, c.row, 1, c.size, false, false, 1, true, 0);
    arrow.showAtTile(*tile);
    EXPECT_TRUE(arrow.visible());
    EXPECT_NEAR(arrow.x(), c.x, 1e-3) << c.col << "," << c.row;
    EXPECT_NEAR(arrow.y(), c.y, 1e-3) << c.col << "," << c.row;
    EXPECT_NEAR(arrow.rotation(), c.rotation, 1e-5);
    // The bounce goes 50 px back along the arrow's body, away from the tile.
    advance(0.5);
    // For rotation pi the sine is 0 and the cosine -1, so the arrow moves 50 px up; for -pi / 2 it
    // moves 50 px to the right.
    EXPECT_NEAR(arrow.x(), c.x - std::sin(c.rotation) * 50, 1e-2);
    EXPECT_NEAR(arrow.y(), c.y + std::cos(c.rotation) * 50, 1e-2);
    // The test made this tile itself and never gave it to the board, so it also has to destroy it.
    tile->destroy();
  }
}

// Destroys the HUD while the wobble, hint, banner and opening chart are all still running, which
// is when a forgotten tween or listener would do harm.
TEST_F(GameUITest, DestroyStopsEverythingAndFreesTheHud) {
  play(plainLevel({"123123"}, "<GoalCriteria><doClearGlass/></GoalCriteria>"), 3);
  ui->setMovesText(2);
  ui->showReleaseToUndo();
  ui->showLevelWonBanner();
  trigger(ui->mergeChart()->chartButton());
  // Weak pointers watch the objects without keeping them alive. They expire only if no tween,
  // listener or callback still holds a reference.
  std::weak_ptr<GameUI> weak = ui;
  auto placard = std::weak_ptr<GoalCriterionTextField>(ui->goalCriterionTexts().at(0));
  ui->destroy();
  // Drops the fixture's own reference, which would otherwise keep the HUD alive after destroy().
  ui.reset();
  advance(3);
  dataManager->setNumMovesMade(3);  // no listener is left behind
  dataManager->setScore(10);
  EXPECT_TRUE(weak.expired());
  EXPECT_TRUE(placard.expired());
  EXPECT_EQ(hudLayer->numChildren(), 0);
}

}  // namespace
}  // namespace pelloria::test
