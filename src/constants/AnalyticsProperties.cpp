#include "constants/AnalyticsProperties.h"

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

}  // namespace

std::string AnalyticsProperties::gameplayID;
std::string AnalyticsProperties::gamePlayID;

void AnalyticsProperties::configure(const GameSettings& settings) {
  identity() = {settings.get(SETTING_APP_ID, DEFAULT_APP_ID, SettingForms::isUuid),
                settings.get(SETTING_HOST_ID, DEFAULT_HOST_ID, SettingForms::isUuid),
                settings.get(SETTING_SERVER_HOST, DEFAULT_SERVER_HOST, SettingForms::isHost)};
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
