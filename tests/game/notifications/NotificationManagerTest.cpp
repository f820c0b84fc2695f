#include <gtest/gtest.h>

#include "core/common/ScriptedRandom.h"
#include "game/notifications/NotificationManager.h"
#include "platform/sdk/NotificationFixture.h"

namespace pelloria {
namespace {

constexpr int LIVES = INotificationManager::NOTIFICATION_LIVESAREFULL_ID;
constexpr int COME_BACK_2 = INotificationManager::NOTIFICATION_PLEASECOMEBACK_2DAY_ID;
constexpr int COME_BACK_7 = INotificationManager::NOTIFICATION_PLEASECOMEBACK_7DAY_ID;
constexpr std::int64_t TWO_DAYS_MS = 172'800'000;
constexpr std::int64_t SEVEN_DAYS_MS = 604'800'000;

// The manager, initialised, over the stand-in; the draws: the level line's lead, then the pick.
class NotificationManagerTest : public platform::NotificationFixture {
 protected:
  void SetUp() override {
    // The base goes first, since the service handed to the manager comes from it. The manager must
    // draw from this very random object, not a copy: tests assign a new script to it after the
    // manager is built.
    NotificationFixture::SetUp();
    manager = std::make_shared<NotificationManager>(service, random);
    manager->initialize();
  }
  std::vector<std::string> callsSince(std::size_t from) const {
    const auto& calls = service->calls();
    return {calls.begin() + static_cast<std::ptrdiff_t>(from), calls.end()};
  }
  const std::string& body(int id) const { return service->pending().at(id).body; }

