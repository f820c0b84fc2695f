#pragma once

#include <optional>
#include <string>

#include "core/ads/ISupersonicAdsProvider.h"
#include "platform/events/OwnerToken.h"
#include "platform/sdk/SupersonicSdk.h"

namespace pelloria {

// The Supersonic provider over the device's SDK. Each status report first updates the
// interstitial or rewarded flag it speaks of, then is re-sent as a SupersonicAdEvent of its own
// type, so every listener sees the flag as the report set it. A show whose flag is false fails
// at once with no message and never reaches the SDK.
class SupersonicAdsMobileImpl : public ISupersonicAdsProvider {
 public:
  static constexpr const char* PROVIDER_INFO = "Supersonic Ads For Mobile";

  // Subscribes to the SDK's reports before starting it, so no report of the start is missed.
  void init(std::string appKey, std::string userId, std::optional<Parameters> rewardedParams = std::nullopt);

  bool addParameter(const std::string&, const std::string&) override { return true; }
  void clearParameters() override {}
  std::string getProviderInfo() const override { return PROVIDER_INFO; }
  void show(const std::string& adType, const std::optional<Parameters>& params = std::nullopt) override;
  bool isAvailable(const std::string& adType, const std::optional<Parameters>& params = std::nullopt) const override;
  void checkForOffer(const std::optional<Parameters>& = std::nullopt) override {}
  void enableLogging(bool) override {}
  // Stops hearing the SDK; the SDK keeps running.
  void destroy() override;
  void pause() override {}
  void resume() override {}

  const std::string& appKey() const { return _appKey; }
  const std::string& userId() const { return _userId; }

 private:
  void onReport(platform::SupersonicSdk::Report report, const std::optional<std::string>& message);

  std::string _appKey;
  std::string _userId;
  bool _interstitialAvailable = false;
  bool _rewardedAvailable = false;
  platform::OwnerToken _token;
};

}  // namespace pelloria
