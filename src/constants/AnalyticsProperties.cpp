#include "constants/AnalyticsProperties.h"

#include <regex>

#include "core/Logger.h"
#include "core/Version.h"
#include "core/data/GameSettings.h"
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

// Five groups of lower-case hexadecimal digits, 8-4-4-4-12, as the service issues them.
const std::regex& idPattern() {
  static const std::regex pattern("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
  return pattern;
}

// A bare host name with an optional port: nothing that could add a path, user or scheme.
const std::regex& hostPattern() {
  static const std::regex pattern("[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?(:[0-9]{1,5})?");
  return pattern;
}

std::string take(const GameSettings& settings, const char* key, const char* fallback, const std::regex& pattern) {
  std::string value = settings.get(key, fallback);
  if (std::regex_match(value, pattern)) return value;
  Logger::log(AnalyticsProperties::LOG_SETTING_IGNORED, key);
  return fallback;
}

}  // namespace

std::string AnalyticsProperties::gameplayID;
std::string AnalyticsProperties::gamePlayID;

void AnalyticsProperties::configure(const GameSettings& settings) {
  identity() = {take(settings, SETTING_APP_ID, DEFAULT_APP_ID, idPattern()),
                take(settings, SETTING_HOST_ID, DEFAULT_HOST_ID, idPattern()),
                take(settings, SETTING_SERVER_HOST, DEFAULT_SERVER_HOST, hostPattern())};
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

std::string AnalyticsProperties::SecureConnectServerUrl() { return "https://" + identity().serverHost + "/"; }

std::string AnalyticsProperties::ConnectServerUrl() { return "http://" + identity().serverHost + "/"; }

const std::string& AnalyticsProperties::AppID() { return identity().appId; }

const std::string& AnalyticsProperties::HostID() { return identity().hostId; }

}  // namespace pelloria
