/*
 * Feeds setting lines into a configured application context and checks which values arrive in the
 * module parameters, the store links and the analytics properties. settingsOf turns text into
 * GameSettings by way of a real file, the context takes them over, and param reads a result back.
 * A value of the wrong form leaves the built-in default in force and is logged by its key alone.
 * GameProperties and AnalyticsProperties are static and outlive a context, so two tests end by
 * configuring them from empty settings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ConfiguredContext.h"
#include "TempFolder.h"
#include "constants/AnalyticsProperties.h"
#include "constants/GameProperties.h"
#include "core/Logger.h"
#include "core/TraceCapture.h"
#include "core/networking/ServiceStateController.h"

namespace pelloria {
namespace {

using Configurator = AndroidApplicationConfigurator;
using testing::ConfiguredContext;

// Each call writes its own file: the tests of this file run side by side.
GameSettings settingsOf(const std::string& lines) {
  const testing::TempFolder folder("settings");
  const auto file = folder.path() / "settings.conf";
  // The stream is a temporary: it is flushed and closed at the end of this statement, so the read
  // below finds the complete text.
  std::ofstream(file) << lines;
  GameSettings settings;
  settings.read(file);
  // The values are already in memory, so the result doesn't depend on the folder, which goes out
  // of scope here.
  return settings;
}

std::string param(const ConfiguredContext& setup, const char* key) {
  // any_cast throws if the parameter holds anything but a std::string, a plain const char*
  // included, so a parameter of the wrong type fails the test.
  return std::any_cast<std::string>(setup.params()->at(key));
}

// The shipped file must say what the code falls back to, or a lost file would change the game.
TEST(SettingsTest, TheShippedFileHoldsTheBuiltInValues) {
  GameSettings shipped;
  ASSERT_TRUE(shipped.read(std::filesystem::path(PELLORIA_SOURCE_DIR) / "assets/config/settings.conf"));
  // Pairs each setting key with the constant the code falls back to. A new setting with a default
  // needs a row here, or its entry in the shipped file goes unchecked.
  const std::vector<std::pair<const char*, const char*>> defaults = {
      {Configurator::SETTING_SUPERSONIC_APP_KEY, Configurator::DEFAULT_SUPERSONIC_APP_KEY},
      {Configurator::SETTING_MEDIABRIX_APP_ID, Configurator::DEFAULT_MEDIABRIX_APP_ID},
      {Configurator::SETTING_MEDIABRIX_MANIFEST, Configurator::DEFAULT_MEDIABRIX_MANIFEST},
      {Configurator::SETTING_BILLING_PUBLIC_KEY, Configurator::DEFAULT_BILLING_PUBLIC_KEY},
      {AnalyticsProperties::SETTING_APP_ID, AnalyticsProperties::DEFAULT_APP_ID},
      {AnalyticsProperties::SETTING_HOST_ID, AnalyticsProperties::DEFAULT_HOST_ID},
      {AnalyticsProperties::SETTING_SERVER_HOST, AnalyticsProperties::DEFAULT_SERVER_HOST},
      {GameProperties::SETTING_QUORVIA_STORE_LINK, GameProperties::DEFAULT_QUORVIA_STORE_LINK},
      {GameProperties::SETTING_PELLORIA_STORE_LINK, GameProperties::DEFAULT_PELLORIA_STORE_LINK},
      {networking::ServiceStateController::SETTING_PING_URL, networking::ServiceStateController::DEFAULT_PING_URL},
  };
  // The fallback "(absent)" equals none of the defaults, so a key left out of the file fails
  // instead of looking correct.
  for (const auto& [key, value] : defaults) EXPECT_EQ(shipped.get(key, "(absent)"), value) << key;
}

TEST(SettingsTest, ASettingOfTheRightFormReplacesTheDefaultAndAnyOtherIsIgnored) {
  struct Case {
    const char* setting;
    const char* value;
    const char* param;
    // Equals value when the setting is accepted, and the built-in default when it is refused.
    const char* expected;
  };
  // Most pairs differ in little, to show where the form ends: "0a1b2c3d" is taken but the same
  // digits in capitals are not, and one manifest address passes with https and fails with http.
  const std::vector<Case> cases = {
      {Configurator::SETTING_SUPERSONIC_APP_KEY, "0a1b2c3d", "param.AdsModuleSupersonicAdsWeb.appId", "0a1b2c3d"},
      {Configurator::SETTING_SUPERSONIC_APP_KEY, "0A1B2C3D", "param.AdsModuleSupersonicAdsWeb.appId",
       Configurator::DEFAULT_SUPERSONIC_APP_KEY},
      {Configurator::SETTING_MEDIABRIX_APP_ID, "Zz9Yy8Xx7W", "param.AdsModuleMediabrixMobile.appId", "Zz9Yy8Xx7W"},
      {Configurator::SETTING_MEDIABRIX_APP_ID, "short", "param.AdsModuleMediabrixMobile.appId",
       Configurator::DEFAULT_MEDIABRIX_APP_ID},
      {Configurator::SETTING_MEDIABRIX_MANIFEST, "https://ads.example.org:8080/v2/manifest",
       "param.AdsModuleMediabrixMobile.baseURL", "https://ads.example.org:8080/v2/manifest"},
      {Configurator::SETTING_MEDIABRIX_MANIFEST, "http://ads.example.org:8080/v2/manifest",
       "param.AdsModuleMediabrixMobile.baseURL", Configurator::DEFAULT_MEDIABRIX_MANIFEST},
      {Configurator::SETTING_MEDIABRIX_MANIFEST, "http://user@evil.example/v2/manifest?x=1",
       "param.AdsModuleMediabrixMobile.baseURL", Configurator::DEFAULT_MEDIABRIX_MANIFEST},
      {Configurator::SETTING_BILLING_PUBLIC_KEY, "not a key", "param.IAPModule.appPublicKey",
       Configurator::DEFAULT_BILLING_PUBLIC_KEY},
  };
  for (const auto& c : cases) {
    // Each case gets a new context and a file with one line, so no accepted value from an earlier
    // case can show up in a later one.
    ConfiguredContext setup(std::make_shared<platform::FakeLocalStoreProvider>(),
                            settingsOf(std::string(c.setting) + " = " + c.value + "\n"));
    EXPECT_EQ(param(setup, c.param), c.expected) << c.setting << " = " << c.value;
  }
}

TEST(SettingsTest, TheStoreLinksAreSecureAddressesFromTheSettings) {
  // One file holds a good and a bad link: the https one is used, the http one falls back to its
  // default without spoiling the other.
  ConfiguredContext setup(std::make_shared<platform::FakeLocalStoreProvider>(),
                          settingsOf(std::string(GameProperties::SETTING_QUORVIA_STORE_LINK) +
                                     " = https://store.example/dev?id=q\n" + GameProperties::SETTING_PELLORIA_STORE_LINK +
                                     " = http://store.example/app\n"));
  EXPECT_EQ(GameProperties::QuorviaStoreLink(), "https://store.example/dev?id=q");
  EXPECT_EQ(GameProperties::PelloriaStoreLink(), GameProperties::DEFAULT_PELLORIA_STORE_LINK);
  // Configuring from empty settings must bring back the default, not keep the link set above. It
  // also leaves the static links clean for a later test in the same process.
  GameProperties::configure(GameSettings());
  EXPECT_EQ(GameProperties::QuorviaStoreLink(), GameProperties::DEFAULT_QUORVIA_STORE_LINK);
}

// A value far longer than any host name once overflowed the stack of the form check. Now it is
// refused like any other of the wrong form: the default stays, the key is logged, the value not.
TEST(SettingsTest, AVeryLongValueKeepsTheDefaultAndIsLoggedByKeyOnly) {
  const std::string longValue(30000, 'a');
  const std::vector<std::string> keys = {AnalyticsProperties::SETTING_SERVER_HOST,
                                         Configurator::SETTING_MEDIABRIX_MANIFEST,
                                         Configurator::SETTING_BILLING_PUBLIC_KEY,
                                         GameProperties::SETTING_PELLORIA_STORE_LINK};
  std::string lines;
  // The manifest gets a correct scheme and path around the long text, 8 + 30000 + 12 characters,
  // so that its host part is what is wrong. The other keys get the bare text.
  for (const auto& key : keys) lines += key + " = " + (key == keys[1] ? "https://" + longValue + "/v2/manifest" : longValue) + "\n";
  // Has to exist before the context, because the settings are judged and logged while that is
  // being built.
  testing::TraceCapture trace;
  ConfiguredContext setup(std::make_shared<platform::FakeLocalStoreProvider>(), settingsOf(lines));

  EXPECT_EQ(AnalyticsProperties::ConnectServerUrl(), "") << "the default: no server";
  EXPECT_EQ(param(setup, "param.AdsModuleMediabrixMobile.baseURL"), Configurator::DEFAULT_MEDIABRIX_MANIFEST);
  EXPECT_EQ(param(setup, "param.IAPModule.appPublicKey"), Configurator::DEFAULT_BILLING_PUBLIC_KEY);
  EXPECT_EQ(GameProperties::PelloriaStoreLink(), GameProperties::DEFAULT_PELLORIA_STORE_LINK);
  for (const auto& key : keys)
    EXPECT_TRUE(trace.contains(std::string(Logger::PREFIX) + " " + GameSettings::LOG_SETTING_IGNORED + "," + key)) << key;
  // Eight letters are enough to catch a shortened piece of the value, not only the whole. The
  // message is cut to 200 characters so that a failure doesn't print all 30000.
  for (const auto& line : trace.lines) EXPECT_EQ(line.find("aaaaaaaa"), std::string::npos) << line.substr(0, 200);
  AnalyticsProperties::configure(GameSettings());
}

// Keys, ids and the ad user id are secrets: a start-up, also one that refuses settings, names
// no value in the developer trace.
TEST(SettingsTest, NoKeyIdOrAdUserIdReachesTheTrace) {
  // Wrong in form, yet distinctive enough to be found by a plain text search of the trace. The
  // order matches the settings written below.
  const std::vector<std::string> refused = {"BADKEY99", "BadId!", "ftp://x.example/v2/manifest", "BADPUBLICKEY",
                                            "bad-app-id", "bad-host-id", "bad/host"};
  testing::TraceCapture trace;
  ConfiguredContext setup(std::make_shared<platform::FakeLocalStoreProvider>(),
                          settingsOf(std::string(Configurator::SETTING_SUPERSONIC_APP_KEY) + " = " + refused[0] + "\n" +
                                     Configurator::SETTING_MEDIABRIX_APP_ID + " = " + refused[1] + "\n" +
                                     Configurator::SETTING_MEDIABRIX_MANIFEST + " = " + refused[2] + "\n" +
                                     Configurator::SETTING_BILLING_PUBLIC_KEY + " = " + refused[3] + "\n" +
                                     AnalyticsProperties::SETTING_APP_ID + " = " + refused[4] + "\n" +
                                     AnalyticsProperties::SETTING_HOST_ID + " = " + refused[5] + "\n" +
                                     AnalyticsProperties::SETTING_SERVER_HOST + " = " + refused[6] + "\n"));
  setup.start();
  // A start that broke off early would have traced little, and the search below would prove
  // nothing.
  ASSERT_TRUE(setup.initialized);

  // Both sides are searched for: the refused texts, and the values in force after the refusal,
  // which are read back from the parameters and properties.
  std::vector<std::string> secrets = refused;
  for (const char* key : {"param.AdsModuleSupersonicAdsWeb.appId", "param.AdsModuleSupersonicAdsWeb.userAppId",
                          "param.AdsModuleMediabrixMobile.appId", "param.IAPModule.appPublicKey"})
    secrets.push_back(param(setup, key));
  secrets.push_back(AnalyticsProperties::AppID());
  secrets.push_back(AnalyticsProperties::HostID());
  // Shows that the capture really recorded the refusals; with an empty trace the loop below would
  // pass without checking anything.
  EXPECT_TRUE(trace.contains(std::string(Logger::PREFIX) + " " + GameSettings::LOG_SETTING_IGNORED + "," +
                             Configurator::SETTING_BILLING_PUBLIC_KEY));
  for (const auto& line : trace.lines)
    for (const auto& secret : secrets) EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

}  // namespace
}  // namespace pelloria
