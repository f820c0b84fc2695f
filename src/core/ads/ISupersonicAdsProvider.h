#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/events/EventDispatcher.h"

namespace pelloria {

// The Supersonic network: interstitials, rewarded videos and the offer wall. Status reports are
// SupersonicAdEvents on the provider.
class ISupersonicAdsProvider : public platform::EventDispatcher {
 public:
  static constexpr const char* NAME = "com.quorvia.core.ads::ISupersonicAdsProvider";
  using Parameters = std::map<std::string, std::string>;

  virtual bool addParameter(const std::string& key, const std::string& value) = 0;
  virtual void clearParameters() = 0;
  virtual std::string getProviderInfo() const = 0;
  // Shows an ad of the type or reports at once that it cannot.
  virtual void show(const std::string& adType, const std::optional<Parameters>& params = std::nullopt) = 0;
  virtual bool isAvailable(const std::string& adType, const std::optional<Parameters>& params = std::nullopt) const = 0;
  virtual void checkForOffer(const std::optional<Parameters>& params = std::nullopt) = 0;
  virtual void enableLogging(bool on) = 0;
  virtual void destroy() = 0;
  virtual void pause() = 0;
  virtual void resume() = 0;
};

}  // namespace pelloria
