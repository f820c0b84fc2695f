/*
 * Turns the finger's travel into one-cell steps of the held tile. A press notes the finger's cell
 * and where the tiles lie, which hold needs for its grab offset and a cancelled release for
 * putting them back. Travel moves an anchor by whole cells and says whether a run should start;
 * from beginRun on, a run repeats turn, take and endTurn, and the clock times the next turn. A
 * forced tile narrows what can be held, and its path, if it has one, which steps may be made.
 */
#include "engine/model/DragFollower.h"

#include <algorithm>
#include <cmath>

#include "engine/model/GridGeometry.h"

namespace pelloria {
namespace {

int sign(double value) { return value > 0 ? 1 : value < 0 ? -1 : 0; }

}  // namespace

void DragFollower::reset() {
  release();
  unforce();
  clearMoves();
}

void DragFollower::press(double x, double y) {
  _lastX = _anchorX = GridGeometry::saneCoordinate(x);
  _lastY = _anchorY = GridGeometry::saneCoordinate(y);
  _fingerCol = _grid.colAt(_anchorX);
  _fingerRow = _grid.rowAt(_anchorY);
  _atPress.clear();
  for (const auto& tile : _model.tiles()) _atPress.push_back({tile.value.id, tile.col, tile.row});
}

int DragFollower::tileUnderFinger() const {
  if (!_model.isPlayable(_fingerCol, _fingerRow)) return BoardModel::NO_TILE;
  const int id = _model.tileAt(_fingerCol, _fingerRow);
  const BoardModel::PlacedTile* tile = _model.tile(id);
  return tile && tile->value.isMovable ? id : BoardModel::NO_TILE;
}

bool DragFollower::hold(int id) {
  clearMoves();
  if (_forced != BoardModel::NO_TILE && id != _forced) return false;
  const BoardModel::PlacedTile* tile = _model.tile(id);
  if (!tile) return false;
  _held = id;
  _clock.cancelDragStep();  // a turn of an earlier drag never steps this one
  // The tile aims its grabbed cell, not its corner, at the finger: a tile at column 3 taken by
  // column 4 has a grab of 1, and with the finger at column 6 it heads for column 5.
  _grabX = _fingerCol - tile->col;
  _grabY = _fingerRow - tile->row;
  _heldBeforeStep = {tile->col, tile->row};
  return true;
}

DragFollower::Released DragFollower::letGo(double x, double y, const ForcedGoal& goal) {
  Released released;
  released.isCancelled = isInUndoArea(x, y) || (_forced != BoardModel::NO_TILE && !isForcedTileGoingToMatch(goal));
  // Must come before the move test: with the tiles back in their pressed cells, a cancelled drag
  // reports neither a move nor a forced tile in place.
  if (released.isCancelled) restorePressedCells();
  released.isMove = isAwayFromPressedCells();
  released.isForcedInPlace = released.isMove && isForcedDragComplete(goal);
  return released;
}

// A tile added since the press keeps its cell; one gone since stays gone.
void DragFollower::restorePressedCells() {
  for (const PressedCell& pressed : _atPress)
    if (_model.tile(pressed.id)) _model.place(pressed.id, pressed.col, pressed.row);
  // Placing leaves the cells untouched, so they are named afresh from the tiles' positions.
  _model.coverAll();
}

bool DragFollower::isAwayFromPressedCells() const {
  return std::any_of(_atPress.begin(), _atPress.end(), [this](const PressedCell& pressed) {
    const BoardModel::PlacedTile* tile = _model.tile(pressed.id);
    return tile && (tile->col != pressed.col || tile->row != pressed.row);
  });
}

void DragFollower::release() {
  _held = BoardModel::NO_TILE;
  _isRunning = false;
  _clock.cancelDragStep();
}

bool DragFollower::isInUndoArea(double x, double y) const {
  return y < _grid.gridY() - UNDO_AREA_MARGIN || y > _grid.gridY() + _grid.gridHeight() + UNDO_AREA_MARGIN ||
         x < _grid.gridX() - UNDO_AREA_MARGIN || x > _grid.gridX() + _grid.gridWidth() + UNDO_AREA_MARGIN;
}

std::optional<BoardMatcher::Held> DragFollower::heldForMatching() const {
  if (_held == BoardModel::NO_TILE) return std::nullopt;
  return BoardMatcher::Held{_held, _heldBeforeStep.col, _heldBeforeStep.row};
}

bool DragFollower::travel(double x, double y) {
  _lastX = GridGeometry::saneCoordinate(x);
  _lastY = GridGeometry::saneCoordinate(y);
  const double cell = _grid.tileDiameter();
  // Half a cell of travel is enough, and one call moves the anchor one cell at most. With 40-wide
  // cells and the anchor at 0, a finger at 25 gives 25 / 20, cut to 1, and the anchor goes to 40;
  // the next offset, -15, cuts to 0, so a small tremble does not step back.
  const int dx = sign(std::trunc((_lastX - _anchorX) / (cell / 2)));
  const int dy = sign(std::trunc((_lastY - _anchorY) / (cell / 2)));
  if (dx == 0 && dy == 0) return false;
  _anchorX += dx * cell;
  _anchorY += dy * cell;
  _fingerCol = _grid.colAt(_anchorX);
  _fingerRow = _grid.rowAt(_anchorY);
  // The finger's cell is already updated, so a run under way heads for it at its next turn and
  // needs no second start.
  return isStepWanted(dx, dy) && !_isRunning;
}

// The step keeps the tile on the grid and brings its held cell towards the finger's; a
// diagonal asks along the columns only.
bool DragFollower::isStepWanted(int dx, int dy) const {
  const BoardModel::PlacedTile* tile = _model.tile(_held);
  if (!tile) return false;
  for (int x = 0; x < tile->value.gridWidth; ++x)
    for (int y = 0; y < tile->value.gridHeight; ++y)
      if (!_model.cell(tile->col + x + dx, tile->row + y + dy)) return false;
  if (dx != 0) {
    const int grabbedCol = tile->col + _grabX;
    return dx > 0 ? grabbedCol < _fingerCol : grabbedCol > _fingerCol;
  }
  const int grabbedRow = tile->row + _grabY;
  return dy > 0 ? grabbedRow < _fingerRow : grabbedRow > _fingerRow;
}

void DragFollower::beginRun() {
  // Columns go first when a new run wants both axes, and the cleared tries let it head back the
  // way the last run came.
  _didJustMoveX = true;
  _mayMoveX = true;
  _mayMoveY = true;
  _triedX = 0;
  _triedY = 0;
  _failsInARow = 0;
}

DragFollower::Turn DragFollower::turn() {
  const BoardModel::PlacedTile* tile = _model.tile(_held);
  if (!tile) {
    _isRunning = false;
    return {std::nullopt, false};
  }
  _isRunning = true;
  // With the finger at column 5, the tile at 2 and a grab of 1, the difference is 2 and the wish
  // is 1: one cell per turn, whatever the distance.
  int wantX = sign(_fingerCol - tile->col - _grabX);
  int wantY = sign(_fingerRow - tile->row - _grabY);
  if (_forced != BoardModel::NO_TILE && _path) {
    _mayMoveX = true;
    _mayMoveY = true;
    const int steps = static_cast<int>(_path->size());
    if (_moves > steps) return {std::nullopt, false};
    if (_moves < steps) {
      const GridCell& next = (*_path)[_moves];
      // Path entries are directions, not cells. If the next is (1, 0) and the finger wants (1, 1),
      // the row wish is dropped below; if neither axis agrees, the run ends here.
      if (wantX != sign(next.col) && wantY != sign(next.row)) {
        _isRunning = false;
        return {std::nullopt, false};
      }
      if (wantX != sign(next.col)) wantX = 0;
      if (wantY != sign(next.row)) wantY = 0;
    }
  }
  // One run never turns back on an axis.
  if (wantX != 0 && wantX == -_triedX) wantX = 0;
  if (wantY != 0 && wantY == -_triedY) wantY = 0;
  _wantX = wantX;
  _wantY = wantY;
  const bool canX = _mayMoveX && wantX != 0;
  const bool canY = _mayMoveY && wantY != 0;
  Turn turn;
  // The axis of the last step made goes first.
  if (canX && (_didJustMoveX || !canY)) turn.step = Step{wantX, 0};
  else if (canY) turn.step = Step{0, wantY};
  if (!turn.step || isForcedPathWalked()) return {std::nullopt, true};
  // Holds the latest try only, whether or not it succeeds: a step along the rows sets _triedX to
  // 0, which frees the columns both ways again.
  _triedX = turn.step->dx;
  _triedY = turn.step->dy;
  turn.step->isFirst = _moves == 0;
  return turn;
}

TileDrag::Result DragFollower::take(const Step& step) {
  // Noted before the step moves the tile, since matching pairs the held tile with whatever then
  // stands in the cell it left.
  if (const BoardModel::PlacedTile* tile = _model.tile(_held)) _heldBeforeStep = {tile->col, tile->row};
  TileDrag::Result result = TileDrag(_model).step(_held, step.dx, step.dy);
  if (result.isMade()) {
    ++_moves;
    _didJustMoveX = step.dx != 0;
    _mayMoveX = true;
    _mayMoveY = true;
    _failsInARow = 0;
    return result;
  }
  // The finger must travel one more cell before the next try that way.
  _anchorX += step.dx * _grid.tileDiameter();
  _anchorY += step.dy * _grid.tileDiameter();
  // A first failure shuts only the axis tried, so the next turn can slide along the other; a
  // second in a row shuts both and ends the run. A step made opens both again.
  if (++_failsInARow == 1) {
    _mayMoveX = step.dx == 0;
    _mayMoveY = step.dy == 0;
  } else {
    _mayMoveX = false;
    _mayMoveY = false;
  }
  return result;
}

void DragFollower::endTurn() {
  // The wishes are those of the last turn, so a step that brings the tile home still asks for one
  // more turn, which then finds nothing to do.
  if ((_mayMoveX && _wantX != 0) || (_mayMoveY && _wantY != 0)) _clock.dragStepIn(TIME_BETWEEN_STEPS);
  else _isRunning = false;
}

void DragFollower::force(int id, std::optional<std::vector<GridCell>> path) {
  const BoardModel::PlacedTile* tile = _model.tile(id);
  if (!tile) return;
  _forced = id;
  // A copy, so forcedValue still has a colour and size to compare after the tile has left the
  // board.
  _forcedAtStart = tile->value;
  _path = std::move(path);
}

void DragFollower::unforce() {
  _forced = BoardModel::NO_TILE;
  _path.reset();
}

const TileValue* DragFollower::forcedValue() const {
  const BoardModel::PlacedTile* tile = _model.tile(_forced);
  return tile ? &tile->value : &_forcedAtStart;
}

bool DragFollower::isForcedTileGoingToMatch(const ForcedGoal& goal) const {
  if (goal.isSecondMamaLesson) {
    // This lesson ignores path and goal: it takes exactly two moves that end in column 0, at row 1
    // or 3.
    const BoardModel::PlacedTile* tile = _model.tile(_held != BoardModel::NO_TILE ? _held : _forced);
    return _moves == 2 && tile && tile->col == 0 && (tile->row == 1 || tile->row == 3);
  }
  if (_path) return isForcedPathWalked();
  // With nothing forced or no full goal there is nothing to miss, so the release is not cancelled.
  if (_forced == BoardModel::NO_TILE || !goal.futureTileLoc || !goal.futureTileGridSize) return true;
  // An empty cell or one off the grid can never become the wanted tile.
  const TileValue& forced = *forcedValue();
  const auto [left, top] = *goal.futureTileLoc;
  const auto [width, height] = *goal.futureTileGridSize;
  std::vector<int> collected;
  for (int col = left; col < left + width; ++col) {
    for (int row = top; row < top + height; ++row) {
      const int id = _model.tileAt(col, row);
      if (id == BoardModel::NO_TILE) return false;
      if (std::find(collected.begin(), collected.end(), id) != collected.end()) continue;
      // The wanted footprint may hold at most match-size different tiles: with a match size of 3,
      // a fourth one fails. A tile over several of the cells was skipped above and counts once.
      if (static_cast<int>(collected.size()) == _grid.matchSize()) return false;
      collected.push_back(id);
      const TileValue& value = _model.tile(id)->value;
      if (id != _forced && (value.color != forced.color || value.size != forced.size ||
                            value.isVertical != forced.isVertical))
        return false;
    }
  }
  return true;
}

bool DragFollower::isForcedDragComplete(const ForcedGoal& goal) const {
  if (_path) return _moves >= static_cast<int>(_path->size());
  // The cells are not looked at again: letGo asks only after a move that was not cancelled, so a
  // forced tile has already passed isForcedTileGoingToMatch.
  return _forced != BoardModel::NO_TILE && goal.futureTileLoc && goal.futureTileGridSize;
}

}  // namespace pelloria
