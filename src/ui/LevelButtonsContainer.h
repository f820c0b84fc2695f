#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/events/OwnedListener.h"

namespace pelloria {

namespace platform {
class IRuntime;
class Tween;
}  // namespace platform

class CommonManagers;
class IQorEventBus;
class LevelButton;
class PlayerData;

// The 150 regular levels as buttons on pages of 24, one page shown at a time. Building it
// derives the player's highest accessible level from the saved level records and opens on the
// page that holds it, whose button then pulses. A tapped level comes back over the bus and
// leaves as "levelSelected": without data on the bus, then with the level's record on itself.
class LevelButtonsContainer : public platform::Sprite {
 public:
  static constexpr int BUTTONS_PER_ROW = 4;
  static constexpr int BUTTONS_PER_PAGE = 24;
  static constexpr float GAP_TOP = 122;
  static constexpr float GAP_SIDES = 80;
  static constexpr float BUTTON_GAP_X = 6;
  static constexpr float BUTTON_GAP_Y = 6;
  static constexpr double PULSE_INTERVAL_MS = 30;

  static std::shared_ptr<LevelButtonsContainer> create() {
    return std::shared_ptr<LevelButtonsContainer>(new LevelButtonsContainer());
  }

  // The runtime runs the pulse; without one nothing pulses.
  void initialize(const CommonManagers& managers, std::weak_ptr<platform::IRuntime> runtime);
  // Clamped to the pages; every page set, also to the page already shown, ends with
  // "levelSelectCurrentPageFinishTweening" on the bus.
  void setCurrentPage(int page = 0, bool animated = true);
  void dispose() override;

  // What the hat-mode introduction lifts above its scrim: the buttons of levels 1 to 12; the
  // first bonus button (none while the bonus block is not built); the first of levels 3 to 24
  // without its hat, or level 24's.
  std::vector<std::shared_ptr<platform::DisplayObject>> messaging_getEarlyLevelSelectButtonsInArray() const;
  std::vector<std::shared_ptr<platform::DisplayObject>> messaging_getFirstBonusLevelButtonInArray() const;
  std::vector<std::shared_ptr<platform::DisplayObject>> messaging_getEarliestHatlessButtonInArray() const;

  static float buttonSize();
  int currentPageIndex() const { return _currentPageIndex; }
  int pageCount() const { return static_cast<int>(_levelButtonsLayers.size()); }
  const std::vector<std::shared_ptr<LevelButton>>& levelButtons() const { return _levelButtons; }
  const std::vector<std::shared_ptr<platform::Sprite>>& pages() const { return _levelButtonsLayers; }

 protected:
  LevelButtonsContainer() = default;

 private:
  void buildPages(const CommonManagers& managers);
  void onPageSet();
  void onLevelButtonClicked(platform::Event& event);
  void pulse();

  std::shared_ptr<IQorEventBus> _eventBus;
  std::shared_ptr<PlayerData> _playerData;
  std::weak_ptr<platform::IRuntime> _runtime;
  std::vector<std::shared_ptr<LevelButton>> _levelButtons;
  std::vector<std::shared_ptr<platform::Sprite>> _levelButtonsLayers;
  std::shared_ptr<platform::Tween> _lastPageTween;
  std::uint64_t _pulseTimer = 0;
  int _currentPageIndex = 0;
  platform::Listener _onLevelButtonClicked;
};

}  // namespace pelloria
