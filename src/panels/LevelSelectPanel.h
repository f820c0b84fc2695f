#pragma once

#include <memory>

#include "core/panels/BaseGamePanel.h"
#include "platform/events/OwnedListener.h"

namespace pelloria {

class LevelButtonsContainer;
class LevelSelectMessagingHandler;

// The level select hub, so far three layers with the background, the page view, the music,
// the level grid, the hat-mode introduction over the messaging layer and the device's back
// key, which it keeps from quitting and hands to the screen director. A chosen level opens the
// play screen, or the get-lives popup without a life. The widgets and the other buttons come
// later.
class LevelSelectPanel : public BaseGamePanel {
 public:
  using BaseGamePanel::BaseGamePanel;

  void destroy() override;

  const std::shared_ptr<LevelButtonsContainer>& levelButtonsContainer() const { return _levelButtonsContainer; }
  const std::shared_ptr<LevelSelectMessagingHandler>& messagingHandler() const { return _messagingHandler; }

 protected:
  int numLayers() const override { return 3; }
  void loadAssets() override;
  void buildElements() override;

 private:
  void onLevelSelected(platform::Event& event);
  void buildMessaging();
  void onGoToPage(platform::Event& event);
  void onLiftButtons(platform::Event& event);

  std::shared_ptr<LevelButtonsContainer> _levelButtonsContainer;
  std::shared_ptr<LevelSelectMessagingHandler> _messagingHandler;
  platform::Listener _onLevelSelected;
  platform::Listener _onGoToPage;
  platform::Listener _onLiftButtons;
};

}  // namespace pelloria
