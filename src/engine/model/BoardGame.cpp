/*
 * Drives one board from the laying of its level to the end of each cascade: touch and clock calls
 * change the model through the rules, and the listener is told what came of them. A press, travel
 * and release go through the drag follower. A release that counts as a move starts a real check,
 * and `tick` carries on with the clears and checks that fall due until a check queues nothing.
 * Both a cascade and an undo finish in `endSequence`, where the lesson gets its turn. A listener
 * may call `stop()` inside its call, which is why `_isStopped` is tested again between tellings.
 */
#include "engine/model/BoardGame.h"

#include <utility>

#include "engine/model/BoardGameListener.h"
#include "engine/model/BoardGameQuestions.h"
#include "engine/model/GridGeometry.h"
#include "engine/model/LevelBuilder.h"

namespace pelloria {

// The grid, listener and questions are kept by reference and must outlive the game; the draw is
// moved in.
BoardGame::BoardGame(GridGeometry& grid, RuleDraws::Draw draw, BoardGameListener& listener,
                     BoardGameQuestions& questions)
    : _grid(grid), _draws(grid, std::move(draw)), _listener(listener), _questions(questions), _rules(grid) {}

// ---------------------------------------------------------------------------------------------
// The level's start

void BoardGame::build(const LevelPlan& plan) {
  // Raised before anything is laid: it marks the events told meanwhile as part of the build, and
  // makes `check` clear its matches at once instead of putting them on the clock.
  _isBuilding = true;
  LevelBuilder builder(_rules.model(), _grid, _draws);
  builder.layCells(plan);
  _listener.cellsLaid();
  builder.layTiles(plan, {.placed =
                              [this](const TileAddedEvent& laid) {
                                if (!_isStopped) tellAdded(laid);
                              },
                          .leftOut =
                              [this](int size) {
                                if (!_isStopped) _listener.leftOut(size);
                              }});
  if (!_isStopped) check(true);
  _isBuilding = false;
}

void BoardGame::ready() {
  _rules.recount();
  _rules.finger().reset();
  _rules.clock().stop();
  offerUndo(false);
}

void BoardGame::forget() {
  _rules.finger().reset();
  _rules.cascade().forget();
  _rules.clock().stop();
}

int BoardGame::movesMade() const { return _questions.movesMade(); }

int BoardGame::mamaMatchesMade() const { return _questions.mamaMatchesMade(); }

void BoardGame::tellAdded(TileAddedEvent added) {
  added.whileBuilding = _isBuilding;
  _listener.added(added);
}

void BoardGame::offerUndo(bool isAvailable) {
  _isUndoAvailable = isAvailable;
  _listener.undoEnabled(isAvailable);
}

void BoardGame::countMoves(int delta) {
  // Stored before the listener hears of it, so a listener that reads the count back gets the new
  // one.
  _questions.setMovesMade(movesMade() + delta);
  _listener.countsChanged();
}

void BoardGame::countMamaMatch() {
  _questions.setMamaMatchesMade(mamaMatchesMade() + 1);
  _listener.countsChanged();
}

// ---------------------------------------------------------------------------------------------
// Touch

void BoardGame::press(double x, double y) {
  DragFollower& finger = _rules.finger();
  if (isHolding()) release(finger.lastX(), finger.lastY());  // the lift of that drag was lost
  if (_isStopped) return;
  finger.press(x, y);
  _listener.pressed();
  // The finger is recorded and the press told even while a cascade runs, but a tile can be held
  // only when the clock is idle.
  if (_isStopped || !_rules.clock().isIdle()) return;
  const int id = finger.tileUnderFinger();
  if (id == BoardModel::NO_TILE || !finger.hold(id)) return;
  _listener.held(id);
}

void BoardGame::move(double x, double y) {
  if (!isHolding() || _isStopped) return;
  DragFollower& finger = _rules.finger();
  x = GridGeometry::saneCoordinate(x);
  y = GridGeometry::saneCoordinate(y);
  _listener.fingerOverUndoArea(finger.isInUndoArea(x, y));
  if (_isStopped || !finger.travel(x, y)) return;
  finger.beginRun();
  turnTowardsFinger();
}

// One turn of the held tile's run towards the finger; the next waits on the clock.
void BoardGame::turnTowardsFinger() {
  DragFollower& finger = _rules.finger();
  // A turn takes at most one step. `endTurn` is reached only when the run goes on, and `tick`
  // comes back here once the wait for the next step is over.
  const DragFollower::Turn turn = finger.turn();
  if (turn.step) tryStep(*turn.step);
  if (_isStopped || !turn.goesOn) return;
  finger.endTurn();
}

void BoardGame::tryStep(const DragFollower::Step& step) {
  // The board must be recorded before `take` moves a tile, and once per drag, so that an undo
  // returns to where the drag began. The undo on offer is withdrawn first; only a release that
  // counts as a move offers one again.
  if (step.isFirst) {
    offerUndo(false);
    if (_isStopped) return;
    _rules.recordForUndo();
  }
  // Emptied before the step is taken, so a listener called from `madeStep` does not read the
  // reason of an earlier refusal.
  _lastRefusal.clear();
  const TileDrag::Result result = _rules.finger().take(step);
  if (result.isMade()) {
    madeStep(result);
    return;
  }
  _lastRefusal = result.refusal;
  _listener.refused(result);
}

void BoardGame::madeStep(const TileDrag::Result& step) {
  const DragFollower& finger = _rules.finger();
  _listener.stepped(step);
  if (_isStopped) return;
  // The bars of the step before go first, since `previewPairs` only tells the pairs of the board
  // as it now stands.
  _listener.highlightsHidden();
  if (_isStopped) return;
  previewPairs();
  if (_isStopped) return;
  if (finger.forced() != BoardModel::NO_TILE) {
    _listener.forcedStepped(finger.isForcedTileGoingToMatch(forcedGoal()));
    if (_isStopped) return;
  }
  // Stays empty without a forced path. With a path of 3 cells it can be true while `movesMade()`
  // is 0 to 2 and is false from 3 on.
  std::optional<bool> isPathShown;
  if (const auto& path = finger.forcedPath()) {
    const auto sweetMove = _questions.sweetMove();
    isPathShown = finger.movesMade() < static_cast<int>(path->size()) && sweetMove &&
                  sweetMove->isPathShownWhileDragging;
  }
  _listener.stepFinished(isPathShown);
}

void BoardGame::release(double x, double y) {
  if (_isStopped) return;
  x = GridGeometry::saneCoordinate(x);
  y = GridGeometry::saneCoordinate(y);
  if (isHolding()) letGo(x, y);
  if (_isStopped) return;
  _rules.finger().clearMoves();
  _listener.fingerLifted();
}

void BoardGame::letGo(double x, double y) {
  DragFollower& finger = _rules.finger();
  const DragFollower::Released released = finger.letGo(x, y, forcedGoal());
  _listener.released(released);
  if (_isStopped) return;
  if (released.isMove) {
    if (released.isForcedInPlace) {
      _listener.forcedReleasedInPlace();
      if (_isStopped) return;
      finger.unforce();
    }
    countMoves(1);
    if (_isStopped) return;
    offerUndo(true);
    if (_isStopped) return;
    // Begins the count behind `mergesThisMove`, so it has to come before the check whose merges
    // belong to this move.
    _rules.cascade().startMove();
    check(true);  // while the tile is still held: the pair that just traded goes first
    if (_isStopped) return;
  }
  _listener.highlightsHidden();
  if (_isStopped) return;
  // Read before `release`, after which the finger no longer knows the tile the listener must be
  // told about.
  const int held = finger.held();
  finger.release();
  _listener.dragReleased(held);
}

// ---------------------------------------------------------------------------------------------
// The cascade

bool BoardGame::check(bool isReal) {
  if (_isStopped) return false;
  if (!isReal) {
    previewPairs();
    return false;
  }
  BoardCascade& cascade = _rules.cascade();
  for (auto& merge : cascade.check(_rules.finger().heldForMatching())) {
    merge.whileBuilding = _isBuilding;
    _listener.merged(merge);
    if (_isStopped) return false;
    if (!merge.isMamaMatch) continue;
    // Counted before `mamaMatched` is told, so a listener reading the count there finds this match
    // included.
    countMamaMatch();
    if (_isStopped) return false;
    // Lowers the flag itself, not just what the listener shows: `endSequence` offers the undo
    // again from the flag, so a move with a Mama match cannot be taken back.
    offerUndo(false);
    if (_isStopped) return false;
    _listener.mamaMatched(merge);
    if (_isStopped) return false;
  }
  if (cascade.tilesToClear().empty()) {
    endSequence();
    return false;
  }
  // Only the listener is told. `_isUndoAvailable` keeps its value through the cascade, and
  // `endSequence` tells it again when the board has settled.
  _listener.undoEnabled(false);
  if (_isStopped) return false;
  if (!_isBuilding) cascade.schedule();
  _listener.matchesQueued({.ids = cascade.tilesToClear(),
                           .clearsIn = _rules.clock().timeUntilClearMatchedTiles(),
                           .mergesThisMove = cascade.mergesThisMove(),
                           .whileBuilding = _isBuilding});
  if (_isStopped) return false;
  // While building, each wave of matches is one deeper call. With two waves the order is clear,
  // clear, the end of the sequence from the third check, and then `matchesFound` twice as the two
  // outer calls return.
  if (_isBuilding) {
    clearMatched();
    check(true);
    if (_isStopped) return false;
  }
  _rules.recount();
  _listener.matchesFound();
  return true;
}

void BoardGame::previewPairs() {
  for (const auto& pair : BoardMatcher(_rules.model(), _grid).findPairs(_rules.finger().heldForMatching())) {
    _listener.pairShown(pair);
    if (_isStopped) return;
  }
}

void BoardGame::tick(double seconds) {
  if (_isStopped) return;
  BoardClock& clock = _rules.clock();
  switch (clock.tick(seconds)) {
    case BoardClock::Due::Clear: clearMatched(); break;
    case BoardClock::Due::Check: check(true); break;
    case BoardClock::Due::Nothing: break;
  }
  // The cascade's part above may have stopped the game through a listener, so the flag is tested
  // before the held tile moves on.
  if (!_isStopped && clock.tickDragStep(seconds)) turnTowardsFinger();
}

// The matched tiles deal their hits (none while the level is built) and leave, the made tiles
// come, then the lesson's refill and the random one fill what is empty.
void BoardGame::clearMatched() {
  std::vector<ClearEvent> events;
  // The clear is finished in the model before its first event is told, so a listener hearing of an
  // early hit already finds the later tiles gone.
  _rules.cascade().clear(!_isBuilding, events);
  for (auto& event : events) {
    if (const auto* hit = std::get_if<DamageEvent>(&event)) {
      _listener.hit(*hit);
    } else if (auto* cleared = std::get_if<TileClearedEvent>(&event)) {
      cleared->whileBuilding = _isBuilding;
      _listener.cleared(*cleared);
    } else {
      tellAdded(std::move(std::get<TileAddedEvent>(event)));
    }
    if (_isStopped) return;
  }
  lessonFill();
  if (_isStopped) return;
  fillInRandomColors();
}

void BoardGame::fill(const BoardRefill::ColorAt& colorAt) {
  // The callback has no way to break off the fill, so after a stop it merely goes quiet.
  _rules.cascade().fill(_questions.isPostGame(), colorAt, [this](const TileAddedEvent& added) {
    if (!_isStopped) tellAdded(added);
  });
}

void BoardGame::fillInRandomColors() { fill([this](int, int) { return _draws.color(); }); }

void BoardGame::endSequence() {
  // Recounted before the lesson's turn, which decides from these stats what to add.
  _rules.recount();
  _listener.sequenceEnding();
  if (_isStopped) return;
  lessonAtSequenceEnd();
  if (_isStopped) return;
  _listener.undoEnabled(_isUndoAvailable);
  if (_isStopped) return;
  _listener.sequenceEnded();
}

// ---------------------------------------------------------------------------------------------
// Undo

void BoardGame::undo() {
  // One move can be taken back, once: the flag drops here and rises again only when another move
  // is released.
  if (_isStopped || !_isUndoAvailable || isHolding() || !_rules.clock().isIdle()) return;
  offerUndo(false);
  if (_isStopped) return;
  countMoves(-1);
  if (_isStopped) return;
  // Told while the tiles of the move still stand, so the listener can act on them before `undo`
  // replaces them with tiles under new ids.
  _listener.undoing();
  if (_isStopped) return;
  _rules.undo();
  _listener.undone();
  if (_isStopped) return;
  // Ends like a cascade without checking for matches; the lesson's turn can therefore come again
  // on the restored board.
  endSequence();
}

// ---------------------------------------------------------------------------------------------
// The lessons

LessonRules::Lesson BoardGame::lesson() const { return _questions.lesson(); }

LessonRules::Progress BoardGame::progress() const {
  return {_questions.tutorialSection(), movesMade(), mamaMatchesMade(), _questions.score()};
}

DragFollower::ForcedGoal BoardGame::forcedGoal() const {
  DragFollower::ForcedGoal goal;
  goal.isSecondMamaLesson = lesson() == LessonRules::Lesson::MamaMatch && mamaMatchesMade() == 2;
  if (const auto sweetMove = _questions.sweetMove()) {
    goal.futureTileLoc = sweetMove->futureTileLoc;
    goal.futureTileGridSize = sweetMove->futureTileGridSize;
  }
  return goal;
}

BoardGame::Forcing BoardGame::forceSweetMove() {
  if (lesson() == LessonRules::Lesson::None) return Forcing::Nothing;
  const auto sweetMove = _questions.sweetMove();
  if (!sweetMove) return Forcing::Nothing;
  // Any tile lying over the cell is taken. An empty cell gets its own answer, apart from a lesson
  // without a drag, and forces nothing.
  const int id = _rules.model().tileAt(sweetMove->tile.col, sweetMove->tile.row);
  if (id == BoardModel::NO_TILE) return Forcing::NoTileAtCell;
  _rules.finger().force(id, sweetMove->path);
  return Forcing::Forced;
}

void BoardGame::tap(int section, int step) {
  if (_isStopped) return;
  const LessonRules rules = lessons();
  switch (rules.onTap(section, step)) {
    case LessonRules::Tap::Nothing: return;
    case LessonRules::Tap::ValueTiles:
      placeDrawn(LessonRules::NUM_VALUE_TILES, "the tutorial's tiles",
                 [&](int k) { return rules.valueTile(k, [this] { return _draws.next(); }); });
      // Needs no stop test before it, as `check` returns at once in a stopped game. The two
      // yellows below are placed without a check.
      check(true);
      return;
    case LessonRules::Tap::TwoYellows:
      for (const auto& placed : rules.twoYellows()) {
        place(placed, true, true);
        if (_isStopped) return;
      }
      return;
  }
}

void BoardGame::place(const LessonRules::Placement& placed, bool isReplacing, bool growsIn) {
  BoardModel& model = _rules.model();
  const auto [col, row] = placed.cell;
  if (isReplacing) {
    // Only the tile over the top-left cell is removed and told here. Others under a larger tile
    // leave through `put`, which lists them in `added.replaced`.
    if (const int covering = model.tileAt(col, row); covering != BoardModel::NO_TILE) {
      model.remove(covering);
      _listener.removed(covering);
      if (_isStopped) return;
    }
  }
  // The delay grows with the beat: a tile on beat 3 waits three times `DELAY_PER_TILE`, one on
  // beat 0 not at all.
  TileAddedEvent added{.source = growsIn ? TileAddedEvent::Source::Appearing : TileAddedEvent::Source::Placed,
                       .col = col,
                       .row = row,
                       .value = TileValue::make(TileValue::Kind::Regular, placed.color, placed.size, placed.isVertical,
                                                placed.generation, true, 0, _grid),
                       .delay = placed.beat * BoardRefill::DELAY_PER_TILE};
  added.id = model.put(col, row, added.value, added.replaced);
  // A refused tile is still told, with the id that means no tile, and its value keeps the id it
  // had.
  if (added.id != BoardModel::NO_TILE) added.value.id = added.id;
  tellAdded(std::move(added));
}

template <class Next>
void BoardGame::placeDrawn(int wanted, const char* what, Next next) {
  for (int k = 0; k < wanted; ++k) {
    const auto placed = next(k);
    if (!placed) {
      // `k` tiles are already down at this point and stay: if the third of 4 finds no place, the
      // listener hears 2 of 4.
      _listener.lessonFellShort(what, k, wanted);
      return;
    }
    place(*placed, true, true);
    if (_isStopped) return;
  }
}

void BoardGame::lessonFill() {
  if (lesson() == LessonRules::Lesson::None) return;
  const LessonRules rules = lessons();
  // Read once, so that all cells of this fill are coloured from the same counts, whatever a
  // listener changes between two tiles.
  const auto now = progress();
  if (!rules.refillsInLessonColors(now)) return;
  fill([&rules, &now](int col, int row) { return rules.colorAfterMamaMatch({col, row}, now); });
}

void BoardGame::lessonAtSequenceEnd() {
  if (lesson() == LessonRules::Lesson::None) return;
  const LessonRules rules = lessons();
  switch (rules.atSequenceEnd(_rules.stats(), progress())) {
    case LessonRules::SequenceEnd::AddSmallTiles:
      // The number wanted is settled before the first tile goes down, so the tiles added here do
      // not alter it.
      placeDrawn(rules.smallTilesWanted(_rules.stats(), progress()), "size-1 tiles away from coloured tiles",
                 [&](int k) { return rules.smallTile(k, [this] { return _draws.next(); }); });
      break;
    case LessonRules::SequenceEnd::Gridlock:
      for (const auto& placed : rules.gridlock()) {
        place(placed, true, false);
        if (_isStopped) return;
      }
      // The scripted tiles stand first; the random colours only take the cells they left empty.
      fillInRandomColors();
      break;
    case LessonRules::SequenceEnd::OpenCells: openCells(); break;
    case LessonRules::SequenceEnd::Nothing: break;
  }
}

void BoardGame::openCells() {
  const auto opening = lessons().opening();
  if (!opening) {
    _listener.openingRefused();
    return;
  }
  // Must come before the tiles, because a tile that would lie off the playable cells is refused.
  for (const auto& cell : opening->cells) _rules.model().setPlayable(cell.col, cell.row, true);
  for (const auto& placed : opening->tiles) {
    place(placed, false, false);
    if (_isStopped) return;
  }
  fillInRandomColors();
  if (_isStopped) return;
  // After the new tiles, so whatever faces the cells sees what they now hold.
  _listener.cellsOpened();
  if (_isStopped) return;
  // Set last, so the fill above still runs under the former number of colours.
  _grid.setTotalTileColors(opening->totalTileColors);
}

}  // namespace pelloria
