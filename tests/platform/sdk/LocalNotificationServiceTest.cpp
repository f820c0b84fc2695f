/*
 * Checks which scheduled notices a LocalNotificationService hands to its listener, which stay
 * pending and what it logs. A notice is scheduled in seconds, the wall clock is moved, and the
 * runtime is advanced so that the service can act; the callback then appends a line to the shared
 * list the tests compare. A restart builds a new service over the same folder, so pending notices
 * have to come back from the store.
 */
#include <gtest/gtest.h>

#include "platform/sdk/NotificationFixture.h"
#include "platform/store/ILocalStore.h"

namespace pelloria::platform {
namespace {

// Every notice handed over is recorded as "received 5560" or "resumed 5560".
class LocalNotificationServiceTest : public NotificationFixture {
 protected:
  void SetUp() override {
    NotificationFixture::SetUp();
    listenNow();
  }
  // The new service starts without a listener. Passing false leaves it so, to show what waits
  // until somebody listens.
  void restart(bool listen = true) {
    NotificationFixture::restart();
    if (listen) listenNow();
  }
  void listenNow() {
    service->listen([this](LocalNotificationService::Notice notice, const json::Value& data) {
      notices.push_back((notice == LocalNotificationService::Notice::Received ? "received " : "resumed ") +
                        json::stringify(data["id"]));
    }, token);
  }
  void schedule(int id, double seconds, const char* title = "Ready?") {
    service->schedule(id, seconds, title, "body", "", json::Value{{"id", id}});
  }

  std::shared_ptr<const char> token = std::make_shared<const char>();
  std::vector<std::string> notices;
};

TEST_F(LocalNotificationServiceTest, ANotificationDueWhileRunningIsReceivedOnceAndNoLongerPending) {
  schedule(5560, 60);
  // The notice is due at 60'000 ms, so 59'000 leaves it one second short and the next 1'000 lands
  // exactly on the due time, which already counts as due.
  passWallClock(59'000);
  EXPECT_TRUE(notices.empty());
  passWallClock(1'000);
  EXPECT_EQ(notices, std::vector<std::string>{"received 5560"});
  EXPECT_TRUE(logged("Notification received: 5560 Ready?"));
  EXPECT_TRUE(service->pending().empty());
  passWallClock(60'000);
  EXPECT_EQ(notices.size(), 1u);
}

TEST_F(LocalNotificationServiceTest, SchedulingAnIdAgainReplacesItAndCancellingForgetsItAcrossARestart) {
  schedule(5561, 100);
  schedule(5561, 200);
  schedule(5562, 300);
  service->cancel(5562);
  restart();
  ASSERT_EQ(service->pending().size(), 1u);
  EXPECT_EQ(service->pending().at(5561).fireAtMs, START_MS + 200'000);
  EXPECT_EQ(service->pending().at(5561).data, (json::Value{{"id", 5561}}));
}

TEST_F(LocalNotificationServiceTest, ANotificationDueWhileClosedIsLoggedAtStartAndHandedOverOnceTheGameListens) {
  schedule(5561, 10, "Merge back into action!");
  schedule(5562, 1'000);
  // The clock is moved without advancing the runtime, so the old service does not get to look at
  // it. 20 s passes the first notice (10 s) but not the second (1'000 s).
  wallMs += 20'000;
  restart(false);
  EXPECT_TRUE(logged("Notification due while the game was closed: 5561 Merge back into action!"));
  runtime->runFrames(3);
  EXPECT_TRUE(notices.empty());
  listenNow();
  EXPECT_TRUE(notices.empty());  // never inside the call
  runtime->runFrames(1);
  EXPECT_EQ(notices, std::vector<std::string>{"resumed 5561"});
  EXPECT_EQ(service->pending().size(), 1u);
  EXPECT_TRUE(service->pending().contains(5562));
}

TEST_F(LocalNotificationServiceTest, DamagedRecordsAreSkippedAndLoggedByKey) {
  schedule(5560, 60);
  service.reset();
  // The provider's stores are closed before the records are planted, and restart() closes them
  // again so that the new service reads the file.
  SqliteLocalStoreProvider::closeAll();
  {
    auto store = SqliteLocalStoreProvider(folder).open(LocalNotificationService::STORE_NAME, std::nullopt).store;
    store->set("pending/1", std::string("not json"));
    store->set("pending/2", std::string("[1, 2]"));
    // This record parses as an object, but its time is text; the others fail as non-JSON, an
    // array, an integer value and a key without a number.
    store->set("pending/3", std::string(R"({"fireAtMs": "soon", "title": "", "body": "", "text": "", "data": {}})"));
    store->set("pending/4", std::int64_t{7});
    store->set("pending/five", std::string(R"({"fireAtMs": 1, "title": "", "body": "", "text": "", "data": {}})"));
    store->flush();
  }
  restart();
  EXPECT_EQ(service->pending().size(), 1u);
  for (const char* key : {"pending/1", "pending/2", "pending/3", "pending/4", "pending/five"})
    EXPECT_TRUE(logged(std::string("Notification record skipped: ") + key)) << key;
}

TEST_F(LocalNotificationServiceTest, WithoutSupportNothingIsCreatedScheduledOrDelivered) {
  service = makeService(false);
  schedule(5560, 1);
  service->setBadgeNumber(0);
  passWallClock(5'000);
  EXPECT_FALSE(service->hasInstance());
  EXPECT_TRUE(service->calls().empty());
  EXPECT_TRUE(notices.empty());
}

}  // namespace
}  // namespace pelloria::platform
