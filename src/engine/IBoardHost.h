#pragma once

#include <memory>

#include "events/LevelAndBoardParams.h"

namespace pelloria::platform {
class DisplayObjectContainer;
}

namespace pelloria {

class Board;
class FUESweetMove;
class Tile;

// What a board tells the screen that hosts it, and the little it asks. The board names no
// part of that screen: the host decides who hears each call (the HUD, the tutorial layer, the
// cell backs, the level's judge). Each call may end the board; the board stops at once when
// it does.
class IBoardHost {
 public:
  virtual ~IBoardHost() = default;

  // Asks.
  virtual bool isPostGameCascade() const = 0;  // the level is won and its last cascade runs
  virtual LevelAndBoardParams levelAndBoardParams() const = 0;
  virtual int tutorialSection() const = 0;  // 0 without a tutorial
  virtual std::shared_ptr<const FUESweetMove> sweetMove() const = 0;  // the scripted drag, or null
  // Where a tile stands over the tutorial layer, at the grid origin; null keeps it in place.
  virtual std::shared_ptr<platform::DisplayObjectContainer> tilesOverTutorialLayer() const = 0;

  // The level shows an undo button, or not.
  virtual void onUndoShown(bool isShown) = 0;
  // The undo button takes a press now, or not.
  virtual void onUndoEnabled(bool isEnabled) = 0;
  virtual void onDragStarted() = 0;
  // The held tile's finger entered or left the area where a release undoes the drag.
  virtual void onDragOverUndoArea(bool isOver) = 0;
  virtual void onHighlightsHidden() = 0;
  // The cell at `col`, `row` would take `tile` lying as `isVertical` says.
  virtual void onCellHighlighted(int col, int row, const std::shared_ptr<Tile>& tile, bool isVertical) = 0;
  // The tutorial's forced tile took a step; whether it would now land where the tutorial wants.
  virtual void onForcedTileStepped(bool willLandInPlace) = 0;
  // The forced tile's path to follow is drawn again, or taken away.
  virtual void onForcedPathShown(bool isShown) = 0;
  virtual void onForcedDragReleasedInPlace() = 0;
  virtual void onDragReleased() = 0;
  // The finger lifted, whether or not it held a tile.
  virtual void onInputUp() = 0;
  // A real check queued matches and recounted the board.
  virtual void onMatchesFound() = 0;
  virtual void onMamaMatch() = 0;
  // At the end of every merging sequence, after an undo, and once while the level is built.
  virtual void onMergingSequenceFinish() = 0;
  // The last move was taken back; the tiles are not restored yet.
  virtual void onUndo() = 0;
  // Cells became playable; the board already holds their tiles.
  virtual void onCellsOpened(const Board& board) = 0;
};

}  // namespace pelloria
