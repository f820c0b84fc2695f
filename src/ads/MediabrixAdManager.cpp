/*
 * Tracks a load state for each MediaBrix zone and asks the provider to load and show ads. A
 * preload marks the zone as loading and sends its texts, a ready event marks the zone named in its
 * message as loaded, and showAd uses that mark up. initialize must come first: without a provider,
 * preloads do nothing and showAd gives false. The icon addresses are shared by all managers, set
 * by configure and read whenever parameters are built.
 */
#include "ads/MediabrixAdManager.h"

#include "core/ads/MediabrixAdEvent.h"
#include "core/ads/MediabrixConstants.h"
#include "core/app/IApplicationContext.h"
#include "core/data/GameSettings.h"
#include "core/data/SettingForms.h"

namespace pelloria {

namespace {

using Manager = MediabrixAdManager;
using Keys = MediabrixConstants;

// The defaults hold until configure replaces them.
struct Icons {
  std::string heart = Manager::DEFAULT_HEART_ICON;
  std::string ad = Manager::DEFAULT_AD_ICON;
};

Icons& icons() {
  static Icons configured;
  return configured;
}

const IMediabrixProvider::Parameters& rescueTexts() {
  static const IMediabrixProvider::Parameters texts = {
      {Keys::AD_PARAM_RESCUE_TEXT, "is here to help!"},
      {Keys::AD_PARAM_ENTICE_TEXT, "Watch a short message and get"},
      {Keys::AD_PARAM_USE_MBUTTON, "true"},
      {Keys::AD_PARAM_UID, "UID"},
  };
  return texts;
}

}  // namespace

void MediabrixAdManager::configure(const GameSettings& settings) {
  // Affects only parameters built from now on; a zone already requested was sent the earlier
  // addresses.
  icons() = {settings.get(SETTING_HEART_ICON, DEFAULT_HEART_ICON, SettingForms::isSecureAddress),
             settings.get(SETTING_AD_ICON, DEFAULT_AD_ICON, SettingForms::isSecureAddress)};
}

// A zone that matches none of the names below gets just the zone entry, without texts.
IMediabrixProvider::Parameters MediabrixAdManager::loadParameters(const std::string& zone) {
  IMediabrixProvider::Parameters texts{{AD_PARAM_ZONE, zone}};
  if (zone == "Android_Rally") {
    texts.insert({{Keys::AD_PARAM_RESCUE_TITLE, "Rescue title"},
                  {Keys::AD_PARAM_RESCUE_TEXT, "Rescue text"},
                  {Keys::AD_PARAM_ENTICE_TEXT, "Entice text"},
                  {Keys::AD_PARAM_REWARD_TEXT, "loading . . ."},
                  {Keys::AD_PARAM_LOADING_TEXT, "loading . . ."},
                  {Keys::AD_PARAM_OPTIN_BUTTON_TEXT, "Optin Button text"},
                  {Keys::AD_PARAM_UID, "UID"}});
  } else if (zone == "Android_Rewards") {
    texts.insert({{Keys::AD_PARAM_REWARD_TEXT, "Reward text"}, {Keys::AD_PARAM_ACHIEVEMENT_TEXT, "Achievment text"}});
  } else if (zone == "Android_Rescue_Lives") {
    texts.insert(rescueTexts().begin(), rescueTexts().end());
    texts.insert({{Keys::AD_PARAM_RESCUE_TITLE, "Need more lives?"},
                  {Keys::AD_PARAM_REWARD_TEXT, "an extra life!"},
                  {Keys::AD_PARAM_OPTIN_BUTTON_TEXT, "Tap for your free life!"},
                  {Keys::AD_PARAM_REWARD_ICON, icons().heart}});
  } else if (zone == "Android_Rescue_Moves") {
    texts.insert(rescueTexts().begin(), rescueTexts().end());
    texts.insert({{Keys::AD_PARAM_RESCUE_TITLE, "Need more moves?"},
                  {Keys::AD_PARAM_REWARD_TEXT, "2 extra moves!"},
                  {Keys::AD_PARAM_OPTIN_BUTTON_TEXT, "Tap for your free moves!"},
                  {Keys::AD_PARAM_REWARD_ICON, icons().ad}});
  }
  return texts;
}

void MediabrixAdManager::initialize(const std::shared_ptr<IApplicationContext>& context) {
  _context = context;
  // Initialising again forgets earlier loads, so each zone must be preloaded and reported ready
  // anew.
  _adLoadedInfo.clear();
  _adsProvider = context ? context->getRealization<IMediabrixProvider>() : nullptr;
  // Of the provider's events only the ready report changes a zone.
  _onReady = platform::makeListener([this](platform::Event& event) { onReady(event); }, _token);
  if (!_adsProvider) return;
  // The listener goes in before the resume, so a ready report set off by resuming isn't missed.
  _adsProvider->addEventListener(MediabrixAdEvent::EVENT_AD_READY, _onReady);
  _adsProvider->resume();
}

void MediabrixAdManager::destroy() {
  if (_adsProvider) _adsProvider->removeEventListener(MediabrixAdEvent::EVENT_AD_READY, _onReady);
  _onReady.reset();
}

void MediabrixAdManager::onReady(platform::Event& event) {
  // The cast is unchecked: it relies on the provider sending this event type only as a
  // MediabrixAdEvent.
  const auto& ready = static_cast<MediabrixAdEvent&>(event);
  // The message is the map key, so it must match the zone's name exactly for checkIfAdIsAvailable
  // to find it.
  _adLoadedInfo[ready.message().value_or("")] = AD_LOADED;
}

void MediabrixAdManager::preloadRallyAd() { preload(adZoneRally()); }
void MediabrixAdManager::preloadRewardsAd() { preload(adZoneRewards()); }
void MediabrixAdManager::preloadRescueLivesAd() { preload(adZoneRescueLives()); }
void MediabrixAdManager::preloadRescueMovesAd() { preload(adZoneRescueMoves()); }

void MediabrixAdManager::preload(const std::string& zone) {
  if (!_adsProvider || checkIfAdIsAvailable(zone)) return;
  // Marked before the request, because a ready report arriving inside checkForAd would otherwise
  // be overwritten and the loaded ad lost.
  _adLoadedInfo[zone] = AD_LOADING_IN_PROGRESS;
  _adsProvider->checkForAd(zone, loadParameters(zone));
}

bool MediabrixAdManager::checkIfAdIsAvailable(const std::string& zone) const {
  const auto found = _adLoadedInfo.find(zone);
  // A zone never preloaded has no entry and counts as unavailable, as does one still loading:
  // state 1 fails the test, state 2 passes.
  return found != _adLoadedInfo.end() && found->second == AD_LOADED;
}

bool MediabrixAdManager::showAd(const std::string& adType, const std::string& zone) {
  if (!_adsProvider || !checkIfAdIsAvailable(zone)) return false;
  // Emptied before the show, so a ready report for the next ad that arrives during the call isn't
  // wiped, and a second showAd gives false until then.
  _adLoadedInfo[zone] = AD_NOT_LOADED;
  _adsProvider->show(adType, IMediabrixProvider::Parameters{{AD_PARAM_ZONE, zone}});
  // True means the show was requested; whether the ad really ran comes later through the
  // provider's events.
  return true;
}

void MediabrixAdManager::activate() {
  if (_adsProvider) _adsProvider->resume();
}

void MediabrixAdManager::deactivate() {
  if (_adsProvider) _adsProvider->pause();
}

void MediabrixAdManager::exiting() {
  if (_adsProvider) _adsProvider->destroy();
}

}  // namespace pelloria
