#include "constants/AnalyticsProperties.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/Logger.h"
#include "core/TraceCapture.h"
#include "core/data/GameSettings.h"
#include "platform/store/StoreFolder.h"

namespace pelloria {
namespace {

class AnalyticsSettingsTest : public platform::StoreFolder {
 protected:
  void TearDown() override {
    AnalyticsProperties::configure(GameSettings());
    StoreFolder::TearDown();
  }
  GameSettings settings(const std::string& text) {
    std::ofstream(folder / GameSettings::FILE_NAME) << text;
    return GameSettings::load(folder, folder / "none");
  }
};

TEST_F(AnalyticsSettingsTest, BuiltInValuesAreTheDefaults) {
  AnalyticsProperties::configure(GameSettings());
  EXPECT_EQ(AnalyticsProperties::AppID(), "e5b0c219-7d4a-4f81-b3e6-2a9d5c0f7b64");
  EXPECT_EQ(AnalyticsProperties::HostID(), "0fa4d83b-c62e-4b97-8d15-e3c7a4902b1f");
  EXPECT_EQ(AnalyticsProperties::ConnectServerUrl(), "http://analytics.pelloria.example/");
  EXPECT_EQ(AnalyticsProperties::SecureConnectServerUrl(), "https://analytics.pelloria.example/");
  EXPECT_EQ(AnalyticsProperties::AppVersion(), "1.8.0");
}

TEST_F(AnalyticsSettingsTest, SettingsReplaceTheIdsAndTheHost) {
  AnalyticsProperties::configure(settings(
      "analytics.appId=00000000-1111-2222-3333-444444444444\n"
      "analytics.hostId=aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee\n"
      "analytics.serverHost=stats.example.org:8080\n"));
  EXPECT_EQ(AnalyticsProperties::AppID(), "00000000-1111-2222-3333-444444444444");
  EXPECT_EQ(AnalyticsProperties::HostID(), "aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee");
  EXPECT_EQ(AnalyticsProperties::ConnectServerUrl(), "http://stats.example.org:8080/");
}

TEST_F(AnalyticsSettingsTest, AHostWithItsOwnSchemeKeepsIt) {
  struct Case {
    const char* setting;
    const char* url;  // both forms, or the default's secure form when refused
  };
  const Case cases[] = {
      {"http://127.0.0.1:8080", "http://127.0.0.1:8080/"},
      {"https://stats.example.org", "https://stats.example.org/"},
      {"ftp://stats.example.org", "https://analytics.pelloria.example/"},
      {"http://stats.example.org/path", "https://analytics.pelloria.example/"},
      {"http://user@stats.example.org", "https://analytics.pelloria.example/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    AnalyticsProperties::configure(settings(std::string("analytics.serverHost=") + c.setting + "\n"));
    EXPECT_EQ(AnalyticsProperties::SecureConnectServerUrl(), c.url);
    if (std::string(c.url).starts_with("http://")) {
      EXPECT_EQ(AnalyticsProperties::ConnectServerUrl(), c.url);
    }
  }
}

TEST_F(AnalyticsSettingsTest, MalformedSettingsKeepTheDefaultsAndAreNotEchoed) {
  testing::TraceCapture trace;
  AnalyticsProperties::configure(settings(
      "analytics.appId=E5B0C219-7D4A-4F81-B3E6-2A9D5C0F7B64\n"
      "analytics.hostId=0fa4d83b\n"
      "analytics.serverHost=evil.example/steal?x=\n"));
  EXPECT_EQ(AnalyticsProperties::AppID(), AnalyticsProperties::DEFAULT_APP_ID);
  EXPECT_EQ(AnalyticsProperties::HostID(), AnalyticsProperties::DEFAULT_HOST_ID);
  EXPECT_EQ(AnalyticsProperties::ConnectServerUrl(), "http://analytics.pelloria.example/");
  const std::string prefix = std::string(Logger::PREFIX) + " " + GameSettings::LOG_SETTING_IGNORED + ",";
  EXPECT_EQ(trace.lines, (std::vector<std::string>{prefix + "analytics.appId", prefix + "analytics.hostId",
                                                   prefix + "analytics.serverHost"}));
}

TEST_F(AnalyticsSettingsTest, SessionIdsAreMadeOnceAndDiffer) {
  EXPECT_EQ(AnalyticsProperties::sessionID(), AnalyticsProperties::sessionID());
  EXPECT_NE(AnalyticsProperties::sessionID(), AnalyticsProperties::deviceID());
  EXPECT_NE(AnalyticsProperties::sessionID(), AnalyticsProperties::userID());
  EXPECT_EQ(AnalyticsProperties::sessionID().size(), 36u);
}

}  // namespace
}  // namespace pelloria
