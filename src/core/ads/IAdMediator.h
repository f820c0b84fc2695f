#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace pelloria {

class IApplicationContext;

// The game's one entry to advertising: availability and shows by ad kind. The kinds are texts
// of their own, unrelated to the numbers of AdTypes.
class IAdMediator {
 public:
  static constexpr const char* INTERSTITIAL_AD = "InterstitialAd";
  static constexpr const char* OPT_IN_AD = "OptInAd";
  static constexpr const char* RESCUE_LIVES_AD = "RescueLivesAd";
  static constexpr const char* RESCUE_MOVES_AD = "RescueMovesAd";
  using ProviderMap = std::map<std::string, std::string>;

  virtual ~IAdMediator() = default;

  // For each kind, the provider chosen by its last passing availability check.
  virtual const ProviderMap* currentAdProvider() const = 0;
  virtual const std::optional<std::string>& currentAdType() const = 0;
  virtual void setCurrentAdType(std::optional<std::string> type) = 0;
  std::string interstitialAd() const { return INTERSTITIAL_AD; }
  std::string optInAd() const { return OPT_IN_AD; }
  std::string rescueLivesAd() const { return RESCUE_LIVES_AD; }
  std::string rescueMovesAd() const { return RESCUE_MOVES_AD; }

  virtual void initialize(const std::shared_ptr<IApplicationContext>& context) = 0;
  virtual void destroy() = 0;
  virtual void preloadOptInAd() = 0;
  virtual void preloadInterstitialAd() = 0;
  virtual void preloadRescueLivesAd() = 0;
  virtual void preloadRescueMovesAd() = 0;
  virtual bool checkOptInAdAvailability() = 0;
  virtual bool checkInterstitialAdAvailability() = 0;
  virtual bool checkRescueLivesAdAvailability() = 0;
  virtual bool checkRescueMovesAdAvailability() = 0;
  virtual bool playOptInAdImmediately() = 0;
  virtual bool showAd(const std::string& kind) = 0;
  virtual void activate() = 0;
  virtual void deactivate() = 0;
};

}  // namespace pelloria
