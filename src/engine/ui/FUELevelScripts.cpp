/*
 * Builds a table of rows for each tutorial level, which FUETableScript runs. On a trigger, the
 * first row whose section, step and condition all fit acts and the search stops, so rows that
 * overlap depend on their order. Conditions mostly read the counts of moves and Mama matches,
 * while actions drive the narrator, arrow and board and may set the section or step that later
 * rows wait for. The lambdas capture nothing and receive the overlay on each call, so the progress
 * of a level lives outside the tables.
 */
#include "engine/ui/FUELevelScripts.h"

#include <numbers>
#include <vector>

#include "constants/ScreenProperties.h"
#include "core/ui/QorTextField.h"
#include "data/DataManager.h"
#include "engine/Board.h"
#include "engine/IFUEUI.h"
#include "engine/IGamePanel.h"
#include "engine/data/FUESweetMoves.h"
#include "engine/model/BoardStats.h"
#include "engine/model/GridGeometry.h"
#include "engine/objects/Tile.h"
#include "engine/ui/CalloutArrow.h"
#include "engine/ui/FUEMiniMamaUI.h"
#include "engine/ui/FUENarratorLines.h"
#include "engine/ui/FUETableScript.h"
#include "engine/ui/FUEUI.h"
#include "engine/ui/GameUI.h"
#include "platform/display/Button.h"
#include "platform/display/Image.h"
#include "ui/Narrator.h"

