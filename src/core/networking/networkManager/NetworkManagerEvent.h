#pragma once

#include <string>

#include "platform/events/Event.h"
#include "platform/json/Json.h"

namespace pelloria::networking {

// What the backend services, their watchdog and the service factory announce. The data object is a
// JSON value, null when the event carries none.
class NetworkManagerEvent : public platform::Event {
 public:
  static constexpr const char* CONNECTION_LOST = "connectionLost";
  static constexpr const char* CALL_COMPLETE = "callComplete";
  static constexpr const char* NETWORK_MANAGER_INITIATED = "networkManagerInitiated";
  static constexpr const char* CHECK_CONNECTION = "checkConnection";
  static constexpr const char* NETWORK_ERROR = "networkError";
  static constexpr const char* SOCIAL_NETWORK_AUTH_COMPLETE = "socialNetworkAuthComplete";
  static constexpr const char* SOCIAL_NETWORK_CALL_FAILED = "socialNetworkCallFailed";
  static constexpr const char* SOCIAL_NETWORK_AUTH_FAILED = "socialNetworkAuthFailed";
  static constexpr const char* ADS_SHOW_AD_BEGIN = "adsShowAdBegin";
  static constexpr const char* ADS_SHOW_AD_COMPLETE = "adsShowAdComplete";
  static constexpr const char* ADS_UPDATE = "adsUpdateComplete";
  static constexpr const char* FB_AUTH_STATUS = "fbAuthStatus";
  static constexpr const char* APP_LOGIN_STATUS = "appLoginStatus";

  explicit NetworkManagerEvent(std::string type, platform::json::Value data = nullptr, bool bubbles = false,
                               bool cancelable = false);

  const platform::json::Value& data() const { return _data; }
  NetworkManagerEvent clone() const;
  // Type, data, both flags and the phase (0 before dispatch, 2 at the target, 3 bubbling).
  std::string toString() const;

 private:
  platform::json::Value _data;
};

}  // namespace pelloria::networking
