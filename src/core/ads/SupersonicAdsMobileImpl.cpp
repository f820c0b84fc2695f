/*
 * Links the device's Supersonic SDK to listeners on the provider. Calls go down through init and
 * show; reports come back through onReport, which updates two availability flags and dispatches an
 * event. Those flags are the only knowledge isAvailable and show have of the SDK's state, so init
 * must run before either can find an interstitial or rewarded video ready.
 */
#include "core/ads/SupersonicAdsMobileImpl.h"

#include <array>

#include "core/ads/SupersonicAdEvent.h"
#include "core/ads/SupersonicAdsConstants.h"

namespace pelloria {

namespace {

using Sdk = platform::SupersonicSdk;
using Report = Sdk::Report;
using Event = SupersonicAdEvent;

// The event of each report, in the order of the SDK's reports.
constexpr std::array<const char*, Sdk::REPORT_COUNT> EVENT_OF_REPORT = {
    Event::IS_INIT_SUCCESS_EVENT,   Event::IS_INIT_FAIL_EVENT,        Event::IS_AVAILABILITY_EVENT,
    Event::IS_AD_CLICKED_EVENT,     Event::IS_DID_CLOSE_EVENT,        Event::IS_SHOW_FAIL_EVENT,
    Event::IS_SHOW_SUCCESS_EVENT,   Event::RV_INIT_SUCCESS_EVENT,     Event::RV_INIT_FAIL_EVENT,
    Event::RV_NO_MORE_OFFERS_EVENT, Event::RV_AD_CREDITED_EVENT,      Event::RV_DID_CLOSE_EVENT,
    Event::IOS_RV_SHOW_FAIL_EVENT,  Event::IOS_RV_WILL_OPEN_EVENT,    Event::OW_AD_CREDITED_EVENT,
    Event::OW_AD_CREDITED_FAILED_EVENT, Event::OW_SHOW_FAIL_EVENT,    Event::OW_SHOW_SUCCESS_EVENT,
    Event::OW_DID_CLOSE_EVENT,
};

}  // namespace

// The key and user id are kept because show needs them again for the offer wall.
void SupersonicAdsMobileImpl::init(std::string appKey, std::string userId, std::optional<Parameters> rewardedParams) {
  _appKey = std::move(appKey);
  _userId = std::move(userId);
  auto& sdk = Sdk::device();
  sdk.subscribe([this](Report report, const std::optional<std::string>& message) { onReport(report, message); },
                _token);
  sdk.start();
  sdk.initInterstitial(_appKey, _userId);
  sdk.initRewardedVideo(_appKey, _userId, std::move(rewardedParams));
}

// The flags change before the dispatch, so a listener that calls isAvailable or show from its
// handler gets the new answer. The provider must be owned by a shared_ptr, as shared_from_this
// requires.
void SupersonicAdsMobileImpl::onReport(Report report, const std::optional<std::string>& message) {
  // An absent message compares unequal to "true", so it clears the flag.
  if (report == Report::InterstitialAvailability) _interstitialAvailable = message == "true";
  if (report == Report::RewardedInitSuccess) _rewardedAvailable = true;
  // Being credited or closing a video leaves the flag alone; only these two reports clear it.
  if (report == Report::RewardedInitFail || report == Report::RewardedNoMoreOffers) _rewardedAvailable = false;
  const auto keepAlive = shared_from_this();  // a listener may let the provider go
  // The report's number is the table index, so a change in the SDK's report order must be mirrored
  // in the table.
  Event event(EVENT_OF_REPORT[static_cast<int>(report)], message);
  dispatchEvent(event);
}

bool SupersonicAdsMobileImpl::isAvailable(const std::string& adType, const std::optional<Parameters>&) const {
  if (adType == SupersonicAdsConstants::AD_TYPE_INTERSTITIAL) return _interstitialAvailable;
  if (adType == SupersonicAdsConstants::AD_TYPE_REWARDED) return _rewardedAvailable;
  return true;
}

void SupersonicAdsMobileImpl::show(const std::string& adType, const std::optional<Parameters>& params) {
  auto& sdk = Sdk::device();
  if (adType == SupersonicAdsConstants::AD_TYPE_INTERSTITIAL) {
    if (_interstitialAvailable) return sdk.showInterstitial();
    Event failed(Event::IS_SHOW_FAIL_EVENT);
    dispatchEvent(failed);
  } else if (adType == SupersonicAdsConstants::AD_TYPE_REWARDED) {
    if (_rewardedAvailable) return sdk.showRewardedVideo();
    Event failed(Event::IOS_RV_SHOW_FAIL_EVENT);
    dispatchEvent(failed);
  } else if (adType == SupersonicAdsConstants::AD_TYPE_OFFERWALL) {
    sdk.showOfferwall(_appKey, _userId, params);
  }
}

void SupersonicAdsMobileImpl::destroy() { Sdk::device().unsubscribe(); }

}  // namespace pelloria
