#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/panels/BasePopup.h"
#include "platform/events/Listener.h"

namespace pelloria {

class DataManager;
class IQorEventBus;
class QorTextField;

// The popup that ends every played level. Whether it was won comes from the shared level
// state, not from the opening data: a win offers next (hidden after the last level of a zone
// and after a bonus level) and menu, a loss replay and menu. A press fades the panel out,
// shows "Loading..." and then leads to the next screen; the popup stays open, faded, until
// the director leaves for it.
class GameOverPopup : public BasePopup {
 public:
  static constexpr const char* HEADER_HAT_EARNED = "Hat Earned!";
  static constexpr const char* HEADER_BONUS_COMPLETE = "Bonus\nLevel Complete!";
  static constexpr const char* HEADER_LEVEL_COMPLETE = "Level Complete!";
  static constexpr const char* HEADER_LOST_A_LIFE = "Lost a Life!";
  static constexpr const char* HEADER_TRY_AGAIN = "Try Again!";
  static constexpr const char* LOADING = "Loading...";

  using BasePopup::BasePopup;

  void appear() override;
  void destroy() override;

  const std::shared_ptr<QorTextField>& header() const { return _header; }
  const std::shared_ptr<platform::Button>& nextButton() const { return _nextButton; }
  const std::shared_ptr<platform::Button>& replayButton() const { return _replayButton; }
  const std::shared_ptr<platform::Button>& menuButton() const { return _menuButton; }
  const std::shared_ptr<QorTextField>& loadingText() const { return _loadingText; }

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
  void leave(std::function<void()> action);
  void send(const char* type);

  std::shared_ptr<DataManager> _dataManager;
  std::shared_ptr<IQorEventBus> _eventBus;
  std::shared_ptr<QorTextField> _header;
  std::shared_ptr<QorTextField> _loadingText;
  std::shared_ptr<platform::Button> _menuButton;
  std::shared_ptr<platform::Button> _nextButton;
  std::shared_ptr<platform::Button> _replayButton;
  platform::Listener _onMenu;
  platform::Listener _onNext;
  platform::Listener _onReplay;
  bool _won = false;
  bool _leaving = false;
};

}  // namespace pelloria
