#pragma once

#include <optional>
#include <vector>

#include "engine/model/BoardClock.h"
#include "engine/model/BoardMatcher.h"
#include "engine/model/BoardModel.h"
#include "engine/model/GridCell.h"
#include "engine/model/TileDrag.h"

namespace pelloria {

class GridGeometry;

// The finger on the board and the tile it holds, on the model alone: where the finger counts as
// being, which one-cell step the held tile wants next, and a wait of TIME_BETWEEN_STEPS on the
// board clock between the steps of one run towards the finger. Each step goes to TileDrag. A
// tutorial may force one tile, and a path of steps that tile must follow.
//
// Touch coordinates are in design units; the finger counts a cell as crossed past its half, and
// after a refused step it must travel one cell more before the next try that way.
class DragFollower {
 public:
  static constexpr double TIME_BETWEEN_STEPS = 0.1;
  static constexpr double UNDO_AREA_MARGIN = 30;

  // A step tried in one turn: one cell across or down, and whether it is the drag's first.
  struct Step {
    int dx = 0;
    int dy = 0;
    bool isFirst = false;
  };
  struct Turn {
    std::optional<Step> step;  // the step to try now, if any
    bool goesOn = true;        // false: the run stops here, with no wait and no next turn
  };
  // Where a tutorial wants the forced tile to merge, read when asked: the top-left cell and the
  // size of the tile to make, and the second Mama lesson's own rule (two steps to column 0,
  // row 1 or 3).
  struct ForcedGoal {
    std::optional<GridCell> futureTileLoc;
    std::optional<GridCell> futureTileGridSize;
    bool isSecondMamaLesson = false;
  };
  // What letting go decided. A drag released in the undo area, or a forced tile let go short of
  // its goal, is cancelled: every tile is back on its cell of the press. A move is made when
  // some tile then stands elsewhere than at the press; its release counts it and starts the
  // cascade with the held tile's pair first. A move may also complete the forced drag.
  struct Released {
    bool isCancelled = false;
    bool isMove = false;
    bool isForcedInPlace = false;
  };

  DragFollower(BoardModel& model, const GridGeometry& grid, BoardClock& clock)
      : _model(model), _grid(grid), _clock(clock) {}

  // Nothing held, nothing forced, no turn waiting.
  void reset();

  // The finger comes down: it counts as being here, on the cell below it, and every tile's cell
  // is kept for a cancel.
  void press(double x, double y);
  // The movable tile on the pressed cell, if the cell is playable; NO_TILE else.
  int tileUnderFinger() const;
  // Starts holding the tile, with a fresh count of steps; false, holding nothing, when a
  // tutorial forces another tile.
  bool hold(int id);
  // The finger lets go at (x, y), sane design units, while it holds a tile: cancels or keeps the
  // drag on the model and tells which. The tile stays held until release().
  Released letGo(double x, double y, const ForcedGoal& goal);
  // Nothing held and no turn waiting; the count of steps stays until clearMoves().
  void release();
  void clearMoves() { _moves = 0; }
  int held() const { return _held; }
  int movesMade() const { return _moves; }
  double lastX() const { return _lastX; }
  double lastY() const { return _lastY; }
  bool isInUndoArea(double x, double y) const;
  // The held tile and its cell before the last step tried, which a check pairs first; none
  // while nothing is held.
  std::optional<BoardMatcher::Held> heldForMatching() const;

  // The finger travelled to (x, y): true when the held tile should start a run towards it now
  // (the finger crossed half a cell, the step lies on the grid and towards the finger, and no
  // run is going).
  bool travel(double x, double y);
  // A new run towards the finger; take its turns until one does not go on.
  void beginRun();
  Turn turn();
  // Tries the turn's step on the model; the result is what the board plays.
  TileDrag::Result take(const Step& step);
  // After the turn's step: the next turn waits TIME_BETWEEN_STEPS on the clock while the finger
  // is still away on an axis the tile may move along; else the run ends.
  void endTurn();
  bool isRunning() const { return _isRunning; }
  // The direction of the last step tried.
  int triedX() const { return _triedX; }
  int triedY() const { return _triedY; }

  // The tutorial's forced tile and its path (steps in cells), if it has one.
  void force(int id, std::optional<std::vector<GridCell>> path);
  void unforce();
  int forced() const { return _forced; }
  const std::optional<std::vector<GridCell>>& forcedPath() const { return _path; }
  bool isForcedPathWalked() const { return _path && _moves == static_cast<int>(_path->size()); }
  // Whether the forced tile, as it stands, would merge where the tutorial wants it: along a
  // path when every step of it is made; else when the goal's cells hold at most match-size
  // tiles, all equal to the forced tile (and always without a forced tile or a goal).
  bool isForcedTileGoingToMatch(const ForcedGoal& goal) const;
  // Whether releasing now completes the forced drag.
  bool isForcedDragComplete(const ForcedGoal& goal) const;

 private:
  struct PressedCell {
    int id;
    int col;
    int row;
  };

  bool isStepWanted(int dx, int dy) const;
  // Every tile still on the board back on its cell of the press.
  void restorePressedCells();
  bool isAwayFromPressedCells() const;
  const TileValue* forcedValue() const;

  BoardModel& _model;
  const GridGeometry& _grid;
  BoardClock& _clock;

  int _held = BoardModel::NO_TILE;
  double _lastX = 0;  // where the finger is
  double _lastY = 0;
  double _anchorX = 0;  // where it counts as being: moved a cell at a time
  double _anchorY = 0;
  int _fingerCol = 0;  // the cell under the anchor
  int _fingerRow = 0;
  int _grabX = 0;  // the held cell of the tile, from its top-left one
  int _grabY = 0;
  int _moves = 0;  // steps made this drag
  std::vector<PressedCell> _atPress;  // every tile's cell at the press, in the model's order
  GridCell _heldBeforeStep;           // the held tile's cell before the last step tried

  bool _isRunning = false;
  int _wantX = 0;  // the turn's wish, for endTurn
  int _wantY = 0;
  int _triedX = 0;
  int _triedY = 0;
  bool _didJustMoveX = false;  // the axis of the last step made goes first
  bool _mayMoveX = false;
  bool _mayMoveY = false;
  int _failsInARow = 0;

  int _forced = BoardModel::NO_TILE;
  TileValue _forcedAtStart;  // stands in for a forced tile that has left the board
  std::optional<std::vector<GridCell>> _path;
};

}  // namespace pelloria
