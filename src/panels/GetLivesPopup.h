#pragma once

#include <cstdint>
#include <memory>

#include "core/panels/BasePopup.h"
#include "platform/events/Listener.h"

namespace pelloria {

namespace platform {
class IRuntime;
}

class CoinsDisplay;
class IAnalyticManager;
class IQorEventBus;
class LivesDisplay;
class PlayerData;
class QorTextField;
class WatchRescueAdButton;

// "Out of Lives!": offers a rescue-lives ad or, when none is ready, a refill of every life for
// 99 coins; short of coins it opens the shop above and stays. It looks once a second whether a
// life came back, and then goes.
class GetLivesPopup : public BasePopup {
 public:
  static constexpr const char* HEADER = "Out of Lives!";
  static constexpr const char* REFILL_LABEL = "Refill Lives!";

  explicit GetLivesPopup(const std::shared_ptr<IApplicationContext>& context);

  // Leaving ends the poll and the refill, so nothing asks for a second close.
  void disappear() override;
  void dispose() override;

  const std::shared_ptr<CoinsDisplay>& coinsDisplay() const { return _coinsDisplay; }
  const std::shared_ptr<LivesDisplay>& livesDisplay() const { return _livesDisplay; }
  const std::shared_ptr<platform::Button>& refillButton() const { return _refillButton; }
  const std::shared_ptr<WatchRescueAdButton>& rescueAdButton() const { return _rescueAdButton; }
  const std::shared_ptr<platform::DisplayObject>& adAvailableIcon() const { return _adAvailableIcon; }

 protected:
  void buildElements() override;

 private:
  void buildOffer(float backHeight);
  void buildRefillButton(float backHeight);
  void onRefillClicked();
  void poll();
  void stop();

  std::shared_ptr<IAnalyticManager> _analytics;
  std::shared_ptr<IQorEventBus> _eventBus;
  std::shared_ptr<PlayerData> _playerData;
  std::weak_ptr<platform::IRuntime> _runtime;
  std::shared_ptr<QorTextField> _header;
  std::shared_ptr<CoinsDisplay> _coinsDisplay;
  std::shared_ptr<LivesDisplay> _livesDisplay;
  std::shared_ptr<platform::Button> _refillButton;
  std::shared_ptr<WatchRescueAdButton> _rescueAdButton;
  std::shared_ptr<platform::DisplayObject> _adAvailableIcon;
  std::uint64_t _timer = 0;
  platform::Listener _onRefill;
};

}  // namespace pelloria
