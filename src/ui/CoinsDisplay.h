#pragma once

#include <array>
#include <memory>

#include "platform/display/Sprite.h"
#include "platform/events/Listener.h"

namespace pelloria {

namespace platform {
class Button;
class Image;
}  // namespace platform

class CommonManagers;
class IAdMediator;
class IAnalyticManager;
class IQorEventBus;
class ISoundManager;
class ITextureManager;
class PlayerData;
class QorTextField;

// The player's coins on a bar, with a button at its end that invites getting coins or, while
// an opt-in ad can be watched, shows one is there. The button's kind is asked again at every
// change of the count and whenever an ad becomes ready. On a widget with a button a touch that
// begins anywhere on it opens the shop.
class CoinsDisplay : public platform::Sprite {
 public:
  static constexpr int BUTTON_STANDARD = 0;
  static constexpr int BUTTON_GIFT_SMALL = 1;
  static constexpr int BUTTON_GIFT_LARGE = 2;
  static constexpr std::array<const char*, 3> BUTTON_IMAGE_PREFIXES = {"getCoinsButton", "adAvailableButtonSmall",
                                                                       "adAvailableButtonLarge"};
  static constexpr double LARGE_COUNT_SIZE = 17;
  static constexpr double COUNT_SIZE = 19.2;

  static std::shared_ptr<CoinsDisplay> create(const CommonManagers& managers, bool doShowButton,
                                              bool doShowLargeButton);

  // Builds the button of the kind now due when it has none or another kind.
  void maybeRemakeButton();
  void dispose() override;

  const std::shared_ptr<QorTextField>& coinsText() const { return _coinsText; }
  const std::shared_ptr<platform::Button>& button() const { return _button; }
  int currentButtonType() const { return _currentButtonType; }

 protected:
  CoinsDisplay(bool doShowButton, bool doShowLargeButton)
      : _doShowButton(doShowButton), _doShowLargeButton(doShowLargeButton) {}

 private:
  void build(const CommonManagers& managers);
  int dueButtonType() const;
  void writeCount();
  void onTouch(platform::Event& event);

  const bool _doShowButton;
  const bool _doShowLargeButton;
  std::shared_ptr<IAdMediator> _adMediator;
  std::shared_ptr<IAnalyticManager> _analytics;
  std::shared_ptr<IQorEventBus> _eventBus;
  std::shared_ptr<PlayerData> _playerData;
  std::shared_ptr<ISoundManager> _soundManager;
  std::shared_ptr<ITextureManager> _textures;
  std::shared_ptr<platform::Image> _back;
  std::shared_ptr<QorTextField> _coinsText;
  std::shared_ptr<platform::Button> _button;
  int _currentButtonType = BUTTON_STANDARD;
  platform::Listener _onTouch;
  platform::Listener _onCountChanged;
  platform::Listener _onAdReady;
};

}  // namespace pelloria
