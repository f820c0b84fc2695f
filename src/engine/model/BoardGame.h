#pragma once

#include <string>

#include "engine/model/BoardRules.h"
#include "engine/model/DragFollower.h"
#include "engine/model/LessonRules.h"
#include "engine/model/LevelPlan.h"
#include "engine/model/RuleDraws.h"

namespace pelloria {

class BoardGameListener;
class BoardGameQuestions;
class GridGeometry;

// One board's whole game on its rules, in the order play gives it: the level is laid and its
// start cleared of matches; a press holds a tile, the finger's travel takes one-cell steps
// towards it (on the clock's wait between steps), a release that moved something counts a move
// and starts the cascade: a real check, the clear and the refills on the clock, a check again
// until one finds nothing, and the sequence's end with the lesson's turn. Undo takes the last
// move back while nothing is held or due.
//
// It tells its listener what happens as it happens and asks its questions what it must know at
// that moment. A listener's call may end the game: after `stop()` the game does nothing more,
// and a call in progress returns at once.
class BoardGame {
 public:
  enum class Forcing { Nothing, Forced, NoTileAtCell };

  // Every rule's draw comes from `draw`, in [0, 1).
  BoardGame(GridGeometry& grid, RuleDraws::Draw draw, BoardGameListener& listener, BoardGameQuestions& questions);
  BoardGame(const BoardGame&) = delete;
  BoardGame& operator=(const BoardGame&) = delete;

  // Lays the plan's cells, glass and tiles, then clears its matches at once, without damage,
  // until a check finds nothing.
  void build(const LevelPlan& plan);
  // The level is laid (or could not be): counted, nothing held or due, no undo.
  void ready();
  // Nothing held, forced, queued or due.
  void forget();
  void stop() { _isStopped = true; }
  bool isStopped() const { return _isStopped; }

  // Touch in design units. A press while a tile is held first releases that drag where the
  // finger last was.
  void press(double x, double y);
  void move(double x, double y);
  void release(double x, double y);
  // The clock: the cascade's countdowns, then the held tile's wait between steps.
  void tick(double seconds);
  // Not while a tile is held nor while a cascade runs.
  void undo();
  // A real check queues, merges and goes on with the cascade; a preview only shows the pairs.
  // True when a real check found a pair.
  bool check(bool isReal = true);

  // The lesson's scripted drag forces its tile (on the lessons that change the board).
  Forcing forceSweetMove();
  // A tap through the lesson's dialogue, with the section and step after the tap.
  void tap(int section, int step);

  BoardRules& rules() { return _rules; }
  const BoardRules& rules() const { return _rules; }
  const RuleDraws& draws() const { return _draws; }
  int movesMade() const;
  int mamaMatchesMade() const;
  bool isUndoAvailable() const { return _isUndoAvailable; }
  bool isBuilding() const { return _isBuilding; }
  bool isHolding() const { return _rules.finger().held() != BoardModel::NO_TILE; }
  // The reason of the last refused step, "" after a step that went through.
  const std::string& lastRefusal() const { return _lastRefusal; }

 private:
  void letGo(double x, double y);
  void turnTowardsFinger();
  void tryStep(const DragFollower::Step& step);
  void madeStep(const TileDrag::Result& step);
  void previewPairs();
  void clearMatched();
  void fill(const BoardRefill::ColorAt& colorAt);
  void fillInRandomColors();
  void endSequence();
  void tellAdded(TileAddedEvent added);
  void offerUndo(bool isAvailable);
  // Each count is written only when it changes: the running level tells its own listeners.
  void countMoves(int delta);
  void countMamaMatch();

  LessonRules::Lesson lesson() const;
  LessonRules lessons() const { return _rules.lessons(lesson()); }
  LessonRules::Progress progress() const;
  DragFollower::ForcedGoal forcedGoal() const;
  void lessonAtSequenceEnd();
  void lessonFill();
  // Places the tile on its cell, replacing what covers it when asked, growing in on its beat
  // when asked.
  void place(const LessonRules::Placement& placed, bool isReplacing, bool growsIn);
  // Up to `wanted` tiles, the k-th from next(k), each placed before the next is drawn.
  template <class Next>
  void placeDrawn(int wanted, const char* what, Next next);
  void openCells();

  GridGeometry& _grid;
  RuleDraws _draws;
  BoardGameListener& _listener;
  BoardGameQuestions& _questions;
  BoardRules _rules;
  std::string _lastRefusal;
  bool _isUndoAvailable = false;
  bool _isBuilding = false;
  bool _isStopped = false;
};

}  // namespace pelloria
