#pragma once

#include <memory>

#include "core/panels/BaseGamePanel.h"
#include "platform/events/Listener.h"

namespace pelloria {

namespace platform {
class Button;
class DisplayObject;
class Image;
class Texture;
}  // namespace platform

class ISoundManager;

// The base of every popup: a scrim over the whole stage that takes every touch, a container
// centred in the design space, an optional close button and the appear and disappear
// animations. A popup never closes itself: disappear() ends with "popupDisappearComplete"
// {popup} on the popup, and whoever opened it closes it then.
class BasePopup : public BaseGamePanel {
 public:
  static constexpr int SCRIM_LAYER = 0;
  static constexpr int POPUP_LAYER = 1;

  using BaseGamePanel::BaseGamePanel;

  void resizeStageHandler() override;
  virtual void appear();
  virtual void disappear();
  void destroy() override;

  const std::shared_ptr<platform::Image>& scrim() const { return _scrim; }
  const std::shared_ptr<platform::Sprite>& popupContainer() const { return _popupContainer; }
  const std::shared_ptr<platform::Button>& closeButton() const { return _closeButton; }

 protected:
  void loadAssets() override;
  void buildElements() override;
  void positionElements() override;
  // Sets _back: the texture stretched to the size, centred on the popup's container.
  void makeBack(const std::shared_ptr<platform::Texture>& texture, float width, float height);
  // Needs _back: the button sits 14 design pixels in from the back's top-right corner.
  void makeCloseButton();
  // The button closes the popup from now on; releaseCloseButton() stops that.
  void useAsCloseButton(std::shared_ptr<platform::Button> button);
  void releaseCloseButton();
  // A button of two atlas pictures, pivoted at its centre, added to the popup's container.
  std::shared_ptr<platform::Button> addButton(const char* up, const char* down);
  virtual void onDisappearComplete();
  virtual void onCloseButtonClicked() { disappear(); }

  std::shared_ptr<platform::Image> _scrim;
  std::shared_ptr<platform::Sprite> _popupContainer;
  std::shared_ptr<platform::DisplayObject> _back;
  std::shared_ptr<platform::Button> _closeButton;
  std::shared_ptr<ISoundManager> _soundManager;

 private:
  platform::Listener _onCloseTriggered;
};

}  // namespace pelloria
