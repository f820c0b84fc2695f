/*
 * Runs the push manager on an event bus and a scripted push service, and checks what reaches the
 * service and what reaches the log. The fixture brings up a context with the bus alone; start()
 * scripts the service and builds the manager, then a test dispatches level or purchase events and
 * reads the tag calls. The outcome of token registration comes as an event once a frame has run,
 * and is gathered in notices.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/TraceCapture.h"
#include "core/app/ApplicationContext.h"
#include "core/data/GameSettings.h"
#include "core/eventbus/EventBusModule.h"
#include "core/eventbus/IQorEventBus.h"
#include "events/PushNotificationEvent.h"
#include "game/notifications/PushNotificationsManager.h"
#include "platform/events/PlatformLog.h"
#include "platform/runtime/HeadlessRuntime.h"
#include "platform/sdk/PushService.h"
#include "platform/store/StoreFolder.h"

namespace pelloria {
namespace {

using platform::json::Value;

// The manager over a context holding only the bus, and a push stand-in scripted per test.
class PushNotificationsManagerTest : public platform::StoreFolder {
 protected:
  void SetUp() override {
    StoreFolder::SetUp();
    platform::PlatformLog::setHook([this](const std::string& line) { log.push_back(line); });
    context->addModule(std::make_shared<EventBusModule>());
    context->initialize(std::make_shared<ParameterDictionary>());
    bus = context->getRealization<IQorEventBus>();
    service->addEventListener(platform::PushService::TOKEN_REGISTERED, _onNotice);
    service->addEventListener(platform::PushService::TOKEN_REGISTRATION_FAILED, _onNotice);
  }
  void TearDown() override {
    // The ids are set through a static call and would outlast the test, so default settings are
    // put back for the next one. The log hook captures this fixture and must be cleared before the
    // fixture is gone.
    PushNotificationsManager::configure(GameSettings());
    platform::PlatformLog::setHook(nullptr);
    StoreFolder::TearDown();
  }
  std::unique_ptr<PushNotificationsManager> start(platform::PushService::Script script = {}) {
    // The script goes in first because the manager's constructor already sets the service up.
    service->setScript(script);
    return std::make_unique<PushNotificationsManager>(context, service);
  }
  void sendLevel(int level) {
    PushNotificationEvent event(PushNotificationEvent::ON_PLAYER_COMPLETE_LEVEL, PushNotificationEvent::LevelCompleted{level});
    bus->dispatchDisplayEvent(event);
  }
  void sendPurchase(PushNotificationEvent::Purchase purchase) {
    PushNotificationEvent event(PushNotificationEvent::ON_PLAYER_PURCHASE, purchase);
    bus->dispatchDisplayEvent(event);
  }
  GameSettings settings(const std::string& text) {
    // The unnamed stream is closed at the end of this statement, so the text is in the file before
    // load reads it.
    std::ofstream(folder / GameSettings::FILE_NAME) << text;
    return GameSettings::load(folder, folder / "none");
  }

  std::shared_ptr<platform::HeadlessRuntime> runtime = std::make_shared<platform::HeadlessRuntime>();
  std::shared_ptr<ApplicationContext> context = std::make_shared<ApplicationContext>();
  std::shared_ptr<IQorEventBus> bus;
  // Built from runtime, so it must stay declared after it: members are initialised in the order of
  // their declaration.
  std::shared_ptr<platform::PushService> service = std::make_shared<platform::PushService>(runtime);
  std::vector<std::string> log;
  std::vector<std::string> notices;

 private:
  platform::Listener _onNotice = platform::makeListener([this](platform::Event& event) { notices.push_back(event.type()); });
};

TEST_F(PushNotificationsManagerTest, SetsUpWithTheBuildsIdsAndTagsThePlayerWithEachMilestoneAsSent) {
  const auto manager = start();
  ASSERT_TRUE(service->initialisation());
  EXPECT_EQ(service->initialisation()->appId, "9c1d7e40-4b2a-4e63-a18f-60b2e97c3d15");
  EXPECT_EQ(service->initialisation()->senderId, "480315059431");
  EXPECT_TRUE(service->initialisation()->flag);
  runtime->runFrames(1);
  EXPECT_EQ(notices, std::vector<std::string>{platform::PushService::TOKEN_REGISTERED});

  sendLevel(12);
  sendPurchase({3, 25.97, 1'700'000'000'000.0});
  EXPECT_EQ(service->tagCalls(),
            (std::vector<Value>{{{"level", 12}},
                                {{"numPurchases", 3}, {"amountSpent", 25.97}, {"lastPurchaseDate", 1'700'000'000'000.0}}}));
  EXPECT_EQ(log, (std::vector<std::string>{"Push service initialised", "Push tags set: level",
                                           "Push tags set: numPurchases amountSpent lastPurchaseDate"}))
      << "ids and tag values are never logged";

  manager->destroy();
  // After destroy() the manager no longer answers the bus, so the count stays at the two calls
  // made above.
  sendLevel(13);
  EXPECT_EQ(service->tagCalls().size(), 2u);
}

TEST_F(PushNotificationsManagerTest, WithoutThePushServiceOrItsNotificationsNothingIsSetUpOrTagged) {
  for (const platform::PushService::Script script : {platform::PushService::Script{.supported = false},
                                                     platform::PushService::Script{.notificationsAvailable = false}}) {
    const auto manager = start(script);
    sendLevel(12);
    manager->destroy();
    EXPECT_FALSE(service->initialisation());
    EXPECT_TRUE(service->tagCalls().empty());
  }
  // A frame is run so that a registration notice, had one been raised, would have arrived by now.
  runtime->runFrames(1);
  EXPECT_TRUE(notices.empty());
}

TEST_F(PushNotificationsManagerTest, ATokenTheDeviceCannotRegisterChangesNothingForTheGame) {
  const auto manager = start({.registers = false});
  runtime->runFrames(1);
  EXPECT_EQ(notices, std::vector<std::string>{platform::PushService::TOKEN_REGISTRATION_FAILED});
  // A failed registration does not stop the tagging: the level still goes out as one tag call.
  sendLevel(5);
  EXPECT_EQ(service->tagCalls().size(), 1u);
}

TEST_F(PushNotificationsManagerTest, PushIdsComeFromTheSettingsOnlyInTheirFormsAndAreNeverLogged) {
  struct Case { const char* appId; const char* senderId; bool taken; };
  // The row that is taken has groups of 8, 4, 4, 4 and 12 characters and a sender of 12 digits.
  // Each refused row breaks both ids: capitals with 11 digits, a last group of 11 characters with
  // 13 digits, and a space for a hyphen with a letter among the digits.
  const Case cases[] = {
      {"0badc0de-1111-2222-3333-444455556666", "123456789012", true},
      {"0BADC0DE-1111-2222-3333-444455556666", "12345678901", false},
      {"0badc0de-1111-2222-3333-44445555666", "1234567890123", false},
      {"0badc0de 1111-2222-3333-444455556666", "12345678901a", false},
  };
  for (const Case& c : cases) {
    // Opened before the settings are read, so lines from loading and from configure are both
    // caught. A refused id must stay out of them too.
    testing::TraceCapture trace;
    PushNotificationsManager::configure(settings(std::string("push.appId = ") + c.appId + "\npush.senderId = " + c.senderId + "\n"));
    EXPECT_EQ(PushNotificationsManager::ONESIGNAL_APP_ID(), c.taken ? c.appId : PushNotificationsManager::DEFAULT_APP_ID);
    EXPECT_EQ(PushNotificationsManager::GCM_PROJECT_NUMBER(), c.taken ? c.senderId : PushNotificationsManager::DEFAULT_SENDER_ID);
    for (const std::string& line : trace.lines) {
      EXPECT_EQ(line.find(c.appId), std::string::npos) << line;
      EXPECT_EQ(line.find(c.senderId), std::string::npos) << line;
    }
  }
}

}  // namespace
}  // namespace pelloria
