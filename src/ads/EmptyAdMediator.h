#pragma once

#include "core/ads/IAdMediator.h"

namespace pelloria {

// The null ad mediator, in place until the game installs the real one: no ad is ever
// available or shown, and nothing else happens.
class EmptyAdMediator : public IAdMediator {
 public:
  const ProviderMap* currentAdProvider() const override { return nullptr; }
  const std::optional<std::string>& currentAdType() const override { return _currentAdType; }
  void setCurrentAdType(std::optional<std::string> type) override { _currentAdType = std::move(type); }

  void initialize(const std::shared_ptr<IApplicationContext>& context) override {}
  void destroy() override {}
  void preloadOptInAd() override {}
  void preloadInterstitialAd() override {}
  void preloadRescueLivesAd() override {}
  void preloadRescueMovesAd() override {}
  bool checkOptInAdAvailability() override { return false; }
  bool checkInterstitialAdAvailability() override { return false; }
  bool checkRescueLivesAdAvailability() override { return false; }
  bool checkRescueMovesAdAvailability() override { return false; }
  bool playOptInAdImmediately() override { return false; }
  bool showAd(const std::string& kind) override { return false; }
  void activate() override {}
  void deactivate() override {}

 private:
  std::optional<std::string> _currentAdType;
};

}  // namespace pelloria
