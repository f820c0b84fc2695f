#pragma once

#include <array>
#include <memory>

#include "core/panels/BasePopup.h"
#include "platform/events/Listener.h"

namespace pelloria {

class BuyCoinsButton;
class CoinsDisplay;
class IAdMediator;
class IAnalyticManager;
class IQorEventBus;
class PlayerData;
class QorTextField;
class RandomSource;
class WatchAdForCoinsButton;

// "Get Coins!": four coin packs and an ad for coins. A pack press locks the close and the packs
// under a purchase scrim and asks the store; a confirmation closes the shop, a failure or a
// cancel unlocks it, and a store that stays silent for 30 seconds of play counts as a failure
// naming no pack, which also shows the error popup.
class GetCoinsPopup : public BasePopup {
 public:
  static constexpr const char* HEADER = "Get Coins!";
  static constexpr const char* PURCHASE_FAILED_MESSAGE_START = "An error has occurred during your purchase attempt.";
  static constexpr double PURCHASE_TIMEOUT_SECONDS = 30;

  explicit GetCoinsPopup(const std::shared_ptr<IApplicationContext>& context);

  // The ad play flow's: an opt-in ad ended unwatched.
  void removeTopScrim();
  void disappear() override;
  void dispose() override;

  static std::string purchaseFailedMessage();
  // The sticker's draw; the process-wide source unless a test scripts one, which then must
  // outlive the shops it opens.
  static void setRandomSource(RandomSource* random) { randomSource() = random; }

  const std::array<std::shared_ptr<BuyCoinsButton>, 4>& buyCoinsButtons() const { return _buyCoinsButtons; }
  const std::shared_ptr<WatchAdForCoinsButton>& watchAdButton() const { return _watchAdButton; }
  const std::shared_ptr<CoinsDisplay>& coinsDisplay() const { return _coinsDisplay; }
  const std::shared_ptr<platform::Image>& calloutSticker() const { return _calloutSticker; }
  const std::shared_ptr<platform::DisplayObject>& topScrim() const { return _topScrim; }

 protected:
  void loadAssets() override;
  void buildElements() override;

 private:
  static RandomSource*& randomSource();
  void buildPacks();
  void buildSticker();
  void addListeners();
  void removeListeners();
  void onPackPressed(platform::Event& event);
  void onWatchAdPressed();
  void onOutcome(platform::Event& event);
  void onPurchaseTimedOut();
  void setLocked(bool locked);
  void showTopScrim();
  void openErrorPopup();

  std::shared_ptr<IAdMediator> _adMediator;
  std::shared_ptr<IAnalyticManager> _analytics;
  std::shared_ptr<IQorEventBus> _eventBus;
  std::shared_ptr<PlayerData> _playerData;
  std::shared_ptr<QorTextField> _header;
  std::shared_ptr<CoinsDisplay> _coinsDisplay;
  std::array<std::shared_ptr<BuyCoinsButton>, 4> _buyCoinsButtons;
  std::shared_ptr<WatchAdForCoinsButton> _watchAdButton;
  std::shared_ptr<platform::Image> _calloutSticker;
  std::shared_ptr<platform::DisplayObject> _topScrim;
  platform::Listener _onPackPressed;
  platform::Listener _onWatchAdPressed;
  platform::Listener _onOutcome;
};

}  // namespace pelloria
