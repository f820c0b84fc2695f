#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/events/WeakOwner.h"
#include "platform/sdk/SimulatedAdNetwork.h"

namespace pelloria::platform {

class IRuntime;
class NativeContainer;

// The device's Supersonic SDK, one per process: interstitials and rewarded videos that fill by
// themselves once started, and an offer wall that has no offers. Its nineteen status reports
// reach the subscriber on a later frame, never inside a call. Each call is recorded for
// tests; the application key and user id are kept, never logged.
class SupersonicSdk {
 public:
  enum class Report {
    InterstitialInitSuccess, InterstitialInitFail, InterstitialAvailability, InterstitialClicked,
    InterstitialClosed, InterstitialShowFail, InterstitialShowSuccess,
    RewardedInitSuccess, RewardedInitFail, RewardedNoMoreOffers, RewardedCredited, RewardedClosed,
    RewardedShowFail, RewardedWillOpen,
    OfferwallCredited, OfferwallCreditFailed, OfferwallShowFail, OfferwallShowSuccess, OfferwallClosed,
  };
  static constexpr int REPORT_COUNT = 19;
  // The reports' names in scripts, in the order of Report.
  static const std::array<const char*, REPORT_COUNT> REPORT_NAMES;
  static constexpr const char* INTERSTITIAL_SLOT = "interstitial";
  static constexpr const char* REWARDED_SLOT = "rewarded";

  using Receiver = std::function<void(Report, const std::optional<std::string>& message)>;
  using Parameters = std::map<std::string, std::string>;
  struct Call {
    std::string name;  // "start", "initInterstitial", "initRewardedVideo", "showInterstitial", ...
    std::vector<std::string> arguments;
    std::optional<Parameters> parameters;
    bool operator==(const Call&) const = default;
  };

  static SupersonicSdk& device();

  // The device of a new run: nothing of the last one (its receiver, record, ads and pending
  // answers) is left; the script stays.
  void attach(std::weak_ptr<IRuntime> runtime, std::weak_ptr<NativeContainer> overlay);
  void setScript(AdScript script);
  // Detached; forgets the subscriber, the record, the script and every pending answer.
  void reset();

  void subscribe(Receiver receiver, std::weak_ptr<const void> owner);
  void unsubscribe();
  void start();
  void initInterstitial(const std::string& appKey, const std::string& userId);
  void initRewardedVideo(const std::string& appKey, const std::string& userId, std::optional<Parameters> extra);
  void showInterstitial();
  void showRewardedVideo();
  void showOfferwall(const std::string& appKey, const std::string& userId, std::optional<Parameters> extra);

  const std::vector<Call>& calls() const { return _calls; }
  SimulatedAdNetwork& network() { return _network; }

 private:
  void report(Report which, std::optional<std::string> message = std::string());
  void fillInterstitial();
  void fillRewarded(bool first);

  SimulatedAdNetwork _network;
  Receiver _receiver;
  WeakOwner _owner;
  bool _started = false;
  std::vector<Call> _calls;
};

}  // namespace pelloria::platform
