#pragma once

#include <memory>

#include "platform/display/Sprite.h"
#include "platform/events/Listener.h"

namespace pelloria {

namespace platform {
class Button;
}

class CommonManagers;
class QorTextField;

// The shop's offer of coins for an opt-in ad. Built available, a touch that begins on it
// reports "watchAdForCoinsButtonClicked" {button} on the widget; built unavailable it is dimmed,
// says so and takes no touches.
class WatchAdForCoinsButton : public platform::Sprite {
 public:
  static constexpr const char* HEADER = "Free!";
  static constexpr const char* FOOTER = "Watch an ad";
  static constexpr const char* FOOTER_UNAVAILABLE = "Ad currently unavailable.";

  static std::shared_ptr<WatchAdForCoinsButton> create() {
    return std::shared_ptr<WatchAdForCoinsButton>(new WatchAdForCoinsButton());
  }

  void initialize(const CommonManagers& managers, bool adAvailable);
  void dispose() override;

  bool isAdAvailable() const { return _adAvailable; }
  const std::shared_ptr<QorTextField>& footerText() const { return _footerText; }

 protected:
  WatchAdForCoinsButton() = default;

 private:
  void onTouch(platform::Event& event);

  bool _adAvailable = false;
  std::shared_ptr<platform::Button> _button;
  std::shared_ptr<QorTextField> _footerText;
  platform::Listener _onTouch;
};

}  // namespace pelloria
