/*
 * Passes ad requests to the device's SDK and turns its callbacks into events. A request records
 * its ad type and raises the in-progress flag before the SDK is called; the answer arrives later
 * through onCallback, which dispatches the event and then clears both on a final result. Loads
 * also carry texts merged from the request and the stored defaults.
 */
#include "core/ads/AdsProviderMediabrixMobileImpl.h"

#include "core/ads/MediabrixAdEvent.h"
#include "core/ads/MediabrixConstants.h"

namespace pelloria {

namespace {

using Sdk = platform::MediabrixSdk;
using Constants = MediabrixConstants;

}  // namespace

// Serves both as the initial defaults and as the list of keys each load sends; clearParameters
// empties only the former.
const std::vector<std::pair<const char*, const char*>> AdsProviderMediabrixMobileImpl::DEFAULT_PARAMETERS = {
    {Constants::AD_PARAM_USE_MBUTTON, "true"},   {Constants::AD_PARAM_OPTIN_BUTTON_TEXT, ""},
    {Constants::AD_PARAM_ENTICE_TEXT, ""},       {Constants::AD_PARAM_RESCUE_TITLE, ""},
    {Constants::AD_PARAM_RESCUE_TEXT, ""},       {Constants::AD_PARAM_LOADING_TEXT, ""},
    {Constants::AD_PARAM_UID, ""},               {Constants::AD_PARAM_REWARD_TEXT, ""},
    {Constants::AD_PARAM_REWARD_ICON, ""},       {Constants::AD_PARAM_ACHIEVEMENT_TEXT, ""},
    {Constants::AD_PARAM_FACEBOOK_APP_ID, ""},   {Constants::AD_PARAM_GAME_NAME, ""},
    {Constants::AD_PARAM_TITLE, ""},
};

AdsProviderMediabrixMobileImpl::AdsProviderMediabrixMobileImpl(std::optional<std::string> baseUrl,
                                                               std::optional<std::string> appId) {
  for (const auto& [key, value] : DEFAULT_PARAMETERS) _defaults[key] = value;
  // The callback captures this because shared_from_this cannot be used inside a constructor.
  Sdk::device().start(
      std::move(baseUrl), std::move(appId),
      [this](Sdk::Callback callback, const std::string& text) { onCallback(callback, text); }, _token);
}

// A key outside DEFAULT_PARAMETERS is stored but not sent, since checkForAd walks that list.
bool AdsProviderMediabrixMobileImpl::addParameter(const std::string& key, const std::string& value) {
  _defaults[key] = value;
  return true;
}

std::optional<std::string> AdsProviderMediabrixMobileImpl::zoneOf(const std::optional<Parameters>& params) {
  if (!params) return std::nullopt;
  const auto found = params->find(AD_PARAM_ZONE);
  // A missing, null or empty zone all become no zone.
  if (found == params->end() || !found->second || found->second->empty()) return std::nullopt;
  return found->second;
}

void AdsProviderMediabrixMobileImpl::startRequest(const std::optional<std::string>& adType) {
  _adInProgress = true;
  _currentAdType = adType;
}

bool AdsProviderMediabrixMobileImpl::checkForAd(const std::optional<std::string>& adType,
                                                const std::optional<Parameters>& params) {
  const auto zone = zoneOf(params);
  startRequest(adType);
  Sdk::Parameters texts;
  for (const auto& [key, unused] : DEFAULT_PARAMETERS) {
    std::optional<std::string> value;
    if (params)
      if (const auto given = params->find(key); given != params->end()) value = given->second;
    // Only a null or missing request value falls back; an empty text given by the request is kept.
    // After clearParameters, a key without a request value is sent as null.
    if (!value)
      if (const auto fallback = _defaults.find(key); fallback != _defaults.end()) value = fallback->second;
    texts[key] = value;
  }
  Sdk::device().load(zone, std::move(texts));
  // True means the load was asked for, not that an ad exists; that answer comes as an event.
  return true;
}

bool AdsProviderMediabrixMobileImpl::show(const std::optional<std::string>& adType,
                                          const std::optional<Parameters>& params) {
  const auto zone = zoneOf(params);
  startRequest(adType);
  Sdk::device().show(zone);
  return true;
}

void AdsProviderMediabrixMobileImpl::onCallback(Sdk::Callback callback, const std::string& text) {
  // Indexed by the callback's numeric value, so the order here must match the SDK's enum.
  static constexpr const char* TYPES[] = {MediabrixAdEvent::EVENT_AD_READY, MediabrixAdEvent::EVENT_AD_FAILED,
                                          MediabrixAdEvent::EVENT_AD_STOPPED, MediabrixAdEvent::EVENT_AD_REWARD_CONFIRM,
                                          MediabrixAdEvent::EVENT_AD_STARTED};
  // Requires the provider to be owned by a shared_ptr.
  const auto keepAlive = shared_from_this();  // a listener may let the provider go
  MediabrixAdEvent event(TYPES[static_cast<int>(callback)], _currentAdType, text);
  dispatchEvent(event);
  // After the dispatch, so listeners still see the request's state.
  if (callback == Sdk::Callback::AdReady || callback == Sdk::Callback::AdUnavailable ||
      callback == Sdk::Callback::AdClosed) {
    _adInProgress = false;
    _currentAdType.reset();
  }
}

void AdsProviderMediabrixMobileImpl::destroy() { Sdk::device().shutdown(); }

void AdsProviderMediabrixMobileImpl::pause() { Sdk::device().pause(); }

void AdsProviderMediabrixMobileImpl::resume() { Sdk::device().resume(); }

}  // namespace pelloria
