#pragma once

#include <memory>
#include <vector>

#include "core/panels/Panel.h"

namespace pelloria::platform {
class IRuntime;
}

namespace pelloria {

class CommonManagers;

// The base of every full screen: stacked layers, the background one (index 0) scaled to cover
// the stage, the content ones scaled to fit the 480 x 762 design space and centred once
// resizeStageHandler() runs, and the hooks the screen director drives.
class BaseGamePanel : public Panel {
 public:
  using Panel::Panel;

  virtual void resizeStageHandler();
  virtual void updateLogic(double stepMs) {}
  virtual void renderDisplay(double alpha) {}
  virtual void pause() {}
  virtual void resume() {}
  // Strips every child, then leaves the parent disposed; the manager's later close and
  // disposal do no harm.
  virtual void destroy();

  const std::vector<std::shared_ptr<platform::Sprite>>& layers() const { return _layers; }

 protected:
  virtual int numLayers() const { return 2; }
  void loadAssets() override;
  virtual void buildElements() {}
  virtual void positionElements() {}
  virtual void exit() {}
  void removeAllDisplayObjects();
  // The device's back key, kept from quitting the app and handed to the screen director until
  // destroy().
  void forwardBackKey(const std::shared_ptr<platform::IRuntime>& runtime);

  std::shared_ptr<CommonManagers> _gameContext;
  std::vector<std::shared_ptr<platform::Sprite>> _layers;

 private:
  void onBackKey(platform::Event& event);

  std::weak_ptr<platform::IRuntime> _backKeyRuntime;
  platform::Listener _onBackKey;
};

}  // namespace pelloria
