#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/ads/IMediabrixProvider.h"
#include "platform/events/OwnerToken.h"
#include "platform/sdk/MediabrixSdk.h"

namespace pelloria {

// The MediaBrix provider over the device's SDK, started when it is made. Each load sends the
// thirteen texts the network shows, the request's value or the default; each SDK callback
// becomes a MediabrixAdEvent on the provider. One ad-type slot and one in-progress flag serve
// every zone: set by each request, cleared after a ready, no-ad or close has been dispatched.
class AdsProviderMediabrixMobileImpl : public IMediabrixProvider {
 public:
  static constexpr const char* AD_PARAM_ZONE = "zone";
  static constexpr const char* PROVIDER_INFO = "MediaBrix Mobile";
  // The thirteen keys that reach the SDK, in the order they are assembled.
  static const std::vector<std::pair<const char*, const char*>> DEFAULT_PARAMETERS;

  AdsProviderMediabrixMobileImpl(std::optional<std::string> baseUrl, std::optional<std::string> appId);

  bool addParameter(const std::string& key, const std::string& value) override;
  void clearParameters() override { _defaults.clear(); }
  std::string getProviderInfo() const override { return PROVIDER_INFO; }
  bool isAdInProgress() const override { return _adInProgress; }
  bool show(const std::optional<std::string>& adType, const std::optional<Parameters>& params = std::nullopt) override;
  bool checkForAd(const std::optional<std::string>& adType,
                  const std::optional<Parameters>& params = std::nullopt) override;
  void enableLogging(bool) override {}
  void destroy() override;
  void pause() override;
  void resume() override;

  const std::optional<std::string>& currentAdType() const { return _currentAdType; }

 private:
  static std::optional<std::string> zoneOf(const std::optional<Parameters>& params);
  void startRequest(const std::optional<std::string>& adType);
  void onCallback(platform::MediabrixSdk::Callback callback, const std::string& text);

  std::map<std::string, std::string> _defaults;
  std::optional<std::string> _currentAdType;
  bool _adInProgress = false;
  platform::OwnerToken _token;
};

}  // namespace pelloria
