#pragma once

#include <optional>
#include <vector>

#include "engine/model/BoardEvents.h"
#include "engine/model/DragFollower.h"
#include "engine/model/TileDrag.h"

namespace pelloria {

// What a board's game tells as it happens, in the order it happens; a view plays each call from
// what the call carries (what happens as the level is laid says so) and a tool may ignore any.
// Any call may end the game: the view then calls `BoardGame::stop()` inside it, and the game
// does and tells nothing more.
class BoardGameListener {
 public:
  virtual ~BoardGameListener() = default;

  // The level's cells and their glass are laid; its tiles follow one by one.
  virtual void cellsLaid() {}
  // A tile came onto the board (id 0: refused, off the playable cells); the tiles it lay over
  // have left.
  virtual void added(const TileAddedEvent&) {}
  // A drawn place never fitted a tile the level asks for.
  virtual void leftOut(int /*size*/) {}
  // A lesson took the tile off its cell to place another there.
  virtual void removed(int /*id*/) {}
  // A lesson found no cell for its tile number `placed` of `wanted`; `what` names them.
  virtual void lessonFellShort(const char* /*what*/, int /*placed*/, int /*wanted*/) {}
  // The second lesson's board lacks the cells it opens; it keeps its shape.
  virtual void openingRefused() {}
  // Cells became playable, with their tiles and refills on them.
  virtual void cellsOpened() {}

  // A finger came down; a tile under it may be held next.
  virtual void pressed() {}
  virtual void held(int /*id*/) {}
  // The held tile's finger is over the area where a release cancels the drag, or not.
  virtual void fingerOverUndoArea(bool /*isOver*/) {}
  // A step of the held tile was made: its tiles moved, in the order they moved.
  virtual void stepped(const TileDrag::Result&) {}
  // A step was refused: the step tried, and the moves made before the refusal, which are taken
  // back.
  virtual void refused(const TileDrag::Result&) {}
  // The bars of the pairs shown go.
  virtual void highlightsHidden() {}
  // A preview while a tile is held found this pair.
  virtual void pairShown(const PairShownEvent&) {}
  // The forced tile took a step; whether it would now land where the lesson wants.
  virtual void forcedStepped(bool /*willLandInPlace*/) {}
  // A made step is over; with a forced path, whether the rest of it is shown.
  virtual void stepFinished(std::optional<bool> /*isForcedPathShown*/) {}
  // The finger let go of the held tile: a cancel (every tile back on its cell of the press), a
  // move, or neither.
  virtual void released(const DragFollower::Released&) {}
  // The move completed the forced drag; the tile is no longer forced.
  virtual void forcedReleasedInPlace() {}
  // Nothing is held any more; `id` was.
  virtual void dragReleased(int /*id*/) {}
  // The finger lifted, whether or not it held a tile.
  virtual void fingerLifted() {}

  // A real check found this merge (a Mama match's tile is told again below); its tiles wait to
  // clear.
  virtual void merged(const MergeEvent&) {}
  virtual void mamaMatched(const MergeEvent&) {}
  virtual void matchesQueued(const MatchesQueuedEvent&) {}
  // A real check found matches; the board was recounted.
  virtual void matchesFound() {}
  // A clear's hit, then the tile that dealt it left.
  virtual void hit(const DamageEvent&) {}
  virtual void cleared(const TileClearedEvent&) {}
  // A check found nothing: the board was recounted, and the lesson's turn and the rest follow.
  virtual void sequenceEnding() {}
  virtual void sequenceEnded() {}

  // The move count or the Mama matches made changed.
  virtual void countsChanged() {}
  // The undo takes a press now, or not.
  virtual void undoEnabled(bool /*isEnabled*/) {}
  // The last move is being taken back; the tiles are not restored yet.
  virtual void undoing() {}
  // The board of before the move is in the model again, every tile under a new id.
  virtual void undone() {}
};

}  // namespace pelloria
