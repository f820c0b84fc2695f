/*
 * Forwards the PlayedBoard interface to a real Board and its tween engine. Queries read the board,
 * its model or its data manager, and touches go to its input handlers. Time moves only through
 * wait() and tick(), which pass the same seconds to the board and the tweens so that the two
 * clocks stay in step.
 */
#include "BoardOnScreen.h"

#include "data/DataManager.h"
#include "engine/Board.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria {

const GridGeometry& BoardOnScreen::grid() const { return _board.geometry(); }
const BoardModel& BoardOnScreen::model() const { return _board.model(); }
const BoardStats& BoardOnScreen::stats() const { return _board.boardStats(); }
int BoardOnScreen::movesMade() const { return _board.services().dataManager->numMovesMade(); }
int BoardOnScreen::mamaMatchesMade() const { return _board.services().dataManager->mamaMatchesMade(); }
std::string_view BoardOnScreen::lastRefusal() const { return _board.lastMoveFailType(); }
bool BoardOnScreen::isUndoAvailable() const { return _board.isUndoAvailable(); }
bool BoardOnScreen::isIdle() const { return _board.isIdle(); }

void BoardOnScreen::press(double x, double y) { _board.onInputDown(x, y); }
void BoardOnScreen::move(double x, double y) { _board.onInputMove(x, y); }
void BoardOnScreen::release(double x, double y) { _board.onInputUp(x, y); }
void BoardOnScreen::undo() { _board.undoLastMove(); }

// Advances the board's clock without calling update(), which is what sets it apart from tick().
void BoardOnScreen::wait(double seconds) {
  _board.advanceClock(seconds);
  _tweens.advanceTime(seconds);
}

void BoardOnScreen::tick(double seconds) {
  _board.update(0, seconds);
  _tweens.advanceTime(seconds);
}

}  // namespace pelloria
