/*
 * Drives single modules through initialize and getRealization, with a null context and hand-made
 * parameters, and checks what comes back. Failures are seen in three ways: as a FrameworkError
 * thrown by initialize, as completion events counted by a listener, and as lines sent to the
 * ErrorLog callback. The ad mediator at the end needs no module and is asked directly.
 */
#include <gtest/gtest.h>

#include "ads/EmptyAdMediator.h"
#include "core/ErrorLog.h"
#include "core/ads/AdsModuleMediabrix.h"
#include "core/ads/SupersonicAdsModule.h"
#include "core/analytic/AnalyticModule.h"
#include "core/animation/AnimationModule.h"
#include "core/app/ApplicationContext.h"
#include "core/common/FrameworkError.h"
#include "core/gameservice/GameServicesModule.h"
#include "core/iap/AndroidIAPManager.h"
#include "core/iap/IAPEvent.h"
#include "core/iap/IAPModule.h"
#include "core/localization/LocalizationModule.h"
#include "core/modules/IModuleInfo.h"
#include "core/modules/ModuleEvent.h"
#include "core/networking/NetworkServiceModule.h"
#include "core/sounds/SoundModule.h"
#include "core/ui/GuiModule.h"

namespace pelloria {
namespace {

// The first case lacks both parameters and must name the base location, which fixes the order of
// the two checks. An empty text counts as missing: base "" with locales "en-US" still gives the
// base location error.
TEST(LocalizationModuleTest, RefusesAMissingOrEmptyBaseLocationFirstThenTheLocales) {
  struct Case {
    ParameterDictionary params;
    const char* error;
  };
  const std::string base = LocalizationModule::PARAM_BASE_LOCATION;
  const std::string locales = LocalizationModule::PARAM_SUPPORTED_LOCALES;
  const std::vector<Case> cases = {
      {{}, LocalizationModule::ERROR_NO_BASE_LOCATION},
      {{{base, std::string()}, {locales, std::string("en-US")}}, LocalizationModule::ERROR_NO_BASE_LOCATION},
      {{{base, std::string("assets/")}}, LocalizationModule::ERROR_NO_LOCALES},
      {{{base, std::string("assets/")}, {locales, std::string()}}, LocalizationModule::ERROR_NO_LOCALES},
  };
  // Taken by copy because the cases are const, while initialize is handed a dictionary of its own
  // that it may change.
  for (auto c : cases) {
    auto module = std::make_shared<LocalizationModule>();
    try {
      module->initialize(nullptr, c.params);
      // Reached only when initialize returns normally; without it a module that accepts bad
      // parameters would pass unnoticed.
      ADD_FAILURE() << "no error for " << c.error;
    } catch (const FrameworkError& error) {
      EXPECT_STREQ(error.what(), c.error);
    }
  }
}

// Counts the module's completion reports.
int reportsOf(BaseModule& module, const std::function<void()>& run) {
  // The listener is attached before run is called, so a report sent from inside initialize is
  // counted as well.
  int reports = 0;
  const auto listener = platform::makeListener([&](platform::Event&) { ++reports; });
  module.addEventListener(ModuleEvent::EVENT_MODULE_INITIALIZED, listener);
  run();
  return reports;
}

TEST(IAPModuleTest, ReportsOnceOnTheFirstReadyAndDefaultsToOnlineProcessing) {
  auto module = std::make_shared<IAPModule>();
  ParameterDictionary params;  // no default mode
  std::shared_ptr<IIAPManager> manager;
  // The count spans the start and a second ready event. A module that reported on every ready
  // would give 2 here.
  const int reports = reportsOf(*module, [&] {
    module->initialize(nullptr, params);
    manager = module->getRealization(IIAPManager::NAME).as<IIAPManager>();
    ASSERT_TRUE(manager);
    IAPEvent again(IAPEvent::EVENT_IAP_READY, 1);  // a later restart of the billing
    manager->dispatchEvent(again);
  });
  EXPECT_EQ(reports, 1);
  // The parameters name no mode, so this 1 is the module's own choice.
  EXPECT_EQ(manager->getMode(), 1);
}

// Only the animation, network-service and game-services modules report a name they do not serve.
TEST(ModulesTest, AnswerOnlyForTheirOwnInterfaceAndSomeReportAnyOther) {
  struct Case {
    std::shared_ptr<BaseModule> module;
    // True when a request for a foreign interface must also leave a line in the ErrorLog, not just
    // an empty result.
    bool reports;
  };
  const std::vector<Case> cases = {
      {std::make_shared<AnimationModule>(), true},     {std::make_shared<NetworkServiceModule>(), true},
      {std::make_shared<GameServicesModule>(), true},  {std::make_shared<AnalyticModule>(), false},
      {std::make_shared<SoundModule>(), false},        {std::make_shared<GuiModule>(), false},
      {std::make_shared<SupersonicAdsModule>(), false}, {std::make_shared<AdsModuleMediabrix>(), false},
      {std::make_shared<IAPModule>(), false},
  };
  std::vector<std::string> reports;
  // Keeps the first line of each trace only. If there is no line break, find gives npos and substr
  // keeps the whole text.
  ErrorLog::setCallback([&](const std::string& trace) { reports.push_back(trace.substr(0, trace.find('\n'))); });
  for (const auto& c : cases) {
    ParameterDictionary params;
    c.module->initialize(nullptr, params);
    const std::string name = c.module->getModuleInfo()->getName();
    // Must stop the test on failure, since front() below is undefined on an empty list.
    ASSERT_EQ(c.module->getInterfaces().size(), 1u) << name;
    // Drops whatever initialize logged, so that the two checks below see only what getRealization
    // adds.
    reports.clear();
    EXPECT_TRUE(c.module->getRealization(c.module->getInterfaces().front())) << name;
    EXPECT_TRUE(reports.empty()) << name;
    EXPECT_FALSE(c.module->getRealization("com.quorvia.core.storage::IStorageManager")) << name;
    // Compares the whole list: a reporting module must log exactly one line, the others none.
    EXPECT_EQ(reports, c.reports ? std::vector<std::string>{"Error: interface not registred"} : std::vector<std::string>{})
        << name;
  }
  // The callback refers to the local vector, so it has to be removed before that vector goes away.
  ErrorLog::setCallback(nullptr);
}

TEST(EmptyAdMediatorTest, NeverOffersAnAdAndKeepsTheKindItIsGiven) {
  EmptyAdMediator mediator;
  EXPECT_FALSE(mediator.checkOptInAdAvailability());
  EXPECT_FALSE(mediator.checkInterstitialAdAvailability());
  EXPECT_FALSE(mediator.checkRescueLivesAdAvailability());
  EXPECT_FALSE(mediator.checkRescueMovesAdAvailability());
  // Even the mediator's own kind of ad is refused, although its name is valid and can be set as
  // the current type below.
  EXPECT_FALSE(mediator.showAd(mediator.optInAd()));
  EXPECT_FALSE(mediator.playOptInAdImmediately());
  EXPECT_EQ(mediator.currentAdProvider(), nullptr);
  EXPECT_EQ(std::vector<std::string>({mediator.interstitialAd(), mediator.optInAd(), mediator.rescueLivesAd(),
                                      mediator.rescueMovesAd()}),
            std::vector<std::string>({"InterstitialAd", "OptInAd", "RescueLivesAd", "RescueMovesAd"}));
  mediator.setCurrentAdType(mediator.rescueMovesAd());
  EXPECT_EQ(mediator.currentAdType(), "RescueMovesAd");
}

}  // namespace
}  // namespace pelloria