namespace pelloria {
namespace {

using L = FUENarratorLines;
using Row = FUETableScript::Row;
using T = FUETableScript::Trigger;
constexpr int ANY = FUETableScript::ANY;
constexpr double X = FUEUI::CENTER_SCREEN_X;
constexpr double DESIGN_WIDTH = ScreenProperties::ORIGINAL_DIMENSIONS.x;
constexpr double DESIGN_HEIGHT = ScreenProperties::ORIGINAL_DIMENSIONS.y;
constexpr bool NO_SCRIM = false;

int moves(const FUEUI& f) { return f.dataManager()->numMovesMade(); }
int mamas(const FUEUI& f) { return f.dataManager()->mamaMatchesMade(); }
// The size is used directly as an index, so it must be one the statistics hold. Without a game
// panel the count is 0, which a condition can't tell from a board with no such tile.
int tilesOfSize(const FUEUI& f, int size) {
  const auto panel = f.gamePanel();
  return panel ? panel->boardStats().numTilesOfSize()[size] : 0;
}
int size1Tiles(const FUEUI& f) { return tilesOfSize(f, 1); }
int size2Tiles(const FUEUI& f) { return tilesOfSize(f, 2); }
double gridY(const FUEUI& f) { return f.grid().gridY(); }
// Steps rise in two ways: the overlay raises the step on a tap before the tap's row runs, and rows
// call this for progress made by merging.
void nextStep(FUEUI& f) { f.setCurrentFUEStep(f.currentFUEStep() + 1); }

// The HUD of the play screen, when it is the game's own.
std::shared_ptr<GameUI> hud(const FUEUI& f) {
  const auto panel = f.gamePanel();
  // The cast gives null for a UI of another type, and the layer helpers below then do nothing.
  return panel ? std::dynamic_pointer_cast<GameUI>(panel->gameUI()) : nullptr;
}
void hideScoreLayer(const FUEUI& f) {
  if (const auto ui = hud(f); ui && ui->scoreLayer()) ui->scoreLayer()->setVisible(false);
}
// The moves counter above the scrim, and back into the HUD.
void liftMovesLayer(const FUEUI& f) {
  // A HUD that was found came from the panel, so the panel isn't checked again here.
  if (const auto ui = hud(f)) ui->addMovesLayerToSprite(f.gamePanel()->uiOverFUEUILayer());
}
void returnMovesLayer(const FUEUI& f) {
  if (const auto ui = hud(f)) ui->addMovesLayerToSprite(ui->hudLayer());
}
std::shared_ptr<platform::Button> undoButton(const FUEUI& f) {
  const auto panel = f.gamePanel();
  const auto ui = panel ? panel->gameUI() : nullptr;
  return ui ? ui->undoButton() : nullptr;
}
bool isInState(const FUEUI& f, const char* state) {
  const auto panel = f.gamePanel();
  return panel && panel->gameState() == state;
}
void pointAtForcedTile(const FUEUI& f) {
  if (const auto tile = f.board()->fueTileForcedToDrag()) f.calloutArrow()->showAtTile(*tile);
}
void setFutureTileBorderVisible(const FUEUI& f, bool isVisible) {
  if (const auto& border = f.futureTileBorder()) border->setVisible(isVisible);
}

}  // namespace

std::unique_ptr<FUEScript> FUELevelScripts::create(int fueLevelID) {
  switch (fueLevelID) {
    case IFUEUI::LEVEL_LEVEL_1: return level1();
    case IFUEUI::LEVEL_LEVEL_2: return level2();
    case IFUEUI::LEVEL_MOVES_CALLOUT: return movesCallout();
    case IFUEUI::LEVEL_INTRO_TO_UNDO_BUTTON: return introToUndoButton();
    case IFUEUI::LEVEL_INTRO_TO_MAMA_MATCH: return introToMamaMatch();
    case IFUEUI::LEVEL_MINI_MAMA_ADVICE: return miniMamaAdvice();
    default: return nullptr;
  }
}

// Dragging and merging: buddies make a sister, sisters a Mini Mama; then four more with the counter.
std::unique_ptr<FUEScript> FUELevelScripts::level1() {
  const auto opener = [](FUEUI& f) {
    f.showPose(170, 470, Narrator::NEUTRAL);
    f.showSpeech(270, 270, L::L1_GREETING, 0.6);
  };
  // From step 0, the first tap makes step 1, the sister 2 and the first Mini Mama 3. The next tap
  // opens section 1, and the one after it brings the counter. Merging rows of section 0 ask for a
  // minimum step, so a step raised further by extra taps still fits them.
  return std::make_unique<FUETableScript>(opener, std::vector<Row>{
      {0, 1, T::TAP_THROUGH, {},
       [](FUEUI& f) {
         f.hidePose();
         f.showSpeech(X, FUEUI::ABOVE_THE_GRID_Y, L::L1_DRAG_BUDDIES, 0, NO_SCRIM);
       }},
      {0, ANY, T::TAP_THROUGH, [](FUEUI& f) { return mamas(f) > 0; },
       [](FUEUI& f) {
         f.hidePose();
         f.showSpeech(X, FUEUI::ABOVE_THE_GRID_Y, L::L1_FOUR_MINI_MAMAS);
         f.setCurrentFUESection(1);
         // Back to 0 so that the next tap makes step 1, the step at which section 1 shows its
         // counter.
         f.setCurrentFUEStep(0);
       }},
      {1, 1, T::TAP_THROUGH, {},
       [](FUEUI& f) {
         f.hideGameScrim();
         f.hideSpeechText();
         f.addMiniMamaUI();
       }},
      // The four rules of section 0, in order.
      {0, ANY, T::MERGING_END,
       [](FUEUI& f) { return f.currentFUEStep() >= 1 && mamas(f) == 0 && size2Tiles(f) == 0 && moves(f) >= 1; },
       [](FUEUI& f) { f.showSpeech(X, FUEUI::ABOVE_THE_GRID_Y, L::L1_ONE_MOVE_HINT, 0, NO_SCRIM); }},
      {0, ANY, T::MERGING_END,
       [](FUEUI& f) { return f.currentFUEStep() >= 1 && size1Tiles(f) == 0 && size2Tiles(f) == 1; },
       [](FUEUI& f) {
         // Raises the step to at least 2, which the row for the first Mini Mama requires.
         nextStep(f);
         f.showSpeech(X, 0, L::L1_MERGE_SISTERS, 0, NO_SCRIM);  // keeps the bubble's y
         f.hidePose();
       }},
      {0, ANY, T::MERGING_END, [](FUEUI& f) { return f.currentFUEStep() >= 2 && mamas(f) == 1; },
       [](FUEUI& f) {
         nextStep(f);
         f.showSpeech(X, FUEUI::ABOVE_THE_GRID_Y, L::L1_PRAISE_RULE);
         f.showPose(190, 340, Narrator::HAPPY);
       }},
      {0, ANY, T::MERGING_END, [](FUEUI& f) { return f.currentFUEStep() >= 3 && mamas(f) >= 4; }, nextStep},
      {1, 1, T::MERGING_END, [](FUEUI& f) { return mamas(f) >= 5; },
       [](FUEUI& f) {
         // Five matches are the first one from section 0 plus the four asked for in section 1. The
         // counter may not have been added, hence the null check.
         if (const auto& counter = f.miniMamaUI()) counter->hide();
         f.hidePose();
         f.showSpeech(X, FUEUI::ABOVE_THE_GRID_Y, L::L1_COMPLIMENT);
         f.showPose(240, 340, Narrator::BASHFUL);
       }},
  });
}

// The three Shuffles; the level ends at the tap after the third.
std::unique_ptr<FUEScript> FUELevelScripts::level2() {
  const auto opener = [](FUEUI& f) {
    f.showSpeech(X, FUEUI::ABOVE_THE_GRID_Y, L::L2_KNOW_SWEET_MOVES, 0.6);
    f.showPose(130, 0.4 * DESIGN_HEIGHT, Narrator::PONDEROUS);
    f.showAnswerButtons(0.7);
    hideScoreLayer(f);
  };
  // The steps of a run: an answer sets 1, a tap makes 2 and starts the first move, the header
  // touch sets 3 and the next tap makes 4. Moves 1 and 2 are both made at step 4. The tap on the
  // line after move 2 makes 5, the step at which the row for move 3 waits.
  return std::make_unique<FUETableScript>(opener, std::vector<Row>{
      // Both answers are the same answer.
      {0, ANY, T::ANSWER, {},
       [](FUEUI& f) {
         // Set outright rather than raised, so the next tap makes step 2 whatever the step was
         // before the answer.
         f.setCurrentFUEStep(1);
         f.showSpeech(X, FUEUI::ABOVE_THE_GRID_Y, L::L2_APPROVE);
         f.showPose(240, 360, Narrator::CELEBRATION, 1.3);
       }},
      // Taps: step 2 first, then two moves made, then step 4.
      {0, 2, T::TAP_THROUGH, {},
       [](FUEUI& f) {
         f.hideNarrator();
         f.beginSweetMove(FUESweetMoves::THE_SHUFFLE());
       }},
      {0, ANY, T::TAP_THROUGH, [](FUEUI& f) { return moves(f) == 2; },
       [](FUEUI& f) {
         // This tap arrives at step 5 with two moves made, so it needs the move count and not the
         // row for step 4.
         f.hidePose();
         f.showSpeech(280, 140, L::L2_ONE_MOVE, 0, NO_SCRIM);
       }},
      {0, 4, T::TAP_THROUGH, {},
       [](FUEUI& f) {
         f.hideNarrator();
         pointAtForcedTile(f);
         setFutureTileBorderVisible(f, true);
         f.board()->FUE_removeAllTileCalloutBorders();
       }},
      {0, 2, T::HEADER_TOUCH, {},
       [](FUEUI& f) {
         // The touch-down hook runs after any tap-through of the same touch, so the 3 set here
         // holds until the next tap makes it 4.
         f.setCurrentFUEStep(3);
         f.board()->FUE_calloutSweetMoveTiles(true, true);
         f.showSpeech(220, gridY(f) - 110, L::L2_PINK_IN_ONE_DRAG);
         // Hidden while the narrator explains the move; the tap row of step 4 shows it again.
         setFutureTileBorderVisible(f, false);
       }},
      // The board put an early release back.
      {0, 4, T::RELEASE, [](FUEUI& f) { return moves(f) == 0; },
       [](FUEUI& f) {
         f.showSpeech(330, gridY(f) - 110, L::L2_RELEASE_HINT, 0, NO_SCRIM);
         pointAtForcedTile(f);
       }},
      {0, 4, T::MERGING_END, [](FUEUI& f) { return moves(f) == 1; },
       [](FUEUI& f) {
         f.showSpeech(X, 150, L::L2_NOW_YELLOW, 0, NO_SCRIM);
         f.beginSweetMove(FUESweetMoves::THE_SHUFFLE2());
         // The header row of this table needs step 2 and the level is now at 4, so the tiles are
         // called out here instead of on a header touch.
         f.board()->FUE_calloutSweetMoveTiles(false, false);
       }},
      {0, 4, T::MERGING_END, [](FUEUI& f) { return moves(f) == 2; },
       [](FUEUI& f) {
         f.beginSweetMove(FUESweetMoves::THE_SHUFFLE3());
         f.board()->FUE_calloutSweetMoveTiles(false, true);
         f.showSpeech(X, 90, L::L2_LAST_PINK);
         f.showPose(90, gridY(f), Narrator::LOOKING_DOWN, 0.9);
       }},
      {0, 5, T::MERGING_END, [](FUEUI& f) { return moves(f) == 3; },
       [](FUEUI& f) {
         // The next tap makes step 6 with three moves made, which fits no tap row here.
         f.hideSpeechText();
         f.showPose(240, 331, Narrator::PLEASED, 1.2);
         f.showGameScrim(0.84);
       }},
  });
}

// At 8 moves the counter is pointed at, bright above the scrim, until the next tap.
std::unique_ptr<FUEScript> FUELevelScripts::movesCallout() {
  return std::make_unique<FUETableScript>(nullptr, std::vector<Row>{
      {ANY, ANY, T::MERGING_END,
       [](FUEUI& f) { return moves(f) == 8 && !isInState(f, IGamePanel::STATE_POST_GAME_CASCADE); },
       [](FUEUI& f) {
         f.showSpeech(0.67 * DESIGN_WIDTH, gridY(f) - 70, L::L3_MOVES_COUNTER);
         f.calloutArrow()->showAt(105, 200, 0);
         // Must be paired with returnMovesLayer in the tap row below, or the counter would stay
         // outside the HUD's own layer.
         liftMovesLayer(f);
       }},
      {ANY, ANY, T::TAP_THROUGH, {},
       [](FUEUI& f) {
         // This row has no condition, so it runs on every tap of the level, including taps made
         // when no callout is up.
         f.hideNarrator();
         f.calloutArrow()->hide();
         returnMovesLayer(f);
       }},
  });
}

// The undo button is pointed at, re-placed at every merging end that leaves it enabled, until
// the first undo.
std::unique_ptr<FUEScript> FUELevelScripts::introToUndoButton() {
  return std::make_unique<FUETableScript>(nullptr, std::vector<Row>{
      {ANY, ANY, T::MERGING_END,
       [](FUEUI& f) {
         const auto undo = undoButton(f);
         return undo && undo->enabled() && f.numTimesUndoUsed() == 0;
       },
       [](FUEUI& f) {
         const auto undo = undoButton(f);
         // The row's condition has just found the button, so it is dereferenced without another
         // check. A change to that condition has to keep the null test.
         auto& u = *undo;
         auto& label = *f.instructionsLabel();
         label.setText("UNDO button");
         label.setX(u.x() - 60);  // the label's pivot is its centre
         // For a button at (400, 700) with a height of 60, the label goes to (340, 660) and the
         // arrow to (380, 730).
         label.setY(u.y() - u.height() / 2 - 10);
         f.calloutArrow()->showAt(u.x() - 20, u.y() + u.height() / 2, std::numbers::pi / 2);
       }},
      {ANY, ANY, T::UNDO, {},
       [](FUEUI& f) {
         // The undo count is raised before this hook, so the row above no longer fits and the
         // pointer doesn't come back at the next merging end.
         f.calloutArrow()->hide();
         f.instructionsLabel()->setText("");
       }},
  });
}

// Mama matches of two 2x2 tiles through six sweet moves; the level ends at the tap after the fourth.
std::unique_ptr<FUEScript> FUELevelScripts::introToMamaMatch() {
  const auto opener = [](FUEUI& f) {
    f.showSpeech(X, 170, L::L5_HARDER, 0.6);
    f.showPose(240, 391, Narrator::FIREMAN);
    hideScoreLayer(f);
  };
  // Taps make steps 1 and 2, and the first 2x2 move starts at step 2. Moves 1 and 2 then lead to
  // the first Mama match. The tap after it makes step 3 for the Kerfuffle's header, and the next
  // makes 4 for the drag. Match 2 starts the second Kerfuffle without a tap. After match 3 a tap
  // makes step 5 for the Big Bully, which leads to match 4.
  return std::make_unique<FUETableScript>(opener, std::vector<Row>{
      {0, 1, T::TAP_THROUGH, {},
       [](FUEUI& f) {
         f.showSpeech(X, 140, L::L5_BIGGER_MAMA);
         f.showPose(240, 401, Narrator::FIREMAN, 1.3);
       }},
      {0, 2, T::TAP_THROUGH, {},
       [](FUEUI& f) {
         f.beginSweetMove(FUESweetMoves::FIRST_2x2());
         f.hidePose();
         f.showSpeech(X, 140, L::L5_FIRST_2X2, 0, NO_SCRIM);
       }},
      {0, 3, T::TAP_THROUGH, {},
       [](FUEUI& f) {
         f.beginSweetMove(FUESweetMoves::THE_KERFUFFLE());
         f.hideNarrator();
         // The header row for one Mama match takes this veil down again.
         f.showBoardVeil(0);
       }},
      {0, 4, T::TAP_THROUGH, {},
       [](FUEUI& f) {
         f.showSpeech(X, 140, L::L5_DO_KERFUFFLE, 0, NO_SCRIM);
         f.hidePose();
         f.fadeOutFutureTileBorder();
         // The header row removed the path while the narrator explained the move, so it is drawn
         // again for the player to follow.
         f.redrawForcedTileDragPath();
       }},
      {0, 5, T::TAP_THROUGH, {},
       [](FUEUI& f) {
         f.beginSweetMove(FUESweetMoves::THE_BIG_BULLY());
         f.hideNarrator();
       }},
      // The six rules of a merging end, in order.
      {0, ANY, T::MERGING_END, [](FUEUI& f) { return moves(f) == 1; },
       [](FUEUI& f) {
         // The rows for moves 1 and 2 stand before those that count Mama matches, so at these two
         // counts they win even if a match has been made.
         f.showSpeech(X, 140, L::L5_ANOTHER_2X2, 0, NO_SCRIM);
         f.beginSweetMove(FUESweetMoves::SECOND_2x2());
       }},
      {0, ANY, T::MERGING_END, [](FUEUI& f) { return moves(f) == 2; },
       [](FUEUI& f) {
         f.showSpeech(X, 140, L::L5_MATCH_THEM, 0, NO_SCRIM);
         f.beginSweetMove(FUESweetMoves::FIRST_MAMA_MATCH());
       }},
      {0, ANY, T::MERGING_END, [](FUEUI& f) { return mamas(f) == 1; },
       [](FUEUI& f) {
         f.showSpeech(X, FUEUI::ABOVE_THE_GRID_Y, L::L5_DELIGHT);
         f.showPose(240, 331, Narrator::CELEBRATION, 1.2);
         f.showGameScrim(FUEUI::GAME_SCRIM_ALPHA);
       }},
      {0, ANY, T::MERGING_END, [](FUEUI& f) { return mamas(f) == 2; },
       [](FUEUI& f) {
         f.beginSweetMove(FUESweetMoves::THE_KERFUFFLE2());
         // No header row fits two Mama matches, so the tiles are called out as soon as the move
         // begins.
         f.board()->FUE_calloutSweetMoveTiles(false, false);
         f.showSpeech(X, 140, L::L5_KERFUFFLE_AGAIN, 0, NO_SCRIM);
       }},
      {0, ANY, T::MERGING_END, [](FUEUI& f) { return mamas(f) == 3; },
       [](FUEUI& f) {
         f.showSpeech(X, FUEUI::ABOVE_THE_GRID_Y, L::L5_BIG_PUSHES_SMALL);
         f.showPose(240, 361, Narrator::FACT, 1.3);
       }},
      {0, ANY, T::MERGING_END, [](FUEUI& f) { return mamas(f) == 4; },
       [](FUEUI& f) {
         f.showSpeech(X, 140, L::L5_COMPLIMENT);
         f.showPose(240, 361, Narrator::FACT, 1.3);
       }},
      // The two header steps: the Kerfuffle's, then the Big Bully's.
      {0, ANY, T::HEADER_TOUCH, [](FUEUI& f) { return mamas(f) == 1; },
       [](FUEUI& f) {
         const auto board = f.board();
         board->FUE_calloutSweetMoveTiles(false, true);
         // These are fixed grid positions, so they have to agree with the board on which this
         // sweet move is played.
         board->FUE_moveTileAtOverFUELayer(2, 1);
         board->FUE_moveTileAtOverFUELayer(2, 4);
         f.removeForcedTileDragPath();
         f.showSpeech(X, 100, L::L5_YELLOW_IN_ONE);
         f.showPose(390, gridY(f) + 16, Narrator::POINTING_DOWN, 0.7);
         f.hideBoardVeil();
       }},
      {0, ANY, T::HEADER_TOUCH, [](FUEUI& f) { return mamas(f) == 3; },
       [](FUEUI& f) { f.board()->FUE_calloutSweetMoveTiles(false, false); }},
  });
}

// One piece of advice for a stalled player, outside hat mode, gone at the next Mama match.
std::unique_ptr<FUEScript> FUELevelScripts::miniMamaAdvice() {
  constexpr int MIN_MOVES = 4;
  // Both limits must be passed, not just met: the advice needs at least 5 moves and more than 20
  // seconds without one.
  constexpr double IDLE_SECONDS = 20;
  return std::make_unique<FUETableScript>(nullptr, std::vector<Row>{
      {ANY, ANY, T::UPDATE,
       // Asked every tick: the overlay's own clock and flag rule it out first.
       [](FUEUI& f) {
         // A narrator already on screen is not interrupted. The flag stays unset in that case, so
         // the advice can still come on a later tick.
         return !f.didShowMiniMamaAdvice() && f.timeSinceMadeAMove() > IDLE_SECONDS && moves(f) > MIN_MOVES &&
                !f.dataManager()->isHardMode() && isInState(f, IGamePanel::STATE_PLAYING) &&
                !f.narrator()->visible();
       },
       [](FUEUI& f) {
         // Set along with the speech, so the row fits only once; otherwise an idle player would
         // get the advice again as soon as the narrator was hidden.
         f.setDidShowMiniMamaAdvice(true);
         f.showSpeech(X, 56, L::L6_ADVICE, 0, NO_SCRIM);
       }},
      {ANY, ANY, T::MAMA_MATCH, [](FUEUI& f) { return f.narrator()->visible(); },
       [](FUEUI& f) { f.hideNarrator(); }},
  });
}

}  // namespace pelloria
