/*
 * Picks a network for each ad kind, shows the ad there and translates the networks' events into
 * the mediator's own. Static tables drive it: KINDS ties a kind to its player gate, MediaBrix zone
 * and Supersonic type, and two route maps tie a network event to what is sent for it. A successful
 * check fills _currentAdProvider, showAd reads that entry and notes the network in
 * _showingProvider, and forward compares each outcome with it. So a check must come before a show,
 * and initialize before both, since it fetches the providers, bus and analytics and registers the
 * listeners.
 */
#include "ads/AdMediator.h"

#include <map>
#include <vector>

#include "constants/AnalyticsTags.h"
#include "core/CommonManagers.h"
#include "core/ads/AdMediatorEvent.h"
#include "core/ads/MediabrixAdEvent.h"
#include "core/ads/SupersonicAdEvent.h"
#include "core/ads/SupersonicAdsConstants.h"
#include "core/analytic/IAnalyticManager.h"
#include "core/app/IApplicationContext.h"
#include "core/eventbus/IQorEventBus.h"
#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "device/DeviceProperties.h"

namespace pelloria {

namespace {

using Sent = std::vector<const char*>;
using Routes = std::map<std::string, Sent, std::less<>>;

// The keys also serve as the list of event types that initialize subscribes to and destroy
// unsubscribes from, so a new row is heard without further changes.
const Routes& mediabrixRoutes() {
  static const Routes routes = {
      {MediabrixAdEvent::EVENT_AD_FAILED, {AdMediatorEvent::EVENT_AD_FAILED}},
      {MediabrixAdEvent::EVENT_AD_READY, {AdMediatorEvent::EVENT_READY}},
      {MediabrixAdEvent::EVENT_AD_REWARD_CONFIRM, {AdMediatorEvent::EVENT_REWARD_CONFIRM}},
      {MediabrixAdEvent::EVENT_AD_STARTED, {AdMediatorEvent::EVENT_AD_STARTED}},
      {MediabrixAdEvent::EVENT_AD_STOPPED, {AdMediatorEvent::EVENT_AD_STOPPED}},
  };
  return routes;
}

// A credit is a click and then a confirmed reward.
const Routes& supersonicRoutes() {
  using S = SupersonicAdEvent;
  using A = AdMediatorEvent;
  // A stop and a failure both end the shown ad in forward, so IS_INIT_FAIL_EVENT, sent as a stop,
  // ends it just as the show failures do.
  static const Routes routes = {
      {S::EVENT_AD_CLICKED, {A::EVENT_AD_CLICKED}},
      {S::EVENT_AD_FAILED, {A::EVENT_AD_FAILED}},
      {S::EVENT_READY, {A::EVENT_READY}},
      {S::EVENT_REWARD_CONFIRM, {A::EVENT_REWARD_CONFIRM}},
      {S::EVENT_AD_STARTED, {A::EVENT_AD_STARTED}},
      {S::EVENT_AD_STOPPED, {A::EVENT_AD_STOPPED}},
      {S::IS_AD_CLICKED_EVENT, {A::EVENT_AD_CLICKED}},
      {S::IS_SHOW_FAIL_EVENT, {A::EVENT_AD_FAILED}},
      {S::IS_SHOW_SUCCESS_EVENT, {A::EVENT_AD_STARTED}},
      {S::IS_DID_CLOSE_EVENT, {A::EVENT_AD_STOPPED}},
      {S::IS_INIT_FAIL_EVENT, {A::EVENT_AD_STOPPED}},
      {S::OW_AD_CREDITED_EVENT, {A::EVENT_AD_CLICKED, A::EVENT_REWARD_CONFIRM}},
      {S::OW_SHOW_FAIL_EVENT, {A::EVENT_AD_FAILED}},
      {S::OW_SHOW_SUCCESS_EVENT, {A::EVENT_AD_STARTED}},
      {S::OW_DID_CLOSE_EVENT, {A::EVENT_AD_STOPPED}},
      {S::RV_AD_CREDITED_EVENT, {A::EVENT_AD_CLICKED, A::EVENT_REWARD_CONFIRM}},
      {S::IOS_RV_SHOW_FAIL_EVENT, {A::EVENT_AD_FAILED}},
      {S::IOS_RV_WILL_OPEN_EVENT, {A::EVENT_AD_STARTED}},
      {S::RV_DID_CLOSE_EVENT, {A::EVENT_AD_STOPPED}},
  };
  return routes;
}

// The pointer form of dynamic_cast gives null for an event of another class, which then simply
// carries no message.
std::optional<std::string> messageOf(const platform::Event& event) {
  const auto* report = dynamic_cast<const AdNetworkEvent*>(&event);
  return report ? report->message() : std::nullopt;
}

struct KindRow {
  const char* kind;
  bool (PlayerData::*gate)() const;
  const char* zone;
  const char* supersonicType;  // null: no fallback
};

constexpr KindRow KINDS[] = {
    {IAdMediator::INTERSTITIAL_AD, &PlayerData::canWatchInterstitialAd, "Android_Rally",
     SupersonicAdsConstants::AD_TYPE_INTERSTITIAL},
    {IAdMediator::OPT_IN_AD, &PlayerData::canWatchOptInAd, "Android_Rewards", SupersonicAdsConstants::AD_TYPE_REWARDED},
    {IAdMediator::RESCUE_LIVES_AD, &PlayerData::canWatchRescueLivesAd, "Android_Rescue_Lives", nullptr},
    {IAdMediator::RESCUE_MOVES_AD, &PlayerData::canWatchRescueMovesAd, "Android_Rescue_Moves", nullptr},
};

// Compares by text and returns a pointer into the static table, so it stays valid; an unknown kind
// gives null.
const KindRow* rowOf(const std::string& kind) {
  for (const KindRow& row : KINDS)
    if (kind == row.kind) return &row;
  return nullptr;
}

// Gives null as soon as one link of the chain is absent, and checkAvailability then reports no ad.
std::shared_ptr<PlayerData> playerData() {
  const auto managers = CommonManagers::instance();
  const auto data = managers ? managers->dataManager() : nullptr;
  return data ? data->playerData() : nullptr;
}

}  // namespace

// The constructor is private, so make_shared can't be used. initialize runs only once the
// shared_ptr exists, because weak_from_this would be empty inside the constructor.
std::shared_ptr<AdMediator> AdMediator::create(const std::shared_ptr<IApplicationContext>& context) {
  auto mediator = std::shared_ptr<AdMediator>(new AdMediator());
  mediator->initialize(context);
  return mediator;
}

void AdMediator::initialize(const std::shared_ptr<IApplicationContext>& context) {
  _context = context;
  _eventBus = context ? context->getRealization<IQorEventBus>() : nullptr;
  _analytics = context ? context->getRealization<IAnalyticManager>() : nullptr;
  _currentAdProvider.clear();
  // Held while they run, so a listener of a re-sent event may let the mediator go.
  const std::weak_ptr<const void> owner = weak_from_this();
  _onMediabrix = platform::makeListener([this](platform::Event& event) { forward(MEDIABRIX, event); }, owner);
  _onSupersonic = platform::makeListener([this](platform::Event& event) { forward(SUPERSONIC, event); }, owner);
  // The manager hears the ready report before the mediator re-sends it, so the zone already
  // counts as loaded for whoever asks in answer to the re-sent event.
  _mediabrix.initialize(context);
  if (const auto& provider = _mediabrix.adsProvider())
    for (const auto& [type, sent] : mediabrixRoutes()) provider->addEventListener(type, _onMediabrix);
  _supersonic.initialize(context);
  if (const auto& provider = _supersonic.adsProvider())
    for (const auto& [type, sent] : supersonicRoutes()) provider->addEventListener(type, _onSupersonic);
}

// Removal needs the very listener objects that were added, so they are reset only after both
// providers have dropped them.
void AdMediator::destroy() {
  if (const auto& provider = _mediabrix.adsProvider())
    for (const auto& [type, sent] : mediabrixRoutes()) provider->removeEventListener(type, _onMediabrix);
  _mediabrix.destroy();
  if (const auto& provider = _supersonic.adsProvider())
    for (const auto& [type, sent] : supersonicRoutes()) provider->removeEventListener(type, _onSupersonic);
  _supersonic.destroy();
  _onMediabrix.reset();
  _onSupersonic.reset();
  _showingProvider.reset();
  _analytics.reset();
  _eventBus.reset();
  _context.reset();
}

void AdMediator::setCurrentAdType(std::optional<std::string> type) {
  // Tested before the move below, which leaves the argument's text unspecified. A non-empty type
  // leaves the showing network as it is.
  if (!type || type->empty()) _showingProvider.reset();
  _currentAdType = std::move(type);
}

// On Android, version 4 gives true and version 5 gives false; elsewhere the version isn't asked
// for.
bool AdMediator::isMedibrixSdkOk() { return !DeviceProperties::isAndroid() || DeviceProperties::OSVersion() < 5; }

void AdMediator::preloadInterstitialAd() {
  if (isMedibrixSdkOk()) _mediabrix.preloadRallyAd();
}

void AdMediator::preloadRescueLivesAd() {
  if (isMedibrixSdkOk()) _mediabrix.preloadRescueLivesAd();
}

void AdMediator::preloadRescueMovesAd() {
  if (isMedibrixSdkOk()) _mediabrix.preloadRescueMovesAd();
}

bool AdMediator::checkOptInAdAvailability() { return checkAvailability(OPT_IN_AD); }
bool AdMediator::checkInterstitialAdAvailability() { return checkAvailability(INTERSTITIAL_AD); }
bool AdMediator::checkRescueLivesAdAvailability() { return checkAvailability(RESCUE_LIVES_AD); }
bool AdMediator::checkRescueMovesAdAvailability() { return checkAvailability(RESCUE_MOVES_AD); }

bool AdMediator::checkAvailability(const std::string& kind) {
  // The kind must have a row in KINDS, as the result is dereferenced at once; the four callers
  // pass constants that do.
  const KindRow& row = *rowOf(kind);
  const auto player = playerData();
  // The gate comes first, so a player who may not watch causes neither a page view nor a question
  // to a network.
  if (!player || !((*player).*row.gate)()) return false;
  // Sent before the networks are asked, so it also counts placements for which no ad is found.
  if (_analytics)
    _analytics->pageView(AnalyticsTags::PAGE_AD_PLACEMENT_POTENTIAL, std::nullopt, -1, {{"AdType", kind}});
  if (isMedibrixSdkOk() && _mediabrix.checkIfAdIsAvailable(row.zone)) {
    _currentAdProvider[kind] = MEDIABRIX;
    return true;
  }
  // A null type ends the search here. For example, a rescue-lives ad on Android 5 skips MediaBrix,
  // has no Supersonic type and so gives false.
  if (row.supersonicType && _supersonic.adsProvider() && _supersonic.adsProvider()->isAvailable(row.supersonicType)) {
    _currentAdProvider[kind] = SUPERSONIC;
    return true;
  }
  return false;
}

bool AdMediator::showAd(const std::string& kind) {
  if (_analytics) _analytics->pageView(AnalyticsTags::PAGE_AD_PLACEMENT_FILLED, std::nullopt, -1, {{"AdType", kind}});
  const KindRow* row = rowOf(kind);
  const auto entry = _currentAdProvider.find(kind);
  // A kind for which no check has succeeded since initialize has no entry, so it can't be shown.
  if (!row || entry == _currentAdProvider.end()) return false;
  // Set before the network is called, so an outcome reported from inside the show call already
  // matches in forward. The old value is kept for a refused show.
  const auto before = std::exchange(_showingProvider, entry->second);
  bool shown = false;
  if (entry->second == MEDIABRIX) shown = _mediabrix.showAd(row->zone, row->zone);
  else if (row->supersonicType) shown = _supersonic.showAd(row->supersonicType);
  // A refused show leaves an ad that was already running as the one whose outcomes count.
  if (!shown) _showingProvider = before;
  return shown;
}

void AdMediator::forward(const std::string& provider, platform::Event& event) {
  const Routes& routes = provider == MEDIABRIX ? mediabrixRoutes() : supersonicRoutes();
  const auto route = routes.find(event.type());
  if (route == routes.end()) return;
  for (const char* type : route->second) {
    // A ready report may come while no ad is showing, so it is exempt from the match below.
    const bool outcome = std::string_view(type) != AdMediatorEvent::EVENT_READY;
    // An empty _showingProvider differs from any name, so outcomes stop once the ad has ended. The
    // test is repeated for each routed type: if a listener of the click in a credit ends the ad,
    // the reward after it isn't sent.
    if (outcome && _showingProvider != provider) return;
    const bool ends = type == std::string_view(AdMediatorEvent::EVENT_AD_STOPPED) ||
                      type == std::string_view(AdMediatorEvent::EVENT_AD_FAILED);
    // Cleared before the dispatch, so a listener that shows another ad in answer keeps the
    // provider it has just set.
    if (ends) _showingProvider.reset();
    if (!_eventBus) return;
    // The local copy keeps the bus alive through the dispatch even if a listener calls destroy,
    // which resets the member.
    const auto bus = _eventBus;
    bus->dispatchEvent(std::make_shared<AdMediatorEvent>(type, messageOf(event), event.bubbles(), event.cancelable()));
  }
}

}  // namespace pelloria
