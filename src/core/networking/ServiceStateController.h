#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/events/OwnerToken.h"
#include "platform/json/Json.h"

namespace pelloria::platform {
class EventDispatcher;
class IRuntime;
class UrlLoader;
struct UrlResponse;
}  // namespace pelloria::platform

namespace pelloria {
class GameSettings;
}

namespace pelloria::networking {

class INetworkCall;
class ServiceParams;

// The connection watchdog of one service: when no watched call finishes for a period it loads the
// ping address, and the third failed ping since the last finished call reports the connection
// lost. It also turns the codes of finished calls into events on the service.
class ServiceStateController {
 public:
  static constexpr const char* CONNECTION_GOOD = "good";
  static constexpr const char* CONNECTION_BAD = "bad";
  static constexpr int CHECK_CONNECTION_ALWAYS = 0;
  static constexpr int CHECK_CONNECTION_ON_DEMAND = 1;
  static constexpr int MAX_PLATFORM_TIMEOUT = 10000;
  static constexpr int MAX_TRIES = 2;

  // Where the watchdog pings when the settings name no address: a start-up setting.
  static constexpr const char* SETTING_PING_URL = "backend.pingUrl";
  static constexpr const char* DEFAULT_PING_URL = "https://www.pelloria.example/";
  // Reads the default ping address from the start-up settings: an https address.
  static void configure(const GameSettings& settings);
  static void setDefaultPingUrl(std::string url);
  static const std::string& defaultPingUrl();

  ServiceStateController(platform::EventDispatcher& target, std::shared_ptr<ServiceParams> settings,
                         platform::IRuntime& runtime, int checkMode = CHECK_CONNECTION_ON_DEMAND);
  ~ServiceStateController();
  ServiceStateController(const ServiceStateController&) = delete;
  ServiceStateController& operator=(const ServiceStateController&) = delete;

  void activate();
  void addCall(const INetworkCall& call);
  void completeCall(const INetworkCall& call);
  void destroy();

  bool active() const { return _active; }
  int warningTimeout = MAX_PLATFORM_TIMEOUT * 2 / 3;

 private:
  void restartIfNeeded();
  void startPeriod();
  void stopTimer();
  void onPeriodEnd();
  void onPing(const platform::UrlResponse& response);
  void failedPing();
  void send(const char* type, platform::json::Value data = nullptr);

  platform::EventDispatcher* _target;
  std::shared_ptr<ServiceParams> _settings;
  platform::IRuntime& _runtime;
  int _checkMode;
  std::map<std::int32_t, std::int64_t> _watched;  // unique id -> device time watching began
  std::uint64_t _timer = 0;
  bool _active = false;
  std::string _pingUrl;
  int _failedPings = 0;
  std::unique_ptr<platform::UrlLoader> _loader;
  platform::OwnerToken _token;
};

}  // namespace pelloria::networking
