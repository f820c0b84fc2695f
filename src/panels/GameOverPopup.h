#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/panels/BasePopup.h"
#include "events/AchievementEvent.h"
#include "panels/GameOverNarratorLines.h"
#include "platform/events/Listener.h"

namespace pelloria {

class DataManager;
class HatFountainEffect;
class IQorEventBus;
class QorTextField;
class RandomSource;

// The popup that ends every played level. Whether it was won comes from the shared level
// state, not from the opening data: a win offers next (hidden after the last level of a zone
// and after a bonus level) and menu, and the narrator says a line; a hat-mode win throws hats
// and shows the next level's hat. A loss offers replay and menu. It tells the achievement
// rules how the level ended as it builds. A press fades the panel out, shows "Loading...",
// gives an interstitial ad its chance and then leads to the next screen; the popup stays
// open, faded, until the director leaves for it.
class GameOverPopup : public BasePopup {
 public:
  static constexpr const char* HEADER_HAT_EARNED = "Hat Earned!";
  static constexpr const char* HEADER_BONUS_COMPLETE = "Bonus\nLevel Complete!";
  static constexpr const char* HEADER_LEVEL_COMPLETE = "Level Complete!";
  static constexpr const char* HEADER_LOST_A_LIFE = "Lost a Life!";
  static constexpr const char* HEADER_TRY_AGAIN = "Try Again!";
  static constexpr const char* LOADING = "Loading...";

  // The narrator's draws; the process-wide source unless a test sets its own.
  inline static RandomSource* narratorRandom = nullptr;

  using BasePopup::BasePopup;

  void appear() override;
  void updateLogic(double stepMs) override;
  void destroy() override;

  // The tip of levels 3, 5, 10 and 12, else a line of the table drawn at random.
  static GameOverNarratorLines::Entry chooseNarratorLine(int level);

  const std::shared_ptr<QorTextField>& header() const { return _header; }
  const std::shared_ptr<platform::Button>& nextButton() const { return _nextButton; }
  const std::shared_ptr<platform::Button>& replayButton() const { return _replayButton; }
  const std::shared_ptr<platform::Button>& menuButton() const { return _menuButton; }
  const std::shared_ptr<QorTextField>& loadingText() const { return _loadingText; }
  const std::shared_ptr<QorTextField>& narratorText() const { return _narratorText; }
  const std::shared_ptr<platform::Image>& narratorPose() const { return _narratorPose; }
  const std::shared_ptr<HatFountainEffect>& hatFountain() const { return _hatFountain; }
  const std::shared_ptr<platform::Sprite>& hatStatus() const { return _hatStatus; }
  const AchievementEvent::LevelEnd& levelEnd() const { return _levelEnd; }

 protected:
  void buildElements() override;
  // The leaving animation, then the action (none: nothing runs at its end).
  void disappearWithCallback(std::function<void()> action);
  void goToNextLevel();
  void replayLevel();
  void returnToMenu();

 private:
  std::string headerText(bool won) const;
  void placeWinButtons(float panelHeight);
  void placeLossButtons();
  void buildWin(float panelHeight);
  void buildNarrator(float panelHeight);
  void buildHatMode(float panelHeight);
  void sendAchievement(const char* type);
  void leave(std::function<void()> action);
  void send(const char* type);

  std::shared_ptr<DataManager> _dataManager;
  std::shared_ptr<IQorEventBus> _eventBus;
  std::shared_ptr<QorTextField> _header;
  std::shared_ptr<QorTextField> _loadingText;
  std::shared_ptr<platform::Button> _menuButton;
  std::shared_ptr<platform::Button> _nextButton;
  std::shared_ptr<platform::Button> _replayButton;
  std::shared_ptr<HatFountainEffect> _hatFountain;
  std::shared_ptr<platform::Sprite> _hatStatus;
  std::shared_ptr<platform::Image> _narratorPose;
  std::shared_ptr<QorTextField> _narratorText;
  GameOverNarratorLines::Entry _narratorLine{"", ""};
  // The data of the achievement triggers: the opening's level parameters and the line's tag.
  AchievementEvent::LevelEnd _levelEnd;
  platform::Listener _onMenu;
  platform::Listener _onNext;
  platform::Listener _onReplay;
  bool _won = false;
  bool _leaving = false;
  bool _hidesNext = false;
};

}  // namespace pelloria
