#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ads/MediabrixAdManager.h"
#include "ads/SupersonicAdManager.h"
#include "core/ads/IAdMediator.h"
#include "platform/events/Listener.h"

namespace pelloria {

class IAnalyticManager;
class IQorEventBus;

// The ad mediator over MediaBrix and Supersonic. A kind is available when the player record's
// gate allows it and a network has it (MediaBrix first, where usable; Supersonic for the
// interstitial and the opt-in kinds); that check also picks the network on which showAd shows
// the kind. The networks' events are re-sent on the bus as AdMediatorEvents, but an ad's
// outcome only from the network that shows the last shown ad, until it ends: a report of any
// other network, or one after the end, would pay a reward or end a flow for an ad never seen.
class AdMediator : public IAdMediator, public std::enable_shared_from_this<AdMediator> {
 public:
  static constexpr const char* MEDIABRIX = "Mediabrix";
  static constexpr const char* SUPERSONIC = "Supersonic";

  // Made and initialised with the context.
  static std::shared_ptr<AdMediator> create(const std::shared_ptr<IApplicationContext>& context);

  const ProviderMap* currentAdProvider() const override { return &_currentAdProvider; }
  const std::optional<std::string>& currentAdType() const override { return _currentAdType; }
  // An empty kind ends the shown ad: later outcomes of its network are not re-sent.
  void setCurrentAdType(std::optional<std::string> type) override;

  void initialize(const std::shared_ptr<IApplicationContext>& context) override;
  void destroy() override;
  void preloadOptInAd() override {}
  void preloadInterstitialAd() override;
  void preloadRescueLivesAd() override;
  void preloadRescueMovesAd() override;
  bool checkOptInAdAvailability() override;
  bool checkInterstitialAdAvailability() override;
  bool checkRescueLivesAdAvailability() override;
  bool checkRescueMovesAdAvailability() override;
  bool playOptInAdImmediately() override { return false; }
  bool showAd(const std::string& kind) override;
  void activate() override { _mediabrix.activate(); }
  void deactivate() override { _mediabrix.deactivate(); }

  // MediaBrix is used off Android and below Android 5; asked afresh each time.
  static bool isMedibrixSdkOk();
  const std::optional<std::string>& showingProvider() const { return _showingProvider; }

 private:
  bool checkAvailability(const std::string& kind);
  void forward(const std::string& provider, platform::Event& event);

  std::shared_ptr<IApplicationContext> _context;
  std::shared_ptr<IQorEventBus> _eventBus;
  std::shared_ptr<IAnalyticManager> _analytics;
  ProviderMap _currentAdProvider;
  std::optional<std::string> _currentAdType;
  std::optional<std::string> _showingProvider;
  MediabrixAdManager _mediabrix;
  SupersonicAdManager _supersonic;
  AdMediator() = default;

  platform::Listener _onMediabrix;
  platform::Listener _onSupersonic;
};

}  // namespace pelloria
