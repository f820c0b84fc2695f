#pragma once

#include <memory>
#include <string>

#include "platform/display/Sprite.h"
#include "platform/events/Listener.h"

namespace pelloria {

namespace platform {
class Button;
}

class CommonManagers;
class IQorEventBus;
class QorTextField;

// The offer of a rescue ad of one kind: a touch that begins anywhere on it asks the ad play
// flow for that ad, with no sound and no lock, since the ad's end decides what follows.
class WatchRescueAdButton : public platform::Sprite {
 public:
  static constexpr const char* FOOTER = "Watch an ad";

  static std::shared_ptr<WatchRescueAdButton> create() {
    return std::shared_ptr<WatchRescueAdButton>(new WatchRescueAdButton());
  }

  void initialize(const CommonManagers& managers, std::string adType, const std::string& message);
  void dispose() override;

  const std::shared_ptr<QorTextField>& messageText() const { return _messageText; }

 protected:
  WatchRescueAdButton() = default;

 private:
  void onTouch(platform::Event& event);

  std::string _adType;
  std::shared_ptr<IQorEventBus> _eventBus;
  std::shared_ptr<platform::Button> _button;
  std::shared_ptr<QorTextField> _messageText;
  std::shared_ptr<QorTextField> _footerText;
  platform::Listener _onTouch;
};

}  // namespace pelloria
