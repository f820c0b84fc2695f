#pragma once

#include <memory>

#include "core/panels/BaseGamePanel.h"
#include "platform/events/OwnedListener.h"

namespace pelloria {

namespace platform {
class IRuntime;
}

// The level select hub, so far its frame: three layers with the background, the page view,
// the music and the device's back key, which it keeps from quitting and hands to the screen
// director. The level grid, widgets and popups come later.
class LevelSelectPanel : public BaseGamePanel {
 public:
  using BaseGamePanel::BaseGamePanel;

  void destroy() override;

 protected:
  int numLayers() const override { return 3; }
  void loadAssets() override;
  void buildElements() override;

 private:
  void onKeyDown(platform::Event& event);

  std::weak_ptr<platform::IRuntime> _runtime;
  platform::Listener _onKeyDown;
};

}  // namespace pelloria
