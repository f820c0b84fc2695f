#pragma once

#include <memory>

#include "engine/IBoardHost.h"

namespace pelloria {

class IGamePanel;

// The play screen's side of its board: hands each thing the board tells to the screen's HUD,
// tutorial layer, cell backs and judge, in that order, and answers the board's asks from them.
// The play screen owns it and gives it to its board; it holds the screen weakly and is silent
// once the screen is gone.
class BoardRelay : public IBoardHost {
 public:
  explicit BoardRelay(std::weak_ptr<IGamePanel> screen) : _screen(std::move(screen)) {}

  bool isPostGameCascade() const override;
  LevelAndBoardParams levelAndBoardParams() const override;
  int tutorialSection() const override;
  std::shared_ptr<const FUESweetMove> sweetMove() const override;
  std::shared_ptr<platform::DisplayObjectContainer> tilesOverTutorialLayer() const override;

  void onUndoShown(bool isShown) override;
  void onUndoEnabled(bool isEnabled) override;
  void onDragStarted() override;
  void onDragOverUndoArea(bool isOver) override;
  void onHighlightsHidden() override;
  void onCellHighlighted(int col, int row, const std::shared_ptr<Tile>& tile, bool isVertical) override;
  void onForcedTileStepped(bool willLandInPlace) override;
  void onForcedPathShown(bool isShown) override;
  void onForcedDragReleasedInPlace() override;
  void onDragReleased() override;
  void onInputUp() override;
  void onMatchesFound() override;
  void onMamaMatch() override;
  void onMergingSequenceFinish() override;
  void onUndo() override;
  void onCellsOpened(const Board& board) override;

 private:
  std::weak_ptr<IGamePanel> _screen;
};

}  // namespace pelloria
