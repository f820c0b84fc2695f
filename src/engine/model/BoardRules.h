#pragma once

#include "engine/model/BoardCascade.h"
#include "engine/model/BoardClock.h"
#include "engine/model/BoardModel.h"
#include "engine/model/BoardStats.h"
#include "engine/model/DragFollower.h"
#include "engine/model/LessonRules.h"
#include "engine/model/UndoRecord.h"

namespace pelloria {

class GridGeometry;

// The board's rules together on one model and one clock, in the order they act on a move: the
// finger and its drag, the cascade after the release, the undo record of the board before the
// move's first step, the counts and the lessons. A `BoardGame` owns one and plays them in the
// order of play.
class BoardRules {
 public:
  explicit BoardRules(const GridGeometry& grid) : _grid(grid) {}
  BoardRules(const BoardRules&) = delete;
  BoardRules& operator=(const BoardRules&) = delete;

  BoardModel& model() { return _model; }
  const BoardModel& model() const { return _model; }
  BoardClock& clock() { return _clock; }
  const BoardClock& clock() const { return _clock; }
  DragFollower& finger() { return _finger; }
  const DragFollower& finger() const { return _finger; }
  BoardCascade& cascade() { return _cascade; }
  const BoardCascade& cascade() const { return _cascade; }
  LessonRules lessons(LessonRules::Lesson lesson) const { return {_model, lesson}; }

  // The counts as of the last recount.
  const BoardStats& stats() const { return _stats; }
  // A full recount from the cells' glass and the tiles.
  const BoardStats& recount();

  // Records the board as it stands and the refills' toxin share.
  void recordForUndo();
  // Builds the recorded board in the model again (every tile under a new id) with its share.
  void undo();
  const UndoRecord& undoRecord() const { return _undo; }
  void forgetUndo() { _undo.clear(); }

 private:
  const GridGeometry& _grid;
  BoardModel _model;
  BoardClock _clock;
  BoardCascade _cascade{_model, _grid, _clock};
  DragFollower _finger{_model, _grid, _clock};
  UndoRecord _undo;
  BoardStats _stats;
};

}  // namespace pelloria
