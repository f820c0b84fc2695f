#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/ads/IMediabrixProvider.h"
#include "platform/events/Listener.h"
#include "platform/events/OwnerToken.h"

namespace pelloria {

class GameSettings;
class IApplicationContext;

// The game's side of MediaBrix: its four zones, the texts each zone is loaded with, and which
// zones hold an ad now. A zone counts as loaded from the network's ready report until it is
// shown; a failed load leaves it loading, and the next preload asks again.
class MediabrixAdManager {
 public:
  static constexpr int AD_NOT_LOADED = 0;
  static constexpr int AD_LOADING_IN_PROGRESS = 1;
  static constexpr int AD_LOADED = 2;

  static constexpr const char* AD_PARAM_ZONE = "zone";  // the other keys: MediabrixConstants

  // The icons the network's rescue screens show, fetched by the network, never by the game.
  static constexpr const char* SETTING_HEART_ICON = "ads.mediabrix.heartIconUrl";
  static constexpr const char* SETTING_AD_ICON = "ads.mediabrix.adIconUrl";
  static constexpr const char* DEFAULT_HEART_ICON = "https://content.pelloria.example/images/heart_full.png";
  static constexpr const char* DEFAULT_AD_ICON = "https://content.pelloria.example/images/ad_available.png";
  static void configure(const GameSettings& settings);

  static constexpr const char* ZONE_RALLY = "Android_Rally";  // the interstitials' zone

  const char* adZoneRally() const { return ZONE_RALLY; }
  const char* adZoneRewards() const { return "Android_Rewards"; }
  const char* adZoneRescueLives() const { return "Android_Rescue_Lives"; }
  const char* adZoneRescueMoves() const { return "Android_Rescue_Moves"; }

  // Takes the provider, hears its events and resumes the network.
  void initialize(const std::shared_ptr<IApplicationContext>& context);
  void destroy();

  const std::map<std::string, int>& adLoadedInfo() const { return _adLoadedInfo; }
  const std::shared_ptr<IMediabrixProvider>& adsProvider() const { return _adsProvider; }

  void preloadRallyAd();
  void preloadRewardsAd();
  void preloadRescueLivesAd();
  void preloadRescueMovesAd();
  bool checkIfAdIsAvailable(const std::string& zone) const;
  // False when the zone holds no ad; otherwise the zone is emptied and the show requested.
  bool showAd(const std::string& adType, const std::string& zone);
  void activate();
  void deactivate();
  // Shuts the network down; nothing calls it.
  void exiting();

  // The texts a zone is loaded with.
  static IMediabrixProvider::Parameters loadParameters(const std::string& zone);

 private:
  void preload(const std::string& zone);
  void onReady(platform::Event& event);

  std::shared_ptr<IApplicationContext> _context;
  std::shared_ptr<IMediabrixProvider> _adsProvider;
  std::map<std::string, int> _adLoadedInfo;
  platform::Listener _onReady;
  platform::OwnerToken _token;
};

}  // namespace pelloria
