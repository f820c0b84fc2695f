#pragma once

#include <cstdint>
#include <string>

#include "core/ParameterDictionary.h"
#include "platform/json/Json.h"

namespace pelloria {

// The hosting page's settings for this game, filled by the hosting-page manager. The requests
// read callbackExpirationTime, gameSecret and isData; the persistent-data manager reads the three
// flags that turn its mirror on.
class IConfiguration {
 public:
  virtual ~IConfiguration() = default;

  virtual void initializeFrom(const ParameterDictionary& parameters) = 0;
  virtual std::uint32_t callbackExpirationTime() const = 0;  // ms
  virtual void setCallbackExpirationTime(std::uint32_t ms) = 0;
  virtual std::string playId() const = 0;
  virtual void setPlayId(std::string value) = 0;
  virtual platform::json::Value gameEvents() const = 0;
  virtual void setGameEvents(platform::json::Value value) = 0;
  // The platform operator's secret mixed into the data digests; never logged.
  virtual std::string gameSecret() const = 0;
  virtual void setGameSecret(std::string value) = 0;
  virtual bool isShowGameEnd() const = 0;
  virtual void setIsShowGameEnd(bool value) = 0;
  virtual bool plexaWithRegistration() const = 0;
  virtual bool userIsRegistered() const = 0;
  virtual bool isStore() const = 0;
  virtual bool isData() const = 0;
  virtual std::string language() const = 0;
  virtual void setLanguage(std::string value) = 0;
  virtual std::string deviceType() const = 0;
  virtual void setDeviceType(std::string value) = 0;
  virtual std::string plexaName() const = 0;
  virtual void setPlexaName(std::string value) = 0;
  virtual std::string userId() const = 0;
  virtual void setUserId(std::string value) = 0;
  virtual std::string userName() const = 0;
  virtual void setUserName(std::string value) = 0;
  virtual std::string gameName() const = 0;
  virtual void setGameName(std::string value) = 0;
  virtual bool plexaWithGameProtocol() const = 0;
  virtual void setPlexaWithGameProtocol(bool value) = 0;
  virtual std::string toString() const = 0;
};

}  // namespace pelloria
