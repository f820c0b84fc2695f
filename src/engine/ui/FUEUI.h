#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/IFUEUI.h"
#include "engine/objects/GridObject.h"
#include "platform/display/Point.h"
#include "platform/display/Sprite.h"
#include "platform/events/Listener.h"

namespace pelloria::platform {
class Button;
class Image;
class Tween;
}  // namespace pelloria::platform

namespace pelloria::engine {
class CalloutArrow;
}

namespace pelloria {

class Board;
class DataManager;
class FUEMiniMamaUI;
class FUEScript;
class IGamePanel;
class Narrator;
class QorTextField;

// The play screen's tutorial overlay. It sits above the board and the HUD on every level; on a
// level without a tutorial it stays hidden, lets every touch through and does nothing. On a
// tutorial level it runs that level's script with its means: the narrator, a dark scrim, a veil
// over the board, a pointer, a pulsing label, a sweet move's header, path, follower and border,
// two answer buttons and the Mini Mama counter. After each tap through a dialogue it dispatches
// GameEvent::FUE_NEXT_BUTTON_CLICKED on itself, whose handler may end the level and destroy it.
class FUEUI : public platform::Sprite, public IFUEUI {
 public:
  static constexpr double MIN_TIME_TAP_THROUGH_DIALOGUE = 0.8;
  static constexpr double ABOVE_THE_GRID_Y = 120;
  static constexpr double CENTER_SCREEN_X = 240;
  static constexpr double GAME_SCRIM_ALPHA = 0.6;
  static constexpr double GAME_SCRIM_SHOW_TIME = 0.4;
  static constexpr double GAME_SCRIM_HIDE_TIME = 0.3;
  static constexpr double BOARD_VEIL_ALPHA = 0.3;
  static constexpr double BOARD_VEIL_TIME = 0.3;
  static constexpr double FUTURE_TILE_BORDER_FADE_TIME = 1.4;
  static constexpr std::uint32_t BORDER_ACCEPTED = 0x30DB00;
  static constexpr std::uint32_t BORDER_WAITING = 0xFFFFFF;
  static constexpr std::uint32_t PATH_FILL = 0xD1324F;
  static constexpr double FOLLOWER_HOP_TIME = 0.5;
  static constexpr double FOLLOWER_FADE_TIME = 0.15;

  static std::shared_ptr<FUEUI> create() { return std::shared_ptr<FUEUI>(new FUEUI()); }
  ~FUEUI() override;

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
  bool isDestroyed() const { return _isDestroyed; }

  // IFUEUI: what the board tells the overlay and reads of it.
  int currentFUESection() const override { return _currentFUESection; }
  std::shared_ptr<const FUESweetMove> currentSweetMove() const override { return _currentSweetMove; }
  void onSetTileDragging() override;
  void onForcedTileMoved(bool willLandInPlace) override;
  void redrawForcedTileDragPath() override;
  void removeForcedTileDragPath() override;
  void onReleaseForcedTileDraggingInCorrectPlace() override;
  void onReleaseTileDragging() override;
  void onInputUp() override;
  void onUndoLastMove() override;
  void onMamaMatch() override;
  void onGoalCriteriaUpdated() override;

  // The scripts' view of the level's state.
  void setCurrentFUESection(int value) { _currentFUESection = value; }
  int currentFUEStep() const { return _currentFUEStep; }
  void setCurrentFUEStep(int value) { _currentFUEStep = value; }
  double timeSinceLastNewDialogue() const { return _timeSinceLastNewDialogue; }
  double timeSinceMadeAMove() const { return _timeSinceMadeAMove; }
  int numTimesUndoUsed() const { return _numTimesUndoUsed; }
  bool didShowMiniMamaAdvice() const { return _didShowMiniMamaAdvice; }
  void setDidShowMiniMamaAdvice(bool value) { _didShowMiniMamaAdvice = value; }
  // Null once destroyed.
  std::shared_ptr<IGamePanel> gamePanel() const { return _gamePanel.lock(); }
  std::shared_ptr<Board> board() const { return _board.lock(); }
  // The grid of the board it was started with, kept after that board is gone.
  const GridGeometry& grid() const { return _services.grid(); }
  std::shared_ptr<DataManager> dataManager() const { return _dataManager; }

  // The scripts' means. A coordinate of 0 keeps the bubble's previous one; speech without the
  // scrim hides it (which returns lifted tiles to the board).
  void showSpeech(double x, double y, const std::string& text, double delay = 0, bool withScrim = true);
  void showPose(double x, double y, const std::string& pose, double scale = 1);
  void hideNarrator();  // and the game scrim
  void hidePose();
  void hideSpeechText();
  void showGameScrim(double alpha = GAME_SCRIM_ALPHA);
  void hideGameScrim();
  void showBoardVeil(double delay);
  void hideBoardVeil();
  // Forces the move's tile; shows the header, or draws the path and places the border.
  void beginSweetMove(const std::shared_ptr<const FUESweetMove>& move);
  void fadeOutFutureTileBorder();
  // The header label shows and its name has slid in (also while it slides out).
  bool isSweetMoveHeaderShowingFinished() const;
  void showAnswerButtons(double delay);
  // Creates the Mini Mama counter, initializes it and adds it on top.
  void addMiniMamaUI();

