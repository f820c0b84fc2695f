#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/Sprite.h"
#include "platform/events/Listener.h"

namespace pelloria {

namespace platform {
class Button;
class Image;
class IRuntime;
}  // namespace platform

class CommonManagers;
class IQorEventBus;
class PlayerData;
class QorTextField;

// The lives a player has and the time to the next one, read from the player record once a
// second. At no lives its plus button pulses and, on a widget made with the button, a touch
// anywhere on it asks for the get-lives popup.
class LivesDisplay : public platform::Sprite {
 public:
  static constexpr const char* FULL = " full";

  static std::shared_ptr<LivesDisplay> create() { return std::shared_ptr<LivesDisplay>(new LivesDisplay()); }

  // The runtime's timer drives the refresh; without one the widget shows its first reading.
  void initialize(const CommonManagers& managers, std::weak_ptr<platform::IRuntime> runtime, bool doShowGetButton);
  void dispose() override;

  const std::shared_ptr<QorTextField>& countdownText() const { return _countdownText; }
  const std::shared_ptr<QorTextField>& numLivesLeftText() const { return _numLivesLeftText; }
  const std::shared_ptr<platform::Button>& getLivesButton() const { return _getLivesButton; }
  bool isGetLivesButtonTweening() const { return _isGetLivesButtonTweening; }

 protected:
  LivesDisplay() = default;

 private:
  void build(const CommonManagers& managers);
  void update();
  void pulseOnce();
  void stopPulse();
  void onTouch(platform::Event& event);

  std::shared_ptr<IQorEventBus> _eventBus;
  std::shared_ptr<PlayerData> _playerData;
  std::weak_ptr<platform::IRuntime> _runtime;
  std::shared_ptr<platform::Image> _heartBody;
  std::shared_ptr<platform::Image> _countdownBack;
  std::shared_ptr<QorTextField> _countdownText;
  std::shared_ptr<QorTextField> _numLivesLeftText;
  std::shared_ptr<platform::Button> _getLivesButton;
  std::uint64_t _gameTimer = 0;
  bool _doShowGetButton = false;
  bool _isGetLivesButtonTweening = false;
  platform::Listener _onTouch;
};

}  // namespace pelloria
