#pragma once

#include <memory>
#include <string>

#include "core/panels/BaseGamePanel.h"
#include "platform/events/Listener.h"

namespace pelloria {

class IQorEventBus;
class ISoundManager;
class ITextureManager;
class QorTextField;

namespace platform {
class Button;
}

// The title screen: background, logo, a joke tagline re-rolled by a touch ending at the very
// top of the screen, and a pulsing play button that leads to level select. It starts the music.
class IntroPanel : public BaseGamePanel {
 public:
  using BaseGamePanel::BaseGamePanel;

  static constexpr double TAGLINE_TOUCH_TOP = 20;  // stage pixels

  // Four pieces: the opening, an amount and "% ", a comparative, a noun, and "!".
  static std::string makeTagline();

  void updateLogic(double stepMs) override;
  void destroy() override;

  const std::shared_ptr<QorTextField>& tagline() const { return _specialLabel; }
  const std::shared_ptr<platform::Button>& playButton() const { return _playButton; }

 protected:
  void loadAssets() override;
  void buildElements() override;

 private:
  void buildBackground();
  void buildLogo();
  void buildTagline();
  void buildPlayButton();
  void onPlayButtonTriggered();
  void onTouch(platform::Event& event);

  std::shared_ptr<IQorEventBus> _eventBus;
  std::shared_ptr<ISoundManager> _soundManager;
  std::shared_ptr<ITextureManager> _textureManager;
  std::shared_ptr<QorTextField> _specialLabel;
  std::shared_ptr<platform::Button> _playButton;
  double _playButtonOscillateCount = 0;
  platform::Listener _onPlayTriggered;
  platform::Listener _onTouch;
};

}  // namespace pelloria
