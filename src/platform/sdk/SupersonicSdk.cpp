/*
 * Answers the game's ad calls with status reports, leaving fills, timing and playback to _network.
 * Each public request is recorded first and then ignored unless the network is available and start
 * has run, so calls also lists requests that had no effect. Ads are filled on init and again after
 * each close, which keeps a slot ready for the next show.
 */
#include "platform/sdk/SupersonicSdk.h"

namespace pelloria::platform {

// The position is the link to Report: start casts the index to the enum, so index 10,
// "rv_ad_credited", becomes RewardedCredited. A change to one order needs the same change in the
// other.
const std::array<const char*, SupersonicSdk::REPORT_COUNT> SupersonicSdk::REPORT_NAMES = {
    "is_init_success", "is_init_fail",     "is_availability",   "is_ad_clicked", "is_did_close",
    "is_show_fail",    "is_show_success",  "rv_init_success",   "rv_init_fail",  "rv_no_more_offers",
    "rv_ad_credited",  "rv_did_close",     "rv_show_fail",      "rv_will_open",  "ow_ad_credited",
    "ow_ad_credited_failed", "ow_show_fail", "ow_show_success", "ow_did_close",
};

SupersonicSdk& SupersonicSdk::device() {
  static SupersonicSdk sdk;
  return sdk;
}

void SupersonicSdk::attach(std::weak_ptr<IRuntime> runtime, std::weak_ptr<NativeContainer> overlay) {
  _network.attach(std::move(runtime), std::move(overlay));
  unsubscribe();
  _started = false;
  _calls.clear();
}

void SupersonicSdk::setScript(AdScript script) { _network.setScript(std::move(script)); }

// attach clears this class's own state, but keeps the script, which only the network's reset puts
// back to its defaults.
void SupersonicSdk::reset() {
  attach({}, {});
  _network.reset();
}

void SupersonicSdk::subscribe(Receiver receiver, std::weak_ptr<const void> owner) {
  _receiver = std::move(receiver);
  _owner = WeakOwner(std::move(owner));
}

void SupersonicSdk::unsubscribe() {
  _receiver = nullptr;
  _owner = {};
}

// The receiver is looked up on delivery, so a report queued before a change of subscriber goes to
// the new one, and with no subscriber it is lost.
void SupersonicSdk::report(Report which, std::optional<std::string> message) {
  _network.later(0, [this, which, message = std::move(message)] {
    if (!_receiver || _owner.gone()) return;
    const auto held = _owner.hold();
    // Called through a copy, since the receiver may unsubscribe or subscribe anew and so replace
    // _receiver while it is still running.
    const Receiver receiver = _receiver;
    receiver(which, message);
  });
}

void SupersonicSdk::start() {
  _calls.push_back({"start", {}, std::nullopt});
  // A second start returns here, so the scripted reports are queued once per attach.
  if (!_network.available() || _started) return;
  _started = true;
  // A scripted name that is not in REPORT_NAMES matches nothing and is skipped. The report passes
  // through later a second time when its moment comes, so it arrives slightly after atMs.
  for (const auto& scripted : _network.script().reports)
    for (int index = 0; index < REPORT_COUNT; ++index)
      if (scripted.name == REPORT_NAMES[index])
        _network.later(scripted.atMs, [this, index, text = scripted.text] { report(static_cast<Report>(index), text); });
}

void SupersonicSdk::initInterstitial(const std::string& appKey, const std::string& userId) {
  _calls.push_back({"initInterstitial", {appKey, userId}, std::nullopt});
  if (!_network.available() || !_started) return;
  // Success is reported without waiting for the fill, whose result follows as an availability
  // report.
  report(Report::InterstitialInitSuccess);
  fillInterstitial();
}

void SupersonicSdk::initRewardedVideo(const std::string& appKey, const std::string& userId,
                                      std::optional<Parameters> extra) {
  _calls.push_back({"initRewardedVideo", {appKey, userId}, std::move(extra)});
  if (!_network.available() || !_started) return;
  // Here the fill itself decides between init success and init failure, so nothing is reported
  // before the fill delay is over.
  fillRewarded(true);
}

void SupersonicSdk::fillInterstitial() {
  _network.fill(
      INTERSTITIAL_SLOT, [this] { report(Report::InterstitialAvailability, "true"); },
      [this] { report(Report::InterstitialAvailability, "false"); });
}

// The first fill is the start's answer; a later refusal means the offers ran out.
void SupersonicSdk::fillRewarded(bool first) {
  _network.fill(
      REWARDED_SLOT,
      [this, first] {
        // A successful refill is silent; the subscriber hears of a refill only when it is refused.
        if (first) report(Report::RewardedInitSuccess);
      },
      [this, first] { report(first ? Report::RewardedInitFail : Report::RewardedNoMoreOffers); });
}

void SupersonicSdk::showInterstitial() {
  _calls.push_back({"showInterstitial", {}, std::nullopt});
  if (!_network.available() || !_started) return;
  SimulatedAdNetwork::Show ad;
  ad.slot = INTERSTITIAL_SLOT;
  ad.lines = {"ADVERTISEMENT", "A short break"};
  ad.started = [this] {
    report(Report::InterstitialShowSuccess);
    // The ad on screen has used up the fill, so availability is withdrawn until the refill after
    // the close reports it again.
    report(Report::InterstitialAvailability, "false");
  };
  ad.closed = [this] {
    report(Report::InterstitialClosed);
    fillInterstitial();
  };
  // A failed show starts no refill. If the script's step made it fail, the ad is gone and the slot
  // stays empty until the next init.
  ad.failed = [this] { report(Report::InterstitialShowFail); };
  _network.play(std::move(ad));
}

void SupersonicSdk::showRewardedVideo() {
  _calls.push_back({"showRewardedVideo", {}, std::nullopt});
  if (!_network.available() || !_started) return;
  SimulatedAdNetwork::Show ad;
  ad.slot = REWARDED_SLOT;
  ad.lines = {"REWARDED VIDEO", "Watch to the end for your reward"};
  ad.rewarded = true;
  ad.started = [this] { report(Report::RewardedWillOpen); };
  // May arrive before or after RewardedClosed, depending on the script's step, so a subscriber
  // cannot rely on the order.
  ad.rewardGranted = [this] { report(Report::RewardedCredited); };
  ad.closed = [this] {
    report(Report::RewardedClosed);
    fillRewarded(false);
  };
  ad.failed = [this] { report(Report::RewardedShowFail); };
  _network.play(std::move(ad));
}

void SupersonicSdk::showOfferwall(const std::string& appKey, const std::string& userId,
                                  std::optional<Parameters> extra) {
  _calls.push_back({"showOfferwall", {appKey, userId}, std::move(extra)});
  if (!_network.available() || !_started) return;
  report(Report::OfferwallShowFail);
}

}  // namespace pelloria::platform
