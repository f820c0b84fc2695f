#pragma once

#include <memory>

#include "engine/IFUEUI.h"
#include "platform/display/Sprite.h"

namespace pelloria {

class Board;
class IGamePanel;

// The play screen's tutorial overlay. It sits above the board and the HUD on every level;
// on a level without a tutorial it stays hidden, lets every touch through and does nothing.
// After each tap through a dialogue it dispatches GameEvent::FUE_NEXT_BUTTON_CLICKED on itself.
class FUEUI : public platform::Sprite, public IFUEUI {
 public:
  static std::shared_ptr<FUEUI> create() { return std::shared_ptr<FUEUI>(new FUEUI()); }

  // Once, after the screen made its layers and before the board builds the level.
  void initialize(const std::shared_ptr<IGamePanel>& gamePanel, const std::shared_ptr<Board>& board);
  // After the board has built the level.
  void onStartNewGame();
  // Every board tick while the overlay is visible, also while the game is paused.
  void update(double elapsedSeconds);
  // Every followed touch-down, after the board had its chance at it.
  void onInputDown(double x, double y);
  // False while a scrim, a sweet-move header or the answer buttons hold the board.
  bool isGameplayAllowed() const;
  // At the end of the screen's handling of each finished merging sequence.
  void onMergingSequenceFinish();
  void destroy();

  int currentFUESection() const override { return _currentFUESection; }
  std::shared_ptr<const FUESweetMove> currentSweetMove() const override { return nullptr; }
  void onSetTileDragging() override {}
  void onForcedTileMoved(bool) override {}
  void redrawForcedTileDragPath() override {}
  void removeForcedTileDragPath() override {}
  void onReleaseForcedTileDraggingInCorrectPlace() override {}
  void onReleaseTileDragging() override {}
  void onInputUp() override {}
  void onUndoLastMove() override {}
  void onMamaMatch() override {}
  void onGoalCriteriaUpdated() override {}

 protected:
  FUEUI();

 private:
  std::weak_ptr<IGamePanel> _gamePanel;
  std::weak_ptr<Board> _board;
  int _currentFUESection = 0;
};

}  // namespace pelloria
