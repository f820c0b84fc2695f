#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/panels/BaseGamePanel.h"
#include "engine/IGamePanel.h"
#include "platform/events/Listener.h"

namespace pelloria::platform {
class DisplayObjectContainer;
class IRuntime;
class Sprite;
}  // namespace pelloria::platform

namespace pelloria {

class Board;
class BoardRelay;
class DataManager;
class EndState;
class FUEUI;
class GameUI;
class GridSpaceBacks;
class PartyEffects;
class RandomSource;

// The play screen: one level from its build to its end. It builds the board, the HUD and the
// tutorial overlay, drives the board from its own 30 ms clock, turns the followed touch into
// board input, decides after every finished move whether the level is won or out of moves,
// takes bought and rescue moves, and reports the gameplay's start and its one end. It is the one
// place that connects them: the board tells its relay what happened, and the relay hands it to
// the HUD, the tutorial overlay, the cell backs and this screen.
class GamePanel : public BaseGamePanel, public IGamePanel {
 public:
  static constexpr double BOARD_CLOCK_MS = 30;
  static constexpr int NUM_EXTRA_MOVES_BOUGHT = 3;
  static constexpr int NUM_RESCUE_MOVES = 2;
  // On the early levels the moves counter wobbles once this few moves are left.
  static constexpr int LAST_TWANG_LEVEL = 6;
  static constexpr int TWANG_MOVES_LEFT = 6;
  static constexpr const char* PAGE_OUT_OF_MOVES = "OutOfMoves";
  static constexpr const char* CONTENT_COMPLETE = "ContentComplete";

  // The board's rule draws; the process-wide source unless a test sets its own.
  inline static RandomSource* boardRandom = nullptr;

  using BaseGamePanel::BaseGamePanel;
  ~GamePanel() override;

  // The director calls it when a rescue-moves advert counts as watched.
  void onWatchAdForMovesSuccess();
  void destroy() override;

  // IGamePanel
  const std::string& gameState() const override { return _gameState; }
  void onMergingSequenceFinish() override;
  LevelAndBoardParams getLevelAndBoardParams(bool didWinLevel) const override;
  const BoardStats& boardStats() const override;
  std::shared_ptr<IGameUI> gameUI() const override;
  std::shared_ptr<IFUEUI> fueUI() const override;
  std::shared_ptr<GridSpaceBacks> gridSpaceBacks() const override { return _gridSpaceBacks; }
  std::shared_ptr<platform::DisplayObjectContainer> tilesOverFUEUILayer() const override;
  std::shared_ptr<platform::DisplayObjectContainer> uiOverFUEUILayer() const override;
  int numExtraMovesPurchases() const override { return _numExtraMovesPurchases; }
  int currentTouchID() const override { return _currentTouchID; }

  const std::shared_ptr<Board>& board() const { return _board; }
  const std::shared_ptr<GameUI>& hud() const { return _gameUI; }
  const std::shared_ptr<FUEUI>& tutorial() const { return _fueUI; }
  const std::shared_ptr<PartyEffects>& partyEffects() const { return _partyEffects; }
  const std::shared_ptr<platform::Sprite>& background() const { return _background; }

 protected:
  void loadAssets() override;
  void buildElements() override;

 private:
  std::shared_ptr<GamePanel> self();
  bool isGameplayOpen() const;
  std::string levelName() const;
  void buildBackground();
  void createLevelObjects();
  void listen();
  void stopListening();

  void onTimerUpdate();
  void onDisplayTouch(platform::Event& event);
  bool canBoardReceiveInput() const;
  void inputDown(double x, double y);

  void onGameWin();
  void onPostGamePartyEnded();
  void onOutOfMoves();
  void onBuyExtraMovesSuccess();
  void onBuyExtraMovesDeclined();
  void enableUndoButton() const;
  void onFUENextButtonClicked(platform::Event& event);
  bool isTutorialOver(int currentFUESection) const;
  void FUE_silentAdvanceToNextLevel();
  void onNextLevel();
  void reopenPanel();
  void recordSurplusMoves() const;
  void saveGameEnded(const EndState& outcome);
  void dispatchFlowEvent(const char* type, bool withParams, bool didWinLevel);

  std::string _gameState;
  int _numExtraMovesPurchases = 0;
  int _currentTouchID = -1;
  double _previousTime = 0;
  std::uint64_t _gameTimer = 0;
  bool _isDestroyed = false;

  std::shared_ptr<DataManager> _dataManager;
  std::weak_ptr<platform::IRuntime> _runtime;
  std::shared_ptr<Board> _board;
  std::shared_ptr<BoardRelay> _boardRelay;  // the board's host, holding this screen weakly
  std::shared_ptr<PartyEffects> _partyEffects;
  std::shared_ptr<GridSpaceBacks> _gridSpaceBacks;
  std::shared_ptr<FUEUI> _fueUI;
  std::shared_ptr<GameUI> _gameUI;
  std::shared_ptr<platform::Sprite> _background;
  std::shared_ptr<platform::Sprite> _hudLayer;
  std::shared_ptr<platform::Sprite> _uiOverFUEUILayer;
  std::shared_ptr<platform::Sprite> _tilesOverFUEUILayer;

  platform::Listener _onTouch;
  platform::Listener _onBuyExtraMovesSuccess;
  platform::Listener _onBuyExtraMovesDeclined;
  platform::Listener _onFUENextButtonClicked;
  platform::Listener _onPostGamePartyEnded;
};

}  // namespace pelloria
