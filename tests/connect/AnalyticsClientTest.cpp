/*
 * Runs the analytics client end to end, from the facade's calls to the messages kept in a real
 * SQLite store, with a headless runtime supplying time. Reports are queued during the call and
 * written only as the runtime advances, so the tests call, advance and then read the store back.
 * The client behind Events is shared static state that can be initialized once, so it must be
 * reset before another start. The later tests cover the module, validation, startup failures and
 * idle detection.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AnalyticsFixtures.h"
#include "connect/AnalyticsTimer.h"
#include "connect/AsyncStatus.h"
#include "connect/EndState.h"
#include "connect/EnvironmentWatcher.h"
#include "connect/Events.h"
#include "connect/IAsyncAction.h"
#include "connect/IComponent.h"
#include "connect/IdleDetectionWorker.h"
#include "connect/RuntimeFileSystem.h"
#include "connect/RuntimeTrackingFactory.h"
#include "connect/TrackingManager.h"
#include "core/TraceCapture.h"
#include "core/analytic/AnalyticModule.h"
#include "core/analytic/AnalyticManager.h"
#include "core/analytic/CAInfo.h"
#include "core/analytic/GAInfo.h"
#include "platform/runtime/HeadlessRuntime.h"
#include "platform/store/SqliteLocalStoreProvider.h"
#include "platform/store/StoreFolder.h"

namespace pelloria {
namespace {

using platform::json::Value;

// The whole client as the module starts it, over the real store in a temporary folder and a
// headless runtime whose wall clock the test sets.
class AnalyticsClientTest : public platform::StoreFolder {
 protected:
  // Without resetting Events, the next test's start would be refused because the client is already
  // initialized. The facade and client go before the base class tears down its part.
  void TearDown() override {
    facade.reset();
    Events::reset();
    StoreFolder::TearDown();
  }

  platform::HeadlessRuntime::Options options() {
    platform::HeadlessRuntime::Options made;
    made.stage = {720, 1280};
    // The wall clock is the base value plus the runtime's own time, so advancing by 1000 ms also
    // moves it by 1000 ms. The lambda reads the fixture's members at each call, so it follows a
    // runtime that is replaced later.
    made.wallClock = [this] { return wallClock + static_cast<std::int64_t>(runtime ? runtime->now() : 0); };
    return made;
  }

  // Starts a client over the fixture's folder and returns a reference to the facade, which the
  // fixture owns; the reference ends when facade is reset or start is called again. A second start
  // within one test needs Events::reset() first.
  IAnalyticManager& start(Settings settings = Settings(1000, 1000, 5, ValidationOptions::RaiseErrors),
                          std::shared_ptr<const SessionInfo> session = defaultSession(),
                          std::shared_ptr<const GAInfo> ga = nullptr) {
    stores = std::make_shared<platform::SqliteLocalStoreProvider>(folder);
    facade = std::make_shared<AnalyticManager>(runtime, stores);
    // Passing a null session leaves the client without an app and host, which is how the
    // Google-only test gets its mode.
    facade->initialize(std::make_shared<CAInfo>(session, "http://127.0.0.1:9/", ValidationOptions::Silent, settings),
                       std::move(ga));
    return *facade;
  }
  static std::shared_ptr<const SessionInfo> defaultSession() {
    return std::make_shared<SessionInfo>("1.8.0", "app", "host", std::string("session"));
  }

  // What the important queue has put in the device store, oldest first.
  std::vector<std::shared_ptr<EventMessage>> stored() {
    // Reads through a separate file system on the client's working path, so the result shows what
    // was really written and not what the client still holds in memory.
    RuntimeFileSystem files(stores, RuntimeTrackingFactory::WORKING_PATH);
    auto messages = files.loadStorage();
    // The event number fixes the order, so the tests can index messages without depending on the
    // order in which the store returns them.
    std::stable_sort(messages.begin(), messages.end(), [](const auto& a, const auto& b) {
      return a->payload["EventNumber"] < b->payload["EventNumber"];
    });
    return messages;
  }
  std::vector<std::string> names() {
    std::vector<std::string> found;
    for (const auto& message : stored()) found.push_back(message->eventName);
    return found;
  }

  // Declared before the runtime, whose clock callback reads it; members are initialized in
  // declaration order.
  std::int64_t wallClock = 1418972823000;
  std::shared_ptr<platform::HeadlessRuntime> runtime = std::make_shared<platform::HeadlessRuntime>(options());
  std::shared_ptr<platform::SqliteLocalStoreProvider> stores;
  std::shared_ptr<AnalyticManager> facade;
};

// The first report carries the whole environment, and later ones only what differs from the last.
// After the resize from 720x1280 to 1280x720 the second message therefore has the new resolution
// but none of the other five keys.
TEST_F(AnalyticsClientTest, StartReportsTheEnvironmentOnceWithSixKeys) {
  start();
  runtime->advance(1000);  // passes enough for every stored write
  const auto messages = stored();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0]->eventName, "EnvironmentChanged");
  const Value& payload = messages[0]->payload;
  EXPECT_EQ(payload["EventNumber"], 0);
  EXPECT_EQ(payload["WindowState"], "Undefined");
  EXPECT_EQ(payload["InputState"], "Undefined");
  EXPECT_EQ(payload["ScreenResolution"], "720x1280");
  EXPECT_EQ(payload["ScreenOrientation"], "None");
  EXPECT_EQ(payload["Locale"], "");
  EXPECT_EQ(payload["Os"], Events::track()->environment()->os());
  runtime->advance(3000);
  EXPECT_EQ(stored().size(), 1u) << "an unchanged environment reports nothing";
  runtime->postResize(1280, 720);
  runtime->advance(1200);
  const auto after = stored();
  ASSERT_EQ(after.size(), 2u);
  for (const char* key : {"WindowState", "InputState", "ScreenOrientation", "Locale", "Os"})
    EXPECT_FALSE(after[1]->payload.contains(key)) << key;
  EXPECT_EQ(after[1]->payload["ScreenResolution"], "1280x720");
}

// Follows one game from begin to end and checks both the order of the events and the state the
// client carries between them.
TEST_F(AnalyticsClientTest, FacadeReportsQueueLaterInCallOrder) {
  auto& analytics = start();
  analytics.beginSession();
  analytics.beginGamePlay(std::string("G1"), "bonus3", false, std::string("score"), std::nullopt, {{"levelKey", "b3"}});
  analytics.pageView("GamePanel");
  analytics.increaseCounter("merges", 2, std::string("G1"));
  analytics.endGamePlay(std::string("G1"), "bonus3", 120, EndState::Succeeded());
  analytics.customEvent("ContentComplete");
  EXPECT_TRUE(stored().empty()) << "the caller's turn only hands the work over";
  runtime->advance(1000);
  // Six names come from six calls plus the environment report: increaseCounter stores no event of
  // its own.
  EXPECT_EQ(names(), (std::vector<std::string>{"EnvironmentChanged", "BeginSession", "BeginGamePlay", "PageView",
                                               "EndGamePlay", "ContentComplete"}));
  const auto messages = stored();
  EXPECT_EQ(messages[2]->payload["levelKey"], "b3");
  // pageView was given no game id; it takes G1 from the game in progress. The custom event sent
  // after endGamePlay has a null id, so ending the game clears it.
  EXPECT_EQ(messages[3]->payload["GamePlayId"], "G1");
  EXPECT_EQ(messages[3]->payload["Step"], 0);
  EXPECT_EQ(messages[4]->payload["EndState"], "Succeeded");
  // The counter's amount travels in the end event of the game it was counted for.
  EXPECT_EQ(messages[4]->payload["merges"], 2);
  EXPECT_TRUE(messages[5]->payload["GamePlayId"].is_null());
}

TEST_F(AnalyticsClientTest, CommonParametersGoIntoEveryPayloadTheLaterPairWinning) {
  auto& analytics = start();
  auto common = std::make_shared<std::vector<KeyValuePair>>();
  analytics.setCommonParams(common);
  common->emplace_back("Build", "a");
  common->emplace_back("Build", "b");  // the facade keeps the list itself, so this counts too
  // Three values compete for Build: "a" and "b" from the common list and "caller" from this call.
  // The common parameters override the caller's, and the last of them wins, leaving "b"; Mine has
  // no rival and passes through.
  analytics.ping({{"Build", "caller"}, {"Mine", 1}});
  runtime->advance(1000);
  const auto messages = stored();
  EXPECT_EQ(messages.back()->payload["Build"], "b");
  EXPECT_EQ(messages.back()->payload["Mine"], 1);
}

// Without GAInfo the Google-only calls return null and queue nothing, while pageView and ping
// still go out with their Google arguments dropped.
TEST_F(AnalyticsClientTest, WithoutGoogleSettingsGoogleArgumentsAddNothing) {
  auto& analytics = start();
  EXPECT_EQ(analytics.sendGAEvent(GAEvent("c", "a")), nullptr);
  EXPECT_EQ(analytics.sendGAPageView("/page"), nullptr);
  analytics.pageView("P", std::string("/page"));
  analytics.ping(nullptr, GAEvent("c", "a"));
  runtime->advance(1000);
  for (const auto& message : stored()) {
    EXPECT_FALSE(message->payload.contains("gaEvent"));
    EXPECT_FALSE(message->payload.contains("gaPageURL"));
  }
  // The three are the environment report, the page view and the ping.
  EXPECT_EQ(names().size(), 3u);
}

// With no session but with Google settings, the client's own events throw straight from the call,
// unlike invalid event names, which fail later inside their action.
TEST_F(AnalyticsClientTest, GoogleOnlyModeRefusesOwnEventsAtTheCall) {
  auto& analytics = start(Settings::Default(), nullptr, std::make_shared<GAInfo>("pelloria.example", "UA-1"));
  try {
    analytics.beginSession();
    // FAIL() returns from the test, so the checks further down run only if the expected exception
    // was thrown.
    FAIL();
  } catch (const AnalyticsException& error) {
    EXPECT_STREQ(error.what(), "You cannot use internal analytic, because you didn't determine appId and hostId.");
  }
  try {
    analytics.pageView("P", std::string("/p"));
    FAIL();
  } catch (const AnalyticsException& error) {
    // A page view that also carries a Google page gets the longer text, which names the two calls
    // that do work in this mode.
    EXPECT_EQ(std::string(error.what()),
              "You cannot use internal analytic, because you didn't determine appId and hostId. Please use "
              "'sendGAEvent' and 'sendGAPageView' for google analytic.");
  }
  EXPECT_NE(analytics.sendGAEvent(GAEvent("c", "a")), nullptr);
  runtime->advance(1000);
  const auto messages = stored();
  ASSERT_EQ(names(), (std::vector<std::string>{"EnvironmentChanged", "GAEvent"}));
  EXPECT_EQ(messages[1]->payload["onlyGA"], true);
  // The event is stored as JSON text, and the label and value that were not given appear as null
  // instead of being left out.
  EXPECT_EQ(messages[1]->payload["gaEvent"], "{\"category\":\"c\",\"action\":\"a\",\"label\":null,\"value\":null}");
}

// A ping or page view keeps its own event name and gains a Google key beside its payload, whereas
// sendGAPageView creates a separate event marked onlyGA.
TEST_F(AnalyticsClientTest, WithGoogleSettingsReportsCarryTheGoogleKeys) {
  auto& analytics = start(Settings::Default(), defaultSession(), std::make_shared<GAInfo>("pelloria.example", "UA-1"));
  analytics.ping(nullptr, GAEvent("level", "won", std::string("7"), 3));
  analytics.pageView("P", std::string("/play"));
  analytics.sendGAPageView("/only");
  runtime->advance(1000);
  const auto messages = stored();
  ASSERT_EQ(names(), (std::vector<std::string>{"EnvironmentChanged", "Ping", "PageView", "GAPageView"}));
  EXPECT_EQ(messages[1]->payload["gaEvent"], "{\"category\":\"level\",\"action\":\"won\",\"label\":\"7\",\"value\":3}");
  EXPECT_EQ(messages[2]->payload["gaPageURL"], "/play");
  EXPECT_EQ(messages[3]->payload["onlyGA"], true);
}

TEST_F(AnalyticsClientTest, TheModuleServesTheFacadeAndWritesBackTheUserId) {
  stores = std::make_shared<platform::SqliteLocalStoreProvider>(folder);
  ParameterDictionary params;
  // std::any gives a value back only as the exact type it was stored as, so the runtime is stored
  // as a pointer to the interface.
  params["stage"] = std::static_pointer_cast<platform::IRuntime>(runtime);
  params[AnalyticModule::CONNECT_ANALYTIC] = std::make_shared<const CAInfo>(defaultSession(), "http://127.0.0.1:9/");
  {
    // The inner scope destroys the module, and the facade with it, before the check that the
    // client is gone.
    AnalyticModule module(stores);
    module.initialize(nullptr, params);
    EXPECT_TRUE(module.getRealization(AnalyticModule::INTERFACE_IANALYTIC_MANAGER).as<IAnalyticManager>());
    EXPECT_FALSE(module.getRealization("other"));
    EXPECT_EQ(std::any_cast<std::string>(params.at(AnalyticModule::CONNECT_ANALYTIC_USER_ID)),
              Events::track()->environment()->userId());
  }
  EXPECT_THROW(Events::track(), AnalyticsException) << "the client ended with its facade";
  ParameterDictionary none;
  AnalyticModule module(stores);
  // Without parameters the module still serves a manager, but its calls return null and no user id
  // is written into the dictionary.
  module.initialize(nullptr, none);
  EXPECT_FALSE(none.contains(AnalyticModule::CONNECT_ANALYTIC_USER_ID));
  EXPECT_EQ(module.getRealization(AnalyticModule::INTERFACE_IANALYTIC_MANAGER).as<IAnalyticManager>()->beginSession(),
            nullptr);
}

TEST_F(AnalyticsClientTest, InvalidReportsAreLostInsideTheirActionOrTracedWhenSilent) {
  auto& analytics = start();
  // A name of 51 characters fails validation, yet the call returns an action normally; the failure
  // shows in its status once the runtime has run.
  const auto refused = analytics.customEvent(std::string(51, 'E'));
  runtime->advance(1000);
  // The addresses are compared because the status is expected to be the one shared Exception
  // object.
  EXPECT_EQ(&refused->status(), &AsyncStatus::Exception());
  // Both have to go before the second start below, which would otherwise meet a client that is
  // already running.
  facade.reset();
  Events::reset();
  testing::TraceCapture trace;
  Settings silent(1000, 1000, 5, ValidationOptions::Silent);
  // In silent mode the empty name raises nothing; the only sign of the loss is the trace line, so
  // the capture is set up before this call.
  start(silent).customEvent("");
  runtime->advance(1000);
  EXPECT_TRUE(trace.contains("SilentValidationQueue => enqueue :: ArgumentError: EventName must not be null."));
}

// With default settings the same steps would leave the environment report and the page view in the
// store; here the store stays empty.
TEST_F(AnalyticsClientTest, WithoutPersistentStorageMessagesStayInMemory) {
  Settings settings(1000, 1000, 5, ValidationOptions::RaiseErrors);
  settings.setUsePersistentStorage(false);
  start(settings).pageView("P");
  runtime->advance(1000);
  EXPECT_TRUE(stored().empty());
}

TEST_F(AnalyticsClientTest, TheRunsClientStartsOnce) {
  // EXPECT_THROW checks only the type, so the inner catch checks the text and rethrows for the
  // outer check.
  EXPECT_THROW(
      {
        try {
          Events::track();
        } catch (const AnalyticsException& error) {
          EXPECT_STREQ(error.what(), "Analytics is not initialized. Call Events.initialize at first.");
          throw;
        }
      },
      AnalyticsException);
  EXPECT_THROW(EventsBase::environment(), AnalyticsException);
  try {
    TrackingSubsystem().trackingManager();
    FAIL();
  } catch (const AnalyticsException& error) {
    EXPECT_STREQ(error.what(), "Analytics is not initialized. Call TrackingManager.Initialize at first.");
  }
  start();
  const auto first = Events::track();
  try {
    // A refused second initialize must leave the running client alone, which the comparison with
    // first confirms.
    Events::initialize(*defaultSession(), std::nullopt, runtime, stores, std::nullopt, Settings::Default());
    FAIL();
  } catch (const AnalyticsException& error) {
    EXPECT_STREQ(error.what(), "Analytics is already initialized.");
  }
  EXPECT_EQ(Events::track(), first);
}

class FailingComponent : public IComponent {
 public:
  void initialize(TrackingManager&) override { throw std::runtime_error("no timer"); }
};

class CountingComponent : public IComponent {
 public:
  void initialize(TrackingManager&) override { ++started; }
  int started = 0;
};

// Components start in list order, and the first one that throws ends the loop: the error is
// traced, the counting component stays at 0, and tracking itself still works.
TEST_F(AnalyticsClientTest, AComponentThatFailsLeavesTheLaterOnesUnstartedAndTrackingWorks) {
  testing::TraceCapture trace;
  stores = std::make_shared<platform::SqliteLocalStoreProvider>(folder);
  const auto later = std::make_shared<CountingComponent>();
  auto factory = std::make_shared<RuntimeTrackingFactory>(std::nullopt, nullptr, *defaultSession(), std::nullopt, false,
                                                          runtime, stores);
  EXPECT_EQ(factory->serverUri(), "") << "no server: nothing is sent or looked up";
  EXPECT_EQ(factory->createFileSystem(), factory->createFileSystem());
  EXPECT_EQ(factory->createDispatcher(), factory->createDispatcher());
  // Only these two components are passed in, so no environment report is made and the page view is
  // the sole stored event.
  EventsBase::initialize(factory, std::nullopt, {std::make_shared<FailingComponent>(), later});
  EXPECT_TRUE(trace.contains("Can't initialize components. Because of : no timer"));
  EXPECT_EQ(later->started, 0);
  Events::track()->pageView("Still");
  runtime->advance(1000);
  EXPECT_EQ(names(), (std::vector<std::string>{"PageView"}));
}

// A timeout of 0 turns idle detection off. With 300000 ms, one report is due after about 300
// seconds and a second after about 600, so a wait of 599000 ms gives one and 611000 ms gives two.
TEST_F(AnalyticsClientTest, IdleIsReportedOncePerTimeout) {
  struct Case {
    int timeoutMs;
    double waitMs;
    int idles;
  };
  for (const auto& c : std::vector<Case>{
           {0, 700000, 0}, {300000, 290000, 0}, {300000, 305500, 1}, {300000, 599000, 1}, {300000, 611000, 2}}) {
    // Each case needs a client, runtime and folder of its own, as time already passed or messages
    // already stored would distort the next count.
    Events::reset();
    facade.reset();
    runtime = std::make_shared<platform::HeadlessRuntime>(options());
    Settings settings(1000, 1000, 5, ValidationOptions::RaiseErrors);
    settings.setIdleTimeout(c.timeoutMs);
    start(settings);
    runtime->advance(c.waitMs);
    const auto messages = stored();
    const auto idles =
        std::count_if(messages.begin(), messages.end(), [](const auto& m) { return m->eventName == "Idle"; });
    EXPECT_EQ(idles, c.idles) << c.timeoutMs << " ms, waited " << c.waitMs;
    if (idles) {
      // The timeout is reported in seconds: 300000 ms becomes 300.
      EXPECT_EQ(messages.back()->payload["IdleTimeout"], 300);
    }
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
}

}  // namespace
}  // namespace pelloria
