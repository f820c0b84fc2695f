/*
 * Checks how AnalyticsProperties takes its ids and server host from settings, and which URLs it
 * makes of the host. Each test writes a settings file, loads it and passes it to configure, which
 * replaces static state. Refused values fall back to the defaults, and the default host yields an
 * empty URL, meaning no server. TearDown puts the defaults back, so the tests don't depend on
 * their order.
 */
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
    // Opening the file empties it first, so each call leaves only its own lines, also when a test
    // calls this in a loop.
    std::ofstream(folder / GameSettings::FILE_NAME) << text;
    // The second folder is never created here, so no user file can override the text just written.
    return GameSettings::load(folder, folder / "none");
  }
};

TEST_F(AnalyticsSettingsTest, BuiltInValuesAreTheDefaults) {
  AnalyticsProperties::configure(GameSettings());
  EXPECT_EQ(AnalyticsProperties::AppID(), "e5b0c219-7d4a-4f81-b3e6-2a9d5c0f7b64");
  EXPECT_EQ(AnalyticsProperties::HostID(), "0fa4d83b-c62e-4b97-8d15-e3c7a4902b1f");
  // The default host is a reserved name: no server, so nothing is sent or looked up.
  EXPECT_EQ(AnalyticsProperties::ConnectServerUrl(), "");
  EXPECT_EQ(AnalyticsProperties::SecureConnectServerUrl(), "");
  EXPECT_EQ(AnalyticsProperties::AppVersion(), "1.8.0");
}

TEST_F(AnalyticsSettingsTest, SettingsReplaceTheIdsAndTheHost) {
  AnalyticsProperties::configure(settings(
      "analytics.appId=00000000-1111-2222-3333-444444444444\n"
      "analytics.hostId=aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee\n"
      "analytics.serverHost=stats.example.org:8080\n"));
  EXPECT_EQ(AnalyticsProperties::AppID(), "00000000-1111-2222-3333-444444444444");
  EXPECT_EQ(AnalyticsProperties::HostID(), "aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee");
  // A host without a scheme gets plain http from this method; the secure method turns the same
  // host into an https address in the cases below.
  EXPECT_EQ(AnalyticsProperties::ConnectServerUrl(), "http://stats.example.org:8080/");
}

// The ids cross the network in every message: plain http only to this machine (a test server),
// and hosts only in their usual written forms, never an address in an old numeric spelling.
TEST_F(AnalyticsSettingsTest, AHostWithItsOwnSchemeKeepsItAndPlainHttpIsForLoopbackOnly) {
  struct Case {
    const char* setting;
    const char* url;  // the secure form, "" when refused (the default's: no server)
  };
  const Case cases[] = {
      {"http://127.0.0.1:8080", "http://127.0.0.1:8080/"},
      {"http://127.9.9.9", "http://127.9.9.9/"},
      {"http://localhost:9", "http://localhost:9/"},
      {"http://[::1]:8080", "http://[::1]:8080/"},
      {"https://stats.example.org", "https://stats.example.org/"},
      {"https://[2001:db8::1]:443", "https://[2001:db8::1]:443/"},
      {"192.0.2.7", "https://192.0.2.7/"},
      {"[2001:db8::1]", "https://[2001:db8::1]/"},
      {"stats.example.org:8080", "https://stats.example.org:8080/"},
      {"http://stats.example.org", ""},
      {"http://192.0.2.7", ""},
      {"http://[2001:db8::1]", ""},
      {"ftp://stats.example.org", ""},
      {"http://stats.example.org/path", ""},
      {"http://user@stats.example.org", ""},
      {"0x7f.1", ""},
      {"http://0x7f.1", ""},
      {"127.1", ""},
      {"2130706433", ""},
      {"127.000.0.1", ""},
      {"stats.1", ""},
      {"[::1", ""},
      {"[::1]x", ""},
      {"[fe80::1%eth0]", ""},
      {"stats.example.org:0", ""},
      {"stats.example.org:", ""},
      {"analytics.other.example", ""},
      {"stats.invalid:8080", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    // Configures again for each case. An empty URL after an accepted host therefore also shows
    // that the former host is dropped.
    AnalyticsProperties::configure(settings(std::string("analytics.serverHost=") + c.setting + "\n"));
    EXPECT_EQ(AnalyticsProperties::SecureConnectServerUrl(), c.url);
  }
}

TEST_F(AnalyticsSettingsTest, MalformedSettingsKeepTheDefaultsAndAreNotEchoed) {
  testing::TraceCapture trace;
  // One fault each: capital letters in the first id, a second id that stops after its first group,
  // and a host followed by a path and query.
  AnalyticsProperties::configure(settings(
      "analytics.appId=E5B0C219-7D4A-4F81-B3E6-2A9D5C0F7B64\n"
      "analytics.hostId=0fa4d83b\n"
      "analytics.serverHost=evil.example/steal?x=\n"));
  EXPECT_EQ(AnalyticsProperties::AppID(), AnalyticsProperties::DEFAULT_APP_ID);
  EXPECT_EQ(AnalyticsProperties::HostID(), AnalyticsProperties::DEFAULT_HOST_ID);
  EXPECT_EQ(AnalyticsProperties::ConnectServerUrl(), "");
  const std::string prefix = std::string(Logger::PREFIX) + " " + GameSettings::LOG_SETTING_IGNORED + ",";
  // Compares the whole trace, so there is one line per refused setting, in this order, and no
  // other line that could carry a value.
  EXPECT_EQ(trace.lines, (std::vector<std::string>{prefix + "analytics.appId", prefix + "analytics.hostId",
                                                   prefix + "analytics.serverHost"}));
}

TEST_F(AnalyticsSettingsTest, SessionIdsAreMadeOnceAndDiffer) {
  EXPECT_EQ(AnalyticsProperties::sessionID(), AnalyticsProperties::sessionID());
  EXPECT_NE(AnalyticsProperties::sessionID(), AnalyticsProperties::deviceID());
  EXPECT_NE(AnalyticsProperties::sessionID(), AnalyticsProperties::userID());
  // The length of a UUID in text form: 32 hex digits and 4 dashes.
  EXPECT_EQ(AnalyticsProperties::sessionID().size(), 36u);
}

}  // namespace
}  // namespace pelloria
