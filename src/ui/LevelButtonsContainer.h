#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/events/Listener.h"

namespace pelloria {

namespace platform {
class Button;
class IRuntime;
class TouchEvent;
class Tween;
}  // namespace platform

class BonusLevelButton;
class CommonManagers;
class DataManager;
class IQorEventBus;
class ISoundManager;
class LevelButton;
class LevelsPagePips;
class PlayerData;

// The 150 regular levels as buttons on pages of 24, one page shown at a time, turned by two
// arrows, a row of pips and horizontal swipes; once hat mode is open the last page also holds
// the bonus levels. Building it derives the player's highest accessible level from the saved
// level records and opens on the page that holds it, whose button then pulses. A tapped level
// comes back over the bus and leaves as "levelSelected": without data on the bus, then with the
// level's record on itself; a touch that turned into a swipe selects nothing.
class LevelButtonsContainer : public platform::Sprite {
 public:
  static constexpr int BUTTONS_PER_ROW = 4;
  static constexpr int BUTTONS_PER_PAGE = 24;
  static constexpr float GAP_TOP = 122;
  static constexpr float GAP_SIDES = 80;
  static constexpr float BUTTON_GAP_X = 6;
  static constexpr float BUTTON_GAP_Y = 6;
  static constexpr double PULSE_INTERVAL_MS = 30;
  static constexpr float DRAG_START = 6;    // stage pixels
  static constexpr float SWIPE_TURN = 200;  // stage pixels
  static constexpr float FLICK_TURN = 12;   // stage pixels between the last two moves
  static constexpr float END_RESISTANCE = 0.4f;
  static constexpr int BONUS_PER_ROW = 3;

  static std::shared_ptr<LevelButtonsContainer> create() {
    return std::shared_ptr<LevelButtonsContainer>(new LevelButtonsContainer());
  }

  // The runtime runs the pulse; without one nothing pulses.
  void initialize(const CommonManagers& managers, std::weak_ptr<platform::IRuntime> runtime);
  // Clamped to the pages; every page set, also to the page already shown, ends with
  // "levelSelectCurrentPageFinishTweening" on the bus.
  void setCurrentPage(int page = 0, bool animated = true);
  // Every touch of the level select screen, the reference object being the screen.
  void onTouch(const platform::TouchEvent& event, const platform::DisplayObject* reference);
  // Shows the regular buttons' hats while hat mode is enabled.
  void updateButtonsHardModeVisuals();
  void dispose() override;

  // What the hat-mode introduction lifts above its scrim: the buttons of levels 1 to 12; the
  // first bonus button (none while the bonus block is not built); the first of levels 3 to 24
  // without its hat, or level 24's.
  std::vector<std::shared_ptr<platform::DisplayObject>> messaging_getEarlyLevelSelectButtonsInArray() const;
  std::vector<std::shared_ptr<platform::DisplayObject>> messaging_getFirstBonusLevelButtonInArray() const;
  std::vector<std::shared_ptr<platform::DisplayObject>> messaging_getEarliestHatlessButtonInArray() const;

  static float buttonSize();
  static float bonusButtonSize();
  int currentPageIndex() const { return _currentPageIndex; }
  bool isTouchDragging() const { return _isTouchDragging; }
  int pageCount() const { return static_cast<int>(_levelButtonsLayers.size()); }
  const std::vector<std::shared_ptr<LevelButton>>& levelButtons() const { return _levelButtons; }
  const std::vector<std::shared_ptr<BonusLevelButton>>& bonusLevelButtons() const { return _bonusLevelButtons; }
  const std::vector<std::shared_ptr<platform::Sprite>>& pages() const { return _levelButtonsLayers; }
  const std::shared_ptr<platform::Button>& leftArrow() const { return _leftArrow; }
  const std::shared_ptr<platform::Button>& rightArrow() const { return _rightArrow; }
  const std::shared_ptr<LevelsPagePips>& pips() const { return _pips; }

 protected:
  LevelButtonsContainer() = default;

 private:
  void buildPages(const CommonManagers& managers);
  void buildBonusBlock(const CommonManagers& managers);
  void buildArrows(const CommonManagers& managers);
  void buildPips(const CommonManagers& managers);
  void onArrow(int step);
  void placePages(float offset);
  void onPageSet();
  void onLevelButtonClicked(platform::Event& event);
  void pulse();

  std::shared_ptr<IQorEventBus> _eventBus;
  std::shared_ptr<DataManager> _dataManager;
  std::shared_ptr<ISoundManager> _soundManager;
  std::shared_ptr<PlayerData> _playerData;
  std::weak_ptr<platform::IRuntime> _runtime;
  std::vector<std::shared_ptr<LevelButton>> _levelButtons;
  std::vector<std::shared_ptr<BonusLevelButton>> _bonusLevelButtons;
  std::vector<std::shared_ptr<platform::Sprite>> _levelButtonsLayers;
  std::shared_ptr<platform::Button> _leftArrow;
  std::shared_ptr<platform::Button> _rightArrow;
  std::shared_ptr<LevelsPagePips> _pips;
  std::shared_ptr<platform::Tween> _lastPageTween;
  std::uint64_t _pulseTimer = 0;
  int _currentPageIndex = 0;
  float _touchDownX = 0;
  float _ptouchX = 0;
  float _pptouchX = 0;
  bool _isTouchDragging = false;
  platform::Listener _onLevelButtonClicked;
  platform::Listener _onLeftArrow;
  platform::Listener _onRightArrow;
  platform::Listener _onPip;
};

}  // namespace pelloria
