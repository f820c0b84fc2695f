#pragma once

#include <memory>

#include "core/panels/BaseGamePanel.h"
#include "platform/events/Listener.h"

namespace pelloria {

class CoinsDisplay;
class LevelButtonsContainer;
class LevelSelectMessagingHandler;
class LivesDisplay;

// The level select hub, so far three layers with the background, the page view, the music,
// the level grid, the coins widget, the lives widget once lives count, the hat-mode
// introduction over the messaging layer and the device's back key, which it keeps from
// quitting and hands to the screen director. A chosen level opens the play screen, or the
// get-lives popup without a life. Coins bought or earned fly to its coins widget and refilled
// lives rise as hearts, also when a popup above it took them. The other buttons come later.
class LevelSelectPanel : public BaseGamePanel {
 public:
  using BaseGamePanel::BaseGamePanel;

  void destroy() override;

  const std::shared_ptr<LevelButtonsContainer>& levelButtonsContainer() const { return _levelButtonsContainer; }
  const std::shared_ptr<LevelSelectMessagingHandler>& messagingHandler() const { return _messagingHandler; }
  const std::shared_ptr<CoinsDisplay>& coinsDisplay() const { return _coinsDisplay; }
  const std::shared_ptr<LivesDisplay>& livesDisplay() const { return _livesDisplay; }

 protected:
  int numLayers() const override { return 3; }
  void loadAssets() override;
  void buildElements() override;

 private:
  void onLevelSelected(platform::Event& event);
  void buildWidgets(const std::shared_ptr<platform::IRuntime>& runtime);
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
  platform::Listener _onLevelSelected;
  platform::Listener _onGoToPage;
  platform::Listener _onLiftButtons;
  platform::Listener _onReward;
  platform::Listener _onTouch;
};

}  // namespace pelloria