  test::ScriptedRandom random{0.0};
  std::shared_ptr<NotificationManager> manager;
};

TEST(NotificationManagerBodies, TheLevelLineOnlyBetweenLevelsOneAndNinetyNineNamingALevelThreeToSevenAhead) {
  struct Case { double level; double draw; const char* ahead; };
  // The expected numbers fit a lead of 3 plus the whole part of five times the draw: at level 50 a
  // draw of 0.5 gives 3 + 2, so 55, and at level 1 a draw of 0.999 gives 3 + 4, so 8.
  const Case cases[] = {{-1, 0, nullptr}, {0, 0, nullptr},   {100, 0, nullptr},   {151, 0, nullptr},   {1, 0, "4"},
                        {1, 0.999, "8"},  {99, 0, "102"},    {99, 0.999, "106"},  {50, 0.5, "55"}};
  for (const Case& c : cases) {
    test::ScriptedRandom draw{c.draw};
    const auto bodies = NotificationManager::comeBackBodies(c.level, draw);
    ASSERT_EQ(bodies.size(), c.ahead ? 4u : 3u) << c.level;
    if (c.ahead) {
      EXPECT_EQ(bodies.front(), std::string(NotificationManager::LEVEL_LINE) + c.ahead) << c.level;
    }
    EXPECT_EQ(bodies.back(), NotificationManager::FIXED_BODIES[2]);
  }
}

TEST_F(NotificationManagerTest, InitialisingRegistersAndClearsTheBadge) {
  EXPECT_EQ(service->calls(), (std::vector<std::string>{"create", "register", "badge 0"}));
}

TEST_F(NotificationManagerTest, ComeBackRemindersCancelBothFirstLeaveTheBadgeAndCountFromTheLaterStart) {
  random = test::ScriptedRandom{0.0, 0.0};  // lead 3, then the first candidate: the level line
  const std::size_t before = service->calls().size();
  manager->schedulePleaseComeBackNotifications(12);
  EXPECT_EQ(callsSince(before), (std::vector<std::string>{"cancel 5561", "cancel 5562", "schedule 5561", "schedule 5562"}));
  EXPECT_EQ(service->pending().at(COME_BACK_2).title, "Merge back into action!");
  EXPECT_EQ(body(COME_BACK_2), "Play some Pelloria!");
  EXPECT_EQ(service->pending().at(COME_BACK_7).title, "Don't miss out");
  EXPECT_EQ(body(COME_BACK_7), std::string(NotificationManager::LEVEL_LINE) + "15");
  EXPECT_EQ(service->pending().at(COME_BACK_7).data, (platform::json::Value{{"id", COME_BACK_7}}));

  // Scheduling again a day later must replace both reminders, so two remain and their times count
  // from the new now. With four candidates a pick of 0.99 gives index 3, which is FIXED_BODIES[2]
  // because the level line holds index 0.
  passWallClock(DAY_MS);
  random = test::ScriptedRandom{0.0, 0.99};  // the last fixed body
  manager->schedulePleaseComeBackNotifications(12);
  EXPECT_EQ(service->pending().size(), 2u);
  EXPECT_EQ(fireAt(COME_BACK_2), wallMs + TWO_DAYS_MS);
  EXPECT_EQ(fireAt(COME_BACK_7), wallMs + SEVEN_DAYS_MS);
  EXPECT_EQ(body(COME_BACK_7), NotificationManager::FIXED_BODIES[2]);
}

TEST_F(NotificationManagerTest, LivesFullClearsTheBadgeAndReplacesItsNotification) {
  manager->scheduleLivesAreFullNotification(100);
  const std::size_t before = service->calls().size();
  // The delay is in seconds and may have a fraction: 90.5 gives 90'500 ms. The clock has not
  // moved, so the time still counts from START_MS.
  manager->scheduleLivesAreFullNotification(90.5);
  EXPECT_EQ(callsSince(before), (std::vector<std::string>{"badge 0", "cancel 5560", "schedule 5560"}));
  EXPECT_EQ(fireAt(LIVES), START_MS + 90'500);
  EXPECT_EQ(service->pending().at(LIVES).title, "Ready?");
  EXPECT_EQ(body(LIVES), "Your lives are refilled! Time to play more Pelloria");
}

TEST_F(NotificationManagerTest, TheLivesFullArrivalCancelsItAndLeavesTheComeBackReminders) {
  manager->schedulePleaseComeBackNotifications(12);
  const auto twoDay = fireAt(COME_BACK_2), sevenDay = fireAt(COME_BACK_7);
  manager->scheduleLivesAreFullNotification(60);
  service->setBadgeNumber(3);  // as if the device had raised it
  // Taken after the badge was set to 3, so the log compared below holds just what the arrival
  // causes.
  const std::size_t before = service->calls().size();
  passWallClock(61'000);
  EXPECT_EQ(callsSince(before), (std::vector<std::string>{"badge 0", "badge 0", "cancel 5560"}));
  EXPECT_EQ(service->badgeNumber(), 0);
  EXPECT_FALSE(service->pending().contains(LIVES));
  EXPECT_EQ(fireAt(COME_BACK_2), twoDay);
  EXPECT_EQ(fireAt(COME_BACK_7), sevenDay);
}

TEST_F(NotificationManagerTest, AComeBackArrivalInFrontOrByTapBringsBothBackFromThenWithAFixedBody) {
  for (const bool whileClosed : {false, true}) {
    random = test::ScriptedRandom{0.0, 0.0};
    manager->schedulePleaseComeBackNotifications(12);
    if (whileClosed) {
      // The closed case moves the clock directly, drops the old manager and restarts, so the due
      // reminder has to reach the new manager in the frame run after it is initialised.
      wallMs += TWO_DAYS_MS;
      manager.reset();
      restart();
      manager = std::make_shared<NotificationManager>(service, random);
      manager->initialize();
      runtime->runFrames(1);
    } else {
      passWallClock(TWO_DAYS_MS);
    }
    // The seven-day reminder was not due yet but is moved too: both times count from the arrival,
    // not from the first scheduling.
    ASSERT_EQ(service->pending().size(), 2u) << whileClosed;
    EXPECT_EQ(fireAt(COME_BACK_2), wallMs + TWO_DAYS_MS) << whileClosed;
    EXPECT_EQ(fireAt(COME_BACK_7), wallMs + SEVEN_DAYS_MS) << whileClosed;
    EXPECT_EQ(body(COME_BACK_7), NotificationManager::FIXED_BODIES[0]) << "drawn without a level line";
  }
}

TEST_F(NotificationManagerTest, ANotificationWithoutAWholeNumberIdIsIgnored) {
  // Each id fails in its own way: absent, text, a fraction, null, and 1e12, which is whole but too
  // large for a 32-bit int.
  const platform::json::Value cases[] = {platform::json::Value::object(), {{"id", "5560"}}, {{"id", 5560.5}},
                                         {{"id", nullptr}}, {{"id", 1e12}}};
  for (const auto& data : cases) {
    service->schedule(7, 1, "odd", "", "", data);
    const std::size_t before = service->calls().size();
    passWallClock(2'000);
    EXPECT_EQ(callsSince(before), std::vector<std::string>{}) << platform::json::stringify(data);
  }
}

TEST_F(NotificationManagerTest, WithoutTheDeviceServiceEveryOperationDoesNothing) {
  service = makeService(false);
  NotificationManager unsupported(service, random);
  unsupported.initialize();
  unsupported.schedulePleaseComeBackNotifications(12);
  unsupported.scheduleLivesAreFullNotification(60);
  unsupported.cancelNotificationById(LIVES);
  EXPECT_TRUE(service->calls().empty());
  // A null service is accepted as well; with no log to read, the check is that these calls return.
  NotificationManager none(nullptr, random);
  none.initialize();
  none.scheduleLivesAreFullNotification(60);
}

}  // namespace
}  // namespace pelloria
