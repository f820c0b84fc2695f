#include "constants/AnalyticsProperties.h"

#include "core/Version.h"
#include "core/data/GameSettings.h"
#include "core/data/SettingForms.h"
#include "platform/crypto/UniqueIdGenerator.h"

namespace pelloria {

namespace {

struct Identity {
  std::string appId = AnalyticsProperties::DEFAULT_APP_ID;
  std::string hostId = AnalyticsProperties::DEFAULT_HOST_ID;
  std::string serverHost = AnalyticsProperties::DEFAULT_SERVER_HOST;
};

Identity& identity() {
  static Identity current;
  return current;
}

std::string newId() {
  static platform::UniqueIdGenerator generator;
  return generator.next();
}

// A host, or a host with its own https scheme, or plain http to this machine (a test server),
// and nothing more: the messages carry the player's and the device's ids.
bool isServerHost(std::string_view value) {
  constexpr std::string_view PLAIN = "http://";
  if (value.starts_with(PLAIN)) return SettingForms::isLoopbackHost(value.substr(PLAIN.size()));
  return SettingForms::isHost(value) || SettingForms::addressWithPath("https", "")(value);
}

// A name under a top-level domain reserved never to resolve stands for no server at all.
bool namesNoServer(std::string_view host) {
  for (std::string_view reserved : {".example", ".invalid"})
    if (host.ends_with(reserved) || host.find(std::string(reserved) + ":") != std::string_view::npos) return true;
  return host.empty();
}

// The host's own scheme when the setting names one, else the given one; "" without a server.
std::string serverUrl(const char* scheme) {
  const std::string& host = identity().serverHost;
  if (namesNoServer(host)) return "";
  return (host.find("://") == std::string::npos ? scheme + host : host) + "/";
}

}  // namespace

std::string AnalyticsProperties::gameplayID;
std::string AnalyticsProperties::gamePlayID;

void AnalyticsProperties::configure(const GameSettings& settings) {
  identity() = {settings.get(SETTING_APP_ID, DEFAULT_APP_ID, SettingForms::isUuid),
                settings.get(SETTING_HOST_ID, DEFAULT_HOST_ID, SettingForms::isUuid),
                settings.get(SETTING_SERVER_HOST, DEFAULT_SERVER_HOST, isServerHost)};
}

std::string AnalyticsProperties::AppVersion() {
  return std::to_string(Version::version) + "." + std::to_string(Version::major) + "." +
         std::to_string(Version::minor);
}

const std::string& AnalyticsProperties::deviceID() {
  static const std::string id = newId();
  return id;
}

const std::string& AnalyticsProperties::sessionID() {
  static const std::string id = newId();
  return id;
}

const std::string& AnalyticsProperties::userID() {
  static const std::string id = newId();
  return id;
}

std::string AnalyticsProperties::SecureConnectServerUrl() { return serverUrl("https://"); }

std::string AnalyticsProperties::ConnectServerUrl() { return serverUrl("http://"); }

const std::string& AnalyticsProperties::AppID() { return identity().appId; }

const std::string& AnalyticsProperties::HostID() { return identity().hostId; }

}  // namespace pelloria
