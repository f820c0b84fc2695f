#pragma once

#include <memory>
#include <string>

#include "events/LevelAndBoardParams.h"

namespace pelloria::platform {
class DisplayObjectContainer;
}

namespace pelloria {

class BoardStats;
class GridSpaceBacks;
class IFUEUI;
class IGameUI;

// What the board calls on the play screen that hosts it. The board reads the game state and
// never sets it; the play screen decides wins and running out of moves.
class IGamePanel {
 public:
  static constexpr const char* STATE_PLAYING = "statePlaying";
  static constexpr const char* STATE_POST_GAME_CASCADE = "statePostGameCascade";
  static constexpr const char* STATE_GAME_OVER = "stateGameOver";

  virtual ~IGamePanel() = default;

  // Empty while the board is being built.
  virtual const std::string& gameState() const = 0;
  // At the end of every merging sequence, after an undo, and once while the level is built.
  virtual void onMergingSequenceFinish() = 0;
  virtual LevelAndBoardParams getLevelAndBoardParams(bool didWinLevel) const = 0;
  // The counts of the board being played; all 0 while there is none.
  virtual const BoardStats& boardStats() const = 0;

  virtual std::shared_ptr<IGameUI> gameUI() const = 0;
  virtual std::shared_ptr<IFUEUI> fueUI() const = 0;
  virtual std::shared_ptr<GridSpaceBacks> gridSpaceBacks() const = 0;
  // Above the tutorial layer, at the grid origin; emptied at every level start.
  virtual std::shared_ptr<platform::DisplayObjectContainer> tilesOverFUEUILayer() const = 0;
  // Above the tutorial layer, at the content origin; emptied at every level start.
  virtual std::shared_ptr<platform::DisplayObjectContainer> uiOverFUEUILayer() const = 0;
  virtual int numExtraMovesPurchases() const = 0;  // in this level
  virtual int currentTouchID() const = 0;  // the followed touch, -1 when none
};

}  // namespace pelloria