  const std::shared_ptr<Narrator>& narrator() const { return _narrator; }
  const std::shared_ptr<engine::CalloutArrow>& calloutArrow() const { return _calloutArrow; }
  const std::shared_ptr<QorTextField>& instructionsLabel() const { return _instructionsLabel; }
  const std::shared_ptr<platform::Image>& futureTileBorder() const { return _futureTileBorder; }
  const std::shared_ptr<FUEMiniMamaUI>& miniMamaUI() const { return _miniMamaUI; }
  const std::shared_ptr<platform::Image>& gameScrim() const { return _gameScrim; }
  const std::shared_ptr<platform::Image>& boardScrim() const { return _boardScrim; }
  const std::shared_ptr<platform::Image>& sweetMoveHeaderBack() const { return _sweetMoveHeaderBack; }
  const std::shared_ptr<QorTextField>& sweetMoveHeaderLabel() const { return _sweetMoveHeaderLabel; }
  const std::shared_ptr<QorTextField>& sweetMoveNameLabel() const { return _sweetMoveNameLabel; }
  const std::shared_ptr<platform::Button>& yesButton() const { return _yesButton; }
  const std::shared_ptr<platform::Button>& noButton() const { return _noButton; }
  const std::shared_ptr<platform::Sprite>& forcedTileDragPath() const { return _forcedTileDragPath; }
  const std::shared_ptr<platform::Sprite>& dragPathFollower() const { return _dragPathFollower; }
  // The nodes of the path as drawn, in this overlay's space: the tile's centre where the first
  // step still to make begins, then the end of each step. Empty while no path shows.
  const std::vector<platform::Point>& drawnPathPoints() const { return _drawnPathPoints; }

 protected:
  FUEUI();

 private:
  bool isTutorialLevel() const;
  platform::TweenEngine& tweens() const { return *_services.tweens; }
  std::shared_ptr<platform::Tween> tween(const std::shared_ptr<platform::ITweenable>& target, double duration,
                                         platform::TweenVars vars);
  std::shared_ptr<platform::Button> answerButton(const char* up, const char* down, double y, const char* caption);
  void tapThrough();
  void onAnswerButtonTriggered();
  void hideEverything();
  void tweenBoardVeil(double delay, double alpha, bool hidesAtEnd);
  void keepSpeechClear();
  void showSweetMoveHeader();
  void hideSweetMoveHeader();
  void showMoveGuides();
  void placeFutureTileBorder();
  void tintFutureTileBorder(std::uint32_t color);
  void removeChildPart(std::shared_ptr<platform::Sprite>& part);
  void restartDragPathFollower();
  void hopDragPathFollower();
  int forcedTileCols() const;
  int forcedTileRows() const;

  GridObject::Services _services;
  std::weak_ptr<IGamePanel> _gamePanel;
  std::weak_ptr<Board> _board;
  std::shared_ptr<DataManager> _dataManager;
  std::unique_ptr<FUEScript> _script;
  bool _isDestroyed = false;

  int _currentFUESection = 0;
  int _currentFUEStep = 0;
  std::shared_ptr<const FUESweetMove> _currentSweetMove;
  double _timeSinceLastNewDialogue = 0;
  double _timeSinceMadeAMove = 0;
  int _numTimesUndoUsed = 0;
  bool _didShowMiniMamaAdvice = false;
  bool _isSweetMoveHeaderFinishedAnimatingIn = false;
  bool _isSweetMoveHeaderHiding = false;
  int _dragPathFollowerProgress = 0;
  double _alphaPulseCounter = 0;

  std::shared_ptr<platform::Image> _boardScrim;
  std::vector<std::weak_ptr<platform::Tween>> _boardScrimTweens;
  std::shared_ptr<QorTextField> _instructionsLabel;
  std::shared_ptr<platform::Image> _gameScrim;
  std::shared_ptr<platform::Image> _sweetMoveHeaderBack;
  std::shared_ptr<QorTextField> _sweetMoveHeaderLabel;
  std::shared_ptr<QorTextField> _sweetMoveNameLabel;
  std::shared_ptr<platform::Button> _yesButton;
  std::shared_ptr<platform::Button> _noButton;
  platform::Listener _onAnswer;
  std::shared_ptr<Narrator> _narrator;
  std::shared_ptr<engine::CalloutArrow> _calloutArrow;
  std::shared_ptr<FUEMiniMamaUI> _miniMamaUI;
  std::shared_ptr<platform::Image> _futureTileBorder;
  std::shared_ptr<platform::Sprite> _forcedTileDragPath;
  std::vector<platform::Point> _drawnPathPoints;
  std::shared_ptr<platform::Sprite> _dragPathFollower;
};

}  // namespace pelloria
