#pragma once

#include <memory>

#include "core/panels/BaseGamePanel.h"
#include "panels/MuteToggle.h"
#include "panels/SignInPair.h"
#include "platform/events/Listener.h"

namespace pelloria {

class CoinsDisplay;
class LevelButtonsContainer;
class LevelSelectMessagingHandler;
class LivesDisplay;

// The level select hub: three layers with the background, the page view, the music, the level
// grid, the coins widget, the lives widget once lives count, the hat-mode introduction over the
// messaging layer and the device's back key, which it keeps from quitting and hands to the
// screen director. A row along the bottom holds the mute, the game-service sign-in, the
// achievements and, once the second zone is open, the credits. A chosen level opens the play
// screen, or the get-lives popup without a life. Coins bought or earned fly to its coins widget
// and refilled lives rise as hearts, also when a popup above it took them. The hat-mode switch
// is built but never shown: hat mode stays on.
class LevelSelectPanel : public BaseGamePanel {
 public:
  using BaseGamePanel::BaseGamePanel;

  void pause() override;
  void resume() override;
  void destroy() override;

  const std::shared_ptr<LevelButtonsContainer>& levelButtonsContainer() const { return _levelButtonsContainer; }
  const std::shared_ptr<LevelSelectMessagingHandler>& messagingHandler() const { return _messagingHandler; }
  const std::shared_ptr<CoinsDisplay>& coinsDisplay() const { return _coinsDisplay; }
  const std::shared_ptr<LivesDisplay>& livesDisplay() const { return _livesDisplay; }
  const std::unique_ptr<MuteToggle>& muteToggle() const { return _muteToggle; }
  const std::unique_ptr<SignInPair>& signInPair() const { return _signInPair; }
  const std::shared_ptr<platform::Button>& achievementsButton() const { return _achievementsButton; }
  const std::shared_ptr<platform::Button>& creditsButton() const { return _creditsButton; }
  const std::shared_ptr<platform::Button>& hatModeOnButton() const { return _hatModeOnButton; }
  const std::shared_ptr<platform::Button>& hatModeOffButton() const { return _hatModeOffButton; }

 protected:
  int numLayers() const override { return 3; }
  void loadAssets() override;
  void buildElements() override;

 private:
  void onLevelSelected(platform::Event& event);
  void buildWidgets(const std::shared_ptr<platform::IRuntime>& runtime);
  void buildButtonRow();
  void buildHatModeSwitch();
  void placeButtonRow();
  std::shared_ptr<platform::Button> makeButton(const char* up, const char* down, float scale, bool shown = true);
  void onAchievements();
  void onCredits();
  void onHatModeSwitch();
  void showHatMode();
  void buildMessaging();
  void onGoToPage(platform::Event& event);
  void onLiftButtons(platform::Event& event);
  void listenForRewards();
  void onReward(platform::Event& event);
  void playCoinsEffect(int rewardIndex);
  void playLivesEffect();

  std::shared_ptr<LevelButtonsContainer> _levelButtonsContainer;
  std::shared_ptr<LevelSelectMessagingHandler> _messagingHandler;
  std::shared_ptr<CoinsDisplay> _coinsDisplay;
  std::shared_ptr<LivesDisplay> _livesDisplay;
  std::unique_ptr<MuteToggle> _muteToggle;
  std::unique_ptr<SignInPair> _signInPair;
  std::shared_ptr<platform::Button> _achievementsButton;
  std::shared_ptr<platform::Button> _creditsButton;
  std::shared_ptr<platform::Button> _hatModeOnButton;
  std::shared_ptr<platform::Button> _hatModeOffButton;
  platform::Listener _onAchievements;
  platform::Listener _onCredits;
  platform::Listener _onHatModeSwitch;
  platform::Listener _onLevelSelected;
  platform::Listener _onGoToPage;
  platform::Listener _onLiftButtons;
  platform::Listener _onReward;
  platform::Listener _onTouch;
};

}  // namespace pelloria
