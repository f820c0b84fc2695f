/*
 * Starts the Android game inside the test process and checks which device services it installs,
 * what it asks of them and what it lets go of on destroy. The simulated services record the calls
 * they get, and the tests read those records. What the device offers comes from the sandbox file
 * and the player's sign-in choice from the store, so both have to be in place before start().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "GameInProcess.h"
#include "ads/AdMediator.h"
#include "core/CommonManagers.h"
#include "core/app/IApplicationContext.h"
#include "core/eventbus/IQorEventBus.h"
#include "data/PlayerData.h"
#include "events/PushNotificationEvent.h"
#include "game/AndroidGame.h"
#include "game/notifications/EmptyNotificationManager.h"
#include "game/notifications/NotificationManager.h"
#include "platform/sdk/GameServiceExtension.h"
#include "platform/sdk/LocalNotificationService.h"
#include "platform/sdk/PushService.h"
#include "platform/sdk/SandboxSettings.h"

namespace pelloria {
namespace {

// The game on the device, started in this process; the sandbox of the test's data folder says
// what the device has.
class AndroidGameRun : public e2e::GameInProcess {
 protected:
  // The starter reads the sandbox when it is made: a new one over the file just written.
  void sandbox(const std::string& text) {
    // The temporary stream is closed by the end of this statement, so the file is complete when
    // the new starter reads it. Call this before start(), because the starter it replaces is the
    // one that would hold the running application.
    std::ofstream(folder / platform::SandboxSettings::FILE_NAME) << text;
    starter = std::make_shared<AndroidApplicationStarter>(runtime);
  }
  // Null when the running game is not an AndroidGame, so the first test asserts it before use.
  std::shared_ptr<AndroidGame> android() const { return std::dynamic_pointer_cast<AndroidGame>(game()); }
  CommonManagers& managers() const { return *CommonManagers::instance(); }
  static bool signInAsked() {
    const auto& calls = platform::GameServiceExtension::installed()->calls();
    return std::find(calls.begin(), calls.end(), "signIn") != calls.end();
  }
  // Sends the milestone over the application's own bus, as play would, so a push tag results only
  // if something still listens there.
  void sendLevelMilestone() {
    PushNotificationEvent event(PushNotificationEvent::ON_PLAYER_COMPLETE_LEVEL, PushNotificationEvent::LevelCompleted{7});
    starter->application()->context()->getRealization<IQorEventBus>()->dispatchDisplayEvent(event);
  }
};

TEST_F(AndroidGameRun, InstallsTheDeviceServicesBeforeTheFirstScreenAndSignsANewPlayerIn) {
  start();
  ASSERT_TRUE(android());
  EXPECT_TRUE(std::dynamic_pointer_cast<AdMediator>(managers().adMediator()));
  EXPECT_TRUE(std::dynamic_pointer_cast<NotificationManager>(managers().notificationManager()));
  const auto& calls = platform::LocalNotificationService::installed()->calls();
  // Guards the range taken below. Only the first three calls and their order are fixed, and more
  // may follow them.
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 3),
            (std::vector<std::string>{"create", "register", "badge 0"}));
  EXPECT_TRUE(platform::PushService::installed()->initialisation());
  EXPECT_TRUE(android()->gameServicesProvider());
  EXPECT_TRUE(signInAsked());
  sendLevelMilestone();
  EXPECT_EQ(platform::PushService::installed()->tagCalls().size(), 1u);
}

TEST_F(AndroidGameRun, WithoutTheSignInChoiceOrTheNotificationServiceNeitherStarts) {
  sandbox("notifications.supported = false\n");
  storeSignedOutPlayer();
  start();
  EXPECT_FALSE(android()->gameServicesProvider());
  EXPECT_FALSE(signInAsked());
  const auto& notifications = managers().notificationManager();
  EXPECT_TRUE(std::dynamic_pointer_cast<EmptyNotificationManager>(notifications));
  // Every one of these requests must vanish in the empty manager: the service may show neither a
  // recorded call nor a pending notification afterwards.
  notifications->scheduleLivesAreFullNotification(60);
  notifications->schedulePleaseComeBackNotifications(12);
  notifications->cancelNotificationById(INotificationManager::NOTIFICATION_LIVESAREFULL_ID);
  EXPECT_TRUE(platform::LocalNotificationService::installed()->calls().empty());
  EXPECT_TRUE(platform::LocalNotificationService::installed()->pending().empty());
}

TEST_F(AndroidGameRun, DestroyEndsThePushTagsAndLetsGoOfTheGameServiceBeforeTheRoot) {
  start();
  game()->destroy();
  // The starter still hands out the game object after destroy, so its getters can be asked what it
  // has released.
  EXPECT_FALSE(android()->pushNotificationsManager());
  EXPECT_FALSE(android()->gameServicesProvider());
  EXPECT_EQ(game()->gameFlowDirector(), nullptr);
  // The same event adds one tag while the game is alive, as the first test shows, so an empty list
  // here means the listener is gone from the bus.
  sendLevelMilestone();
  EXPECT_TRUE(platform::PushService::installed()->tagCalls().empty());
}

}  // namespace
}  // namespace pelloria
