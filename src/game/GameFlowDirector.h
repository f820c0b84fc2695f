#pragma once

#include <any>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "constants/SaveDataKeys.h"
#include "core/common/WalkCopy.h"
#include "core/panels/PanelData.h"
#include "platform/events/Listener.h"

namespace pelloria {

class BaseGamePanel;
class CommonManagers;
class DataManager;
class IAdMediator;
class IAnalyticManager;
class IPanelManager;
class IQorEventBus;
class ISoundManager;
class IStorageManager;

namespace platform {
class Event;
class IRuntime;
}  // namespace platform

// The one object that decides which screens and popups are open. It opens and closes panels
// only in answer to the screen-flow events on the bus, keeps the list of open panels (the
// screen first, popups in opening order) and forwards the main loop, pause, resume and stage
// resizes to them, applies the back key's rules and pauses the level around the pause popup.
// A flow event sent while a panel is being opened is handled once that opening has returned.
class GameFlowDirector : public std::enable_shared_from_this<GameFlowDirector> {
 public:
  static constexpr const char* IS_MUTED = SaveDataKeys::IS_MUTED;
  static constexpr const char* GO_STRAIGHT_TO_LEVEL = "goStraightToLevel";
  static constexpr const char* PLAYER_SEEN_LUE = "PlayerSeenLUE";
  static constexpr const char* LOG_PANEL_NOT_FOUND = "panel not found";
  // A rewarded rescue ad counts when it ran longer than this, from the request to its stop.
  static constexpr double RESCUE_AD_COUNTS_AFTER_MS = 10000;
  // A shown ad that has not ended after this much active play time has failed.
  static constexpr double AD_ANSWER_TIMEOUT_MS = 120000;
  static constexpr const char* LOG_AD_TIMED_OUT = "The ad gave no end in time; counted as failed:";

  using PanelData = pelloria::PanelData;
  // The pause popup's flags (it shows the same controls whatever they hold).
  struct OptionsData {
    bool includeRestart = true;
    bool includeReturn = true;
  };

  // The runtime gives the wall clock of the ad play flow; without one it reads 0.
  explicit GameFlowDirector(const std::shared_ptr<CommonManagers>& gameContext,
                            std::shared_ptr<platform::IRuntime> runtime = nullptr);

  void initialize();
  void updateLogic(double dt);
  void renderDisplay(double fraction);
  void resizePanels();
  void pause();
  void resume();
  // Removes its own listeners (no one else's), closes every panel and lets go of the services.
  void destroy();

  const std::vector<std::shared_ptr<BaseGamePanel>>& activePanels() const { return _activePanels; }

 private:
  struct FlowEvent {
    std::string type;
    std::any data;
  };

  void registerPanels();
  void addListeners();
  void onFlowEvent(platform::Event& event);
  void handle(const FlowEvent& event);
  void runPending();
  void applyStartUpChoice();

  std::shared_ptr<BaseGamePanel> openPanel(const std::string& name, std::any data);
  void changeScreen(const std::string& name);
  void closeAllPanels();
  // False when no such popup could open.
  bool openPopup(const std::string& name, std::any data = {});
  void closePopup(const std::string& name);
  // The last opened panel of that name, or none.
  std::shared_ptr<BaseGamePanel> topmost(const std::string& name) const;
  void onPopupDisappeared(platform::Event& event);
  bool isOpen(const std::string& name) const;

  void openLevelSelect();
  void showLastLevelPopupOnce();
  void openGamePanel();
  void openGameOverPopup(const std::any& data);
  void pauseLevel();
  void resumeLevel();
  void onBackButtonPressed();

  // The ad play flow.
  void addAdListeners();
  void removeAdListeners();
  void onAttemptToPlayAd(const std::any& data);
  void onAdClicked();
  void onAdRewardConfirmed();
  void onAdStopped();
  void onAdFailed();
  // The current kind and its network, and the ad ended: nothing while no ad of the flow shows.
  bool endShownAd(std::string& kind, std::string& provider);
  bool rescueAdCounts() const;
  void endLevelAfterRescueMovesAd();
  void callInterstitialCallback();
  std::string currentProvider(const std::string& kind) const;
  double wallClock() const;

  std::weak_ptr<CommonManagers> _gameContext;
  std::shared_ptr<IAdMediator> _adMediator;
  std::shared_ptr<IAnalyticManager> _analyticsManager;
  std::shared_ptr<DataManager> _dataManager;
  std::shared_ptr<IQorEventBus> _eventBus;
  std::shared_ptr<IPanelManager> _panelManager;
  std::shared_ptr<ISoundManager> _soundManager;
  std::shared_ptr<IStorageManager> _storageManager;
  std::shared_ptr<platform::IRuntime> _runtime;

  std::vector<std::shared_ptr<BaseGamePanel>> _activePanels;
  WalkCopy<std::shared_ptr<BaseGamePanel>> _panelWalk;  // the panels of a frame's round, which may open or close others
  bool _didPlayerWatchRewardAd = false;
  double _timeStampFromWhenAdStarted = 0;
  double _adActiveMs = 0;  // play time since the shown ad started
  std::function<void()> _interstitialAdCompletedCallback;
  platform::Listener _onAdClicked;
  platform::Listener _onAdRewardConfirmed;
  platform::Listener _onAdStopped;
  platform::Listener _onAdFailed;
  int _immediateLevelRequest = 0;
  int _opening = 0;  // panel openings under way
  std::deque<FlowEvent> _pending;
  platform::Listener _onFlowEvent;
  platform::Listener _onPopupDisappeared;
};

}  // namespace pelloria
