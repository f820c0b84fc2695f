#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/events/EventDispatcher.h"

namespace pelloria {

// The MediaBrix network: ads in named zones. Its callbacks are MediabrixAdEvents on the
// provider.
class IMediabrixProvider : public platform::EventDispatcher {
 public:
  static constexpr const char* NAME = "com.quorvia.core.ads::IMediabrixProvider";
  // A request's texts by key; a key with no value takes the provider's default.
  using Parameters = std::map<std::string, std::optional<std::string>>;

  virtual bool addParameter(const std::string& key, const std::string& value) = 0;
  virtual void clearParameters() = 0;
  virtual std::string getProviderInfo() const = 0;
  virtual bool isAdInProgress() const = 0;
  // Shows the zone named under "zone" of the parameters; whether it shows is told by events.
  virtual bool show(const std::optional<std::string>& adType, const std::optional<Parameters>& params = std::nullopt) = 0;
  // Loads the zone named under "zone" with the parameters' texts.
  virtual bool checkForAd(const std::optional<std::string>& adType,
                          const std::optional<Parameters>& params = std::nullopt) = 0;
  virtual void enableLogging(bool on) = 0;
  virtual void destroy() = 0;
  virtual void pause() = 0;
  virtual void resume() = 0;
};

}  // namespace pelloria
