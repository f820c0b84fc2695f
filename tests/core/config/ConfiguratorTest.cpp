/*
 * Checks what the configurator hands to the start-up: its modules in order, their versions and
 * dependencies, and the parameter dictionary. The tests read these from a ConfiguredContext,
 * before start() for what is configured and after it for what running the modules brings about.
 * The two lists below are the expected orders of registration and initialisation, so a new module
 * belongs in both, and in the table of dependencies further down.
 */
#include <gtest/gtest.h>

#include <set>

#include "ConfiguredContext.h"
#include "core/TraceCapture.h"
#include "core/analytic/CAInfo.h"
#include "core/modules/IModuleInfo.h"
#include "platform/store/FakeLocalStore.h"

namespace pelloria {
namespace {

using testing::ConfiguredContext;
using testing::TraceCapture;

// This order also decides who goes first among modules of the same initialisation layer.
const std::vector<std::string> REGISTRATION_ORDER = {
    "AnalyticModule", "AnimationModule",    "AssetsModule",         "EncryptionModule",       "EventBusModule",
    "FSMModule",      "GUI MODULE",         "LocalizationModule",   "PanelManagerModule",     "PoolManagerModule",
    "SoundManagerModule", "StorageModule",  "GameServicesModule",   "AdsModuleSupersonicAds", "AdsModuleMediabrix",
    "NetworkServiceModule", "IAPModule"};

// Three layers, each in registration order. The ten modules without dependencies come first, up to
// NetworkServiceModule; then the six that need only those, from AnimationModule to IAPModule; and
// last PanelManagerModule, which waits for FSMModule from the second layer.
const std::vector<std::string> INITIALIZATION_ORDER = {
    "AnalyticModule",     "AssetsModule",       "EncryptionModule",   "EventBusModule",  "PoolManagerModule",
    "StorageModule",      "GameServicesModule", "AdsModuleSupersonicAds", "AdsModuleMediabrix",
    "NetworkServiceModule", "AnimationModule",  "FSMModule",          "GUI MODULE",      "LocalizationModule",
    "SoundManagerModule", "IAPModule",          "PanelManagerModule"};

// Picks the module names out of the start messages, in the order logged. The prefix has 24
// characters; for FSMModule the text " module. " is found at 33, and 33 - 24 leaves the 9
// characters of the name. The search is case-sensitive, so the name GUI MODULE is not cut short.
std::vector<std::string> startedModules(const std::vector<std::string>& trace) {
  const std::string prefix = "Start initialization of ";
  std::vector<std::string> names;
  for (const auto& line : trace)
    if (line.starts_with(prefix)) names.push_back(line.substr(prefix.size(), line.find(" module. ") - prefix.size()));
  return names;
}

TEST(ConfiguratorTest, RegistersTheSeventeenModulesAndInitialisesThemInDependencyLayers) {
  ConfiguredContext setup;
  std::vector<std::string> registered;
  for (const auto& module : setup.configurator->getApplicationModules())
    registered.push_back(module->getModuleInfo()->getName());
  EXPECT_EQ(registered, REGISTRATION_ORDER);

  // The capture begins before start(), which is when the modules log their messages.
  TraceCapture trace;
  setup.start();
  EXPECT_EQ(startedModules(trace.lines), INITIALIZATION_ORDER);
  // start() gives up silently after 600 frames, so this is what tells a finished start from one
  // that ran out of time.
  EXPECT_TRUE(setup.initialized);
}

TEST(ConfiguratorTest, DeclaresEachModulesVersionAndDependencies) {
  struct Case {
    std::string name, version;
    std::vector<std::string> dependencies;
  };
  const std::vector<Case> cases = {
      {"AnalyticModule", "1.0.3", {}},
      {"AnimationModule", "1.0.0", {"AssetsModule"}},
      {"AssetsModule", "1.0.2 dev", {}},
      {"EncryptionModule", "1.0.0", {}},
      {"EventBusModule", "1.0.4", {}},
      {"FSMModule", "1.0.2", {"EventBusModule"}},
      {"GUI MODULE", "1.0.1 Dev", {"EventBusModule"}},
      {"LocalizationModule", "1.0.0 dev", {"EventBusModule", "AssetsModule"}},
      {"PanelManagerModule", "1.0.1", {"FSMModule"}},
      {"PoolManagerModule", "1.0.0", {}},
      {"SoundManagerModule", "1.0.3", {"AssetsModule"}},
      {"StorageModule", "1.0.0 stable", {}},
      {"GameServicesModule", "1.0.2", {}},
      {"AdsModuleSupersonicAds", "1.0.1 dev", {}},
      {"AdsModuleMediabrix", "1.0.0 dev", {}},
      {"NetworkServiceModule", "1.0.4", {}},
      {"IAPModule", "1.0.4 stable", {"NetworkServiceModule"}},
  };
  ConfiguredContext setup;
  for (const auto& c : cases) {
    // Modules are looked up by name, so the rows need not follow the registration order. If none
    // matches, info stays null and the assertion ends the test before it is dereferenced.
    std::shared_ptr<IModuleInfo> info;
    for (const auto& module : setup.configurator->getApplicationModules())
      if (module->getModuleInfo()->getName() == c.name) info = module->getModuleInfo();
    ASSERT_TRUE(info) << c.name;
    EXPECT_EQ(info->getVersion(), c.version) << c.name;
    // Compared as a list, so the order in which a module names its dependencies counts too.
    EXPECT_EQ(info->getDependencies(), c.dependencies) << c.name;
  }
}

// Leaves the values out, as std::any cannot be compared, and sorts the keys so that the
// dictionary's own order plays no part.
std::set<std::string> keysOf(const ParameterDictionary& params) {
  std::set<std::string> keys;
  for (const auto& [key, value] : params) keys.insert(key);
  return keys;
}

// Equality of the sets fails on an unexpected key as well as on a missing one.
TEST(ConfiguratorTest, TheModulesFindExactlyTheConfiguredKeysAndStage) {
  ConfiguredContext setup;
  (*setup.params())["stage"] = std::static_pointer_cast<platform::IRuntime>(setup.runtime);
  const std::set<std::string> configured = {
      "param.EventBusModule.usePoolManager",
      "param.LocalizationModule.BaseAppLocation",
      "param.LocalizationModule.DefaultLocale",
      "param.LocalizationManager.SupportedLocales",
      "param.StorgeModule.sharedObjectName",
      "connectAnalytic",
      "param.AdsModuleSupersonicAdsWeb.appId",
      "param.AdsModuleSupersonicAdsWeb.userAppId",
      "param.AdsModuleSupersonicAdsWeb.inititialRewardedParams",
      "param.AdsModuleMediabrixMobile.appId",
      "param.AdsModuleMediabrixMobile.baseURL",
      "param.IAPModule.appPublicKey",
      "param.IAPModule.defaultMode",
      "stage",
  };
  EXPECT_EQ(keysOf(*setup.params()), configured);
  // The key is present but its value is empty, so a reader has to check has_value() first:
  // any_cast to a value type would throw.
  EXPECT_FALSE(setup.params()->at("param.AdsModuleSupersonicAdsWeb.inititialRewardedParams").has_value());

  setup.start();
  // start() passes this same dictionary to the context, so a key added while the modules start
  // shows up here.
  auto withUserId = configured;
  withUserId.insert("connectAnalyticUserId");
  EXPECT_EQ(keysOf(*setup.params()), withUserId);
}

// any_cast needs the exact stored type: a text put in as const char* would throw here instead of
// turning into a std::string.
TEST(ConfiguratorTest, FillsThePlainParameterValues) {
  ConfiguredContext setup;
  const auto& params = *setup.params();
  const auto text = [&](const char* key) { return std::any_cast<std::string>(params.at(key)); };
  EXPECT_TRUE(std::any_cast<bool>(params.at("param.EventBusModule.usePoolManager")));
  EXPECT_EQ(text("param.LocalizationModule.BaseAppLocation"), "assets/");
  EXPECT_EQ(text("param.LocalizationModule.DefaultLocale"), "en-US");
  EXPECT_EQ(text("param.LocalizationManager.SupportedLocales"), "de-DE,en-US,es-ES,fr-FR,it-IT");
  EXPECT_EQ(text("param.StorgeModule.sharedObjectName"), "PelloriaSO");
  EXPECT_EQ(std::any_cast<int>(params.at("param.IAPModule.defaultMode")), 1);
  EXPECT_EQ(text("param.AdsModuleSupersonicAdsWeb.appId"), AndroidApplicationConfigurator::DEFAULT_SUPERSONIC_APP_KEY);
  // Checks the length alone, which catches a shortened key without repeating it here.
  EXPECT_EQ(text("param.IAPModule.appPublicKey").size(), 392u);

  const auto connection = std::any_cast<std::shared_ptr<const CAInfo>>(params.at("connectAnalytic"));
  ASSERT_TRUE(connection && connection->sessionInfo());
  EXPECT_EQ(connection->sessionInfo()->appVersion(), "1.8.0");
  EXPECT_FALSE(connection->sessionInfo()->userId());
  // The connection and its settings each carry validation options, and the two differ: Silent
  // here, RaiseErrors in the settings.
  EXPECT_EQ(connection->validationOptions(), ValidationOptions::Silent);
  EXPECT_EQ(connection->settings().offlineMessagesCount(), 1000);
  EXPECT_EQ(connection->settings().batchMessagesCount(), 1000);
  EXPECT_EQ(connection->settings().flushTime(), 5u);
  EXPECT_EQ(connection->settings().validationOptions(), ValidationOptions::RaiseErrors);
}

}  // namespace
}  // namespace pelloria
