/*
 * Passes the board's news on to the screen's parts and fetches answers for it. Each call locks the
 * weak screen pointer afresh and takes the HUD, tutorial or cell backs from the screen at that
 * moment, so a part the screen has already let go is noticed at the next call. A null on the way
 * ends the call quietly; a question then gets a neutral answer: false, default parameters, section
 * 0 or no object. Nothing is remembered between calls, so they need no order here.
 */
#include "engine/BoardRelay.h"

#include "engine/IFUEUI.h"
#include "engine/IGamePanel.h"
#include "engine/IGameUI.h"
#include "engine/ui/GridSpaceBackHighlight.h"
#include "engine/ui/GridSpaceBacks.h"
#include "platform/display/Button.h"

namespace pelloria {

namespace {

// The lock on the screen ends with this function, but the returned pointer shares ownership of the
// HUD and keeps it alive while the caller uses it.
std::shared_ptr<IGameUI> hudOf(const std::weak_ptr<IGamePanel>& screen) {
  const auto panel = screen.lock();
  return panel ? panel->gameUI() : nullptr;
}

std::shared_ptr<IFUEUI> tutorialOf(const std::weak_ptr<IGamePanel>& screen) {
  const auto panel = screen.lock();
  return panel ? panel->fueUI() : nullptr;
}

std::shared_ptr<GridSpaceBacks> backsOf(const std::weak_ptr<IGamePanel>& screen) {
  const auto panel = screen.lock();
  return panel ? panel->gridSpaceBacks() : nullptr;
}

// Either the HUD or its button may be absent; both cases come back as null, so callers test one
// pointer.
std::shared_ptr<platform::Button> undoButtonOf(const std::weak_ptr<IGamePanel>& screen) {
  const auto hud = hudOf(screen);
  return hud ? hud->undoButton() : nullptr;
}

}  // namespace

bool BoardRelay::isPostGameCascade() const {
  const auto panel = _screen.lock();
  return panel && panel->gameState() == IGamePanel::STATE_POST_GAME_CASCADE;
}

// The false says that the level is not won: the board asks while play is still running.
LevelAndBoardParams BoardRelay::levelAndBoardParams() const {
  const auto panel = _screen.lock();
  return panel ? panel->getLevelAndBoardParams(false) : LevelAndBoardParams{};
}

int BoardRelay::tutorialSection() const {
  const auto tutorial = tutorialOf(_screen);
  return tutorial ? tutorial->currentFUESection() : 0;
}

std::shared_ptr<const FUESweetMove> BoardRelay::sweetMove() const {
  const auto tutorial = tutorialOf(_screen);
  return tutorial ? tutorial->currentSweetMove() : nullptr;
}

std::shared_ptr<platform::DisplayObjectContainer> BoardRelay::tilesOverTutorialLayer() const {
  const auto panel = _screen.lock();
  return panel ? panel->tilesOverFUEUILayer() : nullptr;
}

void BoardRelay::onUndoShown(bool isShown) {
  if (const auto button = undoButtonOf(_screen)) button->setVisible(isShown);
}

void BoardRelay::onUndoEnabled(bool isEnabled) {
  if (const auto button = undoButtonOf(_screen)) button->setEnabled(isEnabled);
}

void BoardRelay::onDragStarted() {
  if (const auto tutorial = tutorialOf(_screen)) tutorial->onSetTileDragging();
}

// Showing and hiding both go to the HUD alone; the tutorial is not told.
void BoardRelay::onDragOverUndoArea(bool isOver) {
  const auto hud = hudOf(_screen);
  if (!hud) return;
  if (isOver) hud->showReleaseToUndo();
  else hud->hideReleaseToUndo();
}

void BoardRelay::onHighlightsHidden() {
  if (const auto backs = backsOf(_screen)) backs->hideAllGridSpaceBackHighlights();
}

void BoardRelay::onCellHighlighted(int col, int row, const std::shared_ptr<Tile>& tile, bool isVertical) {
  const auto backs = backsOf(_screen);
  if (!backs) return;
  // Indexed by column, then row. The column is checked before its row list is read, so a cell
  // outside the lists, such as column -1, is dropped without touching them.
  const auto& highlights = backs->gridSpaceBackHighlights();
  if (col < 0 || col >= static_cast<int>(highlights.size()) || row < 0 ||
      row >= static_cast<int>(highlights[col].size()))
    return;
  if (const auto& highlight = highlights[col][row]) highlight->show(tile, isVertical);
}

void BoardRelay::onForcedTileStepped(bool willLandInPlace) {
  if (const auto tutorial = tutorialOf(_screen)) tutorial->onForcedTileMoved(willLandInPlace);
}

void BoardRelay::onForcedPathShown(bool isShown) {
  const auto tutorial = tutorialOf(_screen);
  if (!tutorial) return;
  if (isShown) tutorial->redrawForcedTileDragPath();
  else tutorial->removeForcedTileDragPath();
}

void BoardRelay::onForcedDragReleasedInPlace() {
  if (const auto tutorial = tutorialOf(_screen)) tutorial->onReleaseForcedTileDraggingInCorrectPlace();
}

void BoardRelay::onDragReleased() {
  if (const auto tutorial = tutorialOf(_screen)) tutorial->onReleaseTileDragging();
}

// The prompt is hidden on every lift, shown or not. The screen stays locked across both calls, and
// the tutorial is fetched only after the HUD has finished.
void BoardRelay::onInputUp() {
  const auto panel = _screen.lock();
  if (!panel) return;
  if (const auto hud = panel->gameUI()) hud->hideReleaseToUndo();
  if (const auto tutorial = panel->fueUI()) tutorial->onInputUp();
}

void BoardRelay::onMatchesFound() {
  const auto panel = _screen.lock();
  if (!panel) return;
  if (const auto hud = panel->gameUI()) hud->updateGoalCriteriaTexts();
  if (const auto tutorial = panel->fueUI()) tutorial->onGoalCriteriaUpdated();
}

void BoardRelay::onMamaMatch() {
  if (const auto tutorial = tutorialOf(_screen)) tutorial->onMamaMatch();
}

// The locked pointer keeps the screen alive until its verdict returns, even if that verdict leads
// to the screen being destroyed.
void BoardRelay::onMergingSequenceFinish() {
  if (const auto panel = _screen.lock()) panel->onMergingSequenceFinish();
}

void BoardRelay::onUndo() {
  const auto panel = _screen.lock();
  if (!panel) return;
  if (const auto hud = panel->gameUI()) hud->updateMovesText();
  if (const auto tutorial = panel->fueUI()) tutorial->onUndoLastMove();
}

void BoardRelay::onCellsOpened(const Board& board) {
  if (const auto backs = backsOf(_screen)) backs->redraw(board);
}

}  // namespace pelloria
