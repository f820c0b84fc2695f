#pragma once

#include <cstdint>
#include <memory>

#include "engine/IGameUI.h"
#include "engine/objects/GridObject.h"
#include "platform/display/Sprite.h"
#include "platform/events/Listener.h"

namespace pelloria::platform {
class DisplayObjectContainer;
class Image;
}  // namespace pelloria::platform

namespace pelloria {

class Board;
class DataManager;
class IGamePanel;
class IQorEventBus;
class LevelWonBanner;
class MergeChart;
class QorTextField;

namespace engine {
class CalloutArrow;
}

// The heads-up display of one level attempt: the level label, the moves placard and the goal
// placards in the HUD layer the play screen hands over; the undo and pause buttons, the
// release-to-undo hint, the level-won banner, an unused pointer arrow and the merge chart as its
// own children. It shows state and decides nothing: the board, the play screen and the data
// manager's change events drive it. Everything it draws with comes from the board's services.
class GameUI : public platform::Sprite, public IGameUI {
 public:
  static constexpr std::uint32_t MOVES_COLOR = 0xFFFFFF;
  static constexpr std::uint32_t FEW_MOVES_COLOR = 0xFFDD57;
  static constexpr int FEW_MOVES = 5;  // the counter turns gold and wobbles below this
  static constexpr double RELEASE_TO_UNDO_TIME = 0.16;

  static std::shared_ptr<GameUI> create();

  // Builds everything; once per level attempt, before the board and the tutorial overlay.
  void initialize(const std::shared_ptr<IGamePanel>& gamePanel, const std::shared_ptr<platform::Sprite>& hudLayer,
                  const std::shared_ptr<Board>& board);
  // After the board and the tutorial overlay have started the level.
  void onStartNewGame();
  // False without placards; stores the answer in the data manager.
  bool checkAreCriteriaFulfilled();
  // Every touch-down of the followed touch: closes an open merge chart.
  void onInputDown(double x, double y);
  // False while the merge chart is open.
  bool isGameplayAllowed() const;
  void hideUndoAndPauseButtons();
  void showLevelWonBanner();
  // Lifts the moves placard into `container` (the tutorial's layer), or back into the HUD layer.
  void addMovesLayerToSprite(const std::shared_ptr<platform::DisplayObjectContainer>& container);
  void destroy();

  void setMovesText(int numMoves);
  void tweenTwangMovesLabel();
  void updateScoreText();
  void makeReleaseToUndoNotVisible();

  // IGameUI
  std::shared_ptr<platform::Button> undoButton() const override { return _undoButton; }
  void updateGoalCriteriaTexts() override;
  void updateMovesText() override;
  void showReleaseToUndo() override;
  void hideReleaseToUndo() override;
  std::shared_ptr<platform::Sprite> goalsLayer() const override { return _goalsLayer; }
  GoalCriterionTexts goalCriterionTexts() const override { return _goalCriterionTexts; }
  // Lays the placards out in the goals' room.
  void setGoalCriterionTexts(GoalCriterionTexts texts) override;
  std::shared_ptr<Board> board() const override { return _board.lock(); }

  // The moves counter's anchor in design coordinates, where the extra-move orbs land.
  double movesUIX() const;
  double movesUIY() const;

  const std::shared_ptr<platform::Sprite>& hudLayer() const { return _hudLayer; }
  const std::shared_ptr<platform::Sprite>& scoreLayer() const { return _scoreLayer; }
  const std::shared_ptr<platform::Sprite>& movesLayer() const { return _movesLayer; }
  const std::shared_ptr<QorTextField>& goalsLabel() const { return _goalsLabel; }
  const std::shared_ptr<QorTextField>& levelLabel() const { return _levelLabel; }
  const std::shared_ptr<QorTextField>& movesName() const { return _movesName; }
  const std::shared_ptr<QorTextField>& movesLabel() const { return _movesLabel; }
  const std::shared_ptr<QorTextField>& scoreLabel() const { return _scoreLabel; }
  const std::shared_ptr<platform::Image>& movesPlacemat() const { return _movesPlacemat; }
  // Only in hat mode.
  const std::shared_ptr<platform::Image>& hatIcon() const { return _hatIcon; }
  const std::shared_ptr<platform::Button>& pauseButton() const { return _pauseButton; }
  const std::shared_ptr<platform::Sprite>& releaseToUndo() const { return _releaseToUndo; }
  const std::shared_ptr<engine::CalloutArrow>& calloutArrow() const { return _calloutArrow; }
  const std::shared_ptr<LevelWonBanner>& levelWonBanner() const { return _levelWonBanner; }
  const std::shared_ptr<MergeChart>& mergeChart() const { return _mergeChart; }

 protected:
  GameUI() = default;

 private:
  void buildHudLayer();
  void buildScorePlacard();
  void buildMovesLayer();
  void buildReleaseToUndo();
  void buildButtons();
  std::shared_ptr<platform::Button> makeButton(const char* up, const char* down);
  void positionElements();
  // Right of the moves placemat, below the level label's text, down to and across to where a lone
  // placard's back ends.
  platform::Rectangle goalsRoom();
  void placeGoalCriterionTexts();
  void refreshHatIcon();
  void showMergeChartOnItsLevels();
  void onUndoTriggered();
  void onPauseTriggered();
  void listen();
  void stopListening();
  void tween(const std::shared_ptr<platform::DisplayObject>& target, double duration, platform::TweenVars vars);

  GridObject::Services _services;
  std::shared_ptr<IQorEventBus> _bus;
  std::shared_ptr<DataManager> _dataManager;
  std::weak_ptr<IGamePanel> _gamePanel;
  std::weak_ptr<Board> _board;
  std::shared_ptr<platform::Sprite> _hudLayer;
  std::shared_ptr<QorTextField> _goalsLabel;
  std::shared_ptr<QorTextField> _levelLabel;
  std::shared_ptr<QorTextField> _movesName;
  std::shared_ptr<QorTextField> _movesLabel;
  std::shared_ptr<platform::Image> _movesPlacemat;
  std::shared_ptr<platform::Image> _hatIcon;
  std::shared_ptr<QorTextField> _scoreName;
  std::shared_ptr<QorTextField> _scoreLabel;
  std::shared_ptr<platform::Image> _scorePlacemat;
  std::shared_ptr<platform::Sprite> _goalsLayer;
  std::shared_ptr<platform::Sprite> _scoreLayer;
  std::shared_ptr<platform::Sprite> _movesLayer;
  std::shared_ptr<engine::CalloutArrow> _calloutArrow;
  std::shared_ptr<LevelWonBanner> _levelWonBanner;
  std::shared_ptr<MergeChart> _mergeChart;
  std::shared_ptr<platform::Button> _pauseButton;
  std::shared_ptr<platform::Button> _undoButton;
  std::shared_ptr<platform::Sprite> _releaseToUndo;
  GoalCriterionTexts _goalCriterionTexts;
  bool _cachedDidCompleteHardMode = false;
  bool _isDestroyed = false;

  platform::Listener _onScoreChanged;
  platform::Listener _onMovesMadeChanged;
  platform::Listener _onUndo;
  platform::Listener _onPause;
  platform::Listener _onMergeChartOpened;
};

}  // namespace pelloria
