/*
 * Lets the driver play a BoardGame by forwarding each call and keeping no copy of its state, so
 * every read shows the game as it stands. The game is held by reference and must outlive this
 * object.
 */
#include "GameOnModel.h"

#include "engine/model/BoardGame.h"

namespace pelloria {

const BoardModel& GameOnModel::model() const { return _game.rules().model(); }
const BoardStats& GameOnModel::stats() const { return _game.rules().stats(); }
int GameOnModel::movesMade() const { return _game.movesMade(); }
int GameOnModel::mamaMatchesMade() const { return _game.mamaMatchesMade(); }
std::string_view GameOnModel::lastRefusal() const { return _game.lastRefusal(); }
bool GameOnModel::isUndoAvailable() const { return _game.isUndoAvailable(); }
bool GameOnModel::isIdle() const { return _game.rules().clock().isIdle(); }

void GameOnModel::press(double x, double y) { _game.press(x, y); }
void GameOnModel::move(double x, double y) { _game.move(x, y); }
void GameOnModel::release(double x, double y) { _game.release(x, y); }
void GameOnModel::undo() { _game.undo(); }
// A 0.1 s wait followed by a 0.03 s tick moves the game on by 0.13 s.
void GameOnModel::wait(double seconds) { _game.tick(seconds); }
void GameOnModel::tick(double seconds) { _game.tick(seconds); }

}  // namespace pelloria
