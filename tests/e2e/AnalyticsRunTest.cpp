/*
 * Runs the game from its command line and checks which analytics messages it leaves behind or
 * delivers. Each test writes the server address into settings.conf before a run, then looks at the
 * result from outside, either in the store in the data folder or in the requests a loopback server
 * received. Both tests run the game twice over the same folder, since what matters is what the
 * second run inherits from the first: the ids and the messages not yet delivered.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "GameRun.h"
#include "connect/EventMessage.h"
#include "connect/RuntimeFileSystem.h"
#include "platform/json/Json.h"
#include "platform/store/SqliteLocalStoreProvider.h"
#include "support/LoopbackServer.h"

namespace {

using AnalyticsRun = pelloria::e2e::GameRunTest;

TEST_F(AnalyticsRun, TwoRunsKeepTheIdsAndTheUndeliveredMessages) {
  // Nothing listens there, so once delivery lands the messages still wait on the device.
  std::ofstream(folder / "settings.conf") << "analytics.serverHost = 127.0.0.1:9\n";
  // Opens the store afresh for each read, and is called only between runs, so the values compared
  // are those a finished run left on disk.
  const auto readStore = [this] {
    auto stores = std::make_shared<pelloria::platform::SqliteLocalStoreProvider>(folder);
    pelloria::RuntimeFileSystem files(stores, "AnalyticsEvents");
    return std::make_tuple(files.loadData("UserId"), files.loadData("DeviceId"), pelloria::e2e::storedAnalytics(folder));
  };

  ASSERT_EQ(runGame("--headless --frames 300").exitCode, 0);
  const auto [userId, deviceId, first] = readStore();
  ASSERT_TRUE(userId && deviceId);
  EXPECT_EQ(userId->get<std::string>().size(), 36u);
  // The run's important messages: the environment, then the session and the title's page view.
  std::vector<std::string> names;
  for (const auto& message : first) names.push_back(message->eventName);
  // Stops the test here on a mismatch, because the lines below index the messages by position.
  ASSERT_EQ(names, (std::vector<std::string>{"EnvironmentChanged", "BeginSession", "PageView"}));
  EXPECT_EQ(first[2]->payload["PageName"], "IntroPanel");
  EXPECT_EQ(first[0]->payload["EventNumber"], 0);
  for (const char* key : {"WindowState", "InputState", "ScreenResolution", "ScreenOrientation", "Locale", "Os"})
    EXPECT_TRUE(first[0]->payload.contains(key)) << key;
  EXPECT_EQ(first[0]->payload["UserId"], *userId);

  ASSERT_EQ(runGame("--headless --frames 300").exitCode, 0);
  const auto [userIdAgain, deviceIdAgain, second] = readStore();
  EXPECT_EQ(userIdAgain, userId);
  EXPECT_EQ(deviceIdAgain, deviceId);
  // The first run's three messages are still there and the second adds three, six in all. The old
  // ones come first, so index 3 is the second run's environment report.
  ASSERT_EQ(second.size(), 2 * first.size());
  EXPECT_EQ(second[0]->eventId, first[0]->eventId);
  const auto& later = second[first.size()];
  EXPECT_EQ(later->eventName, "EnvironmentChanged");
  // The session and app instance ids are new for each run, while the user and device ids stay.
  EXPECT_NE(later->payload["SessionId"], second[0]->payload["SessionId"]);
  EXPECT_NE(later->payload["AppInstanceId"], second[0]->payload["AppInstanceId"]);
  EXPECT_EQ(later->payload["DeviceId"], *deviceId);
}

TEST_F(AnalyticsRun, MessagesKeptOfflineArriveOnceTheServerAnswers) {
  // Replaces the whole settings file. The temporary stream closes at the end of the statement, so
  // the text is on disk before the next run reads it.
  const auto pointAt = [this](const std::string& base) {
    std::ofstream(folder / "settings.conf") << "analytics.serverHost = " << base << "\n";
  };
  pointAt("http://127.0.0.1:" + std::to_string(pelloria::test::LoopbackServer::refusedPort()));
  const auto offline = runGame("--headless --seconds 5");
  ASSERT_EQ(offline.exitCode, 0);
  EXPECT_NE(offline.output.find("No access to server. Check your internet connection or server is down."),
            std::string::npos);

  // Started after the offline run has ended, so whatever it receives was sent by the second run,
  // including the messages the first one kept.
  pelloria::test::LoopbackServer server;
  // Cuts the last character off the base address, so the setting ends with the port as it did for
  // the offline run.
  pointAt(server.baseUrl().substr(0, server.baseUrl().size() - 1));
  ASSERT_EQ(runGame("--headless --seconds 5").exitCode, 0);
  std::vector<pelloria::platform::json::Value> arrived;
  for (const auto& request : server.requests()) {
    const auto body = pelloria::platform::json::parse(request.body);
    ASSERT_TRUE(body.ok()) << request.path;
    // A request carries either a batch under "eventMessages" or a single message as its whole
    // body. Both are flattened into one list.
    if (body.value->contains("eventMessages"))
      for (const auto& message : (*body.value)["eventMessages"]) arrived.push_back(message);
    else
      arrived.push_back(*body.value);
  }
  // Each run's environment report, session start and title page view.
  std::multiset<std::string> names;
  std::vector<pelloria::platform::json::Value> environments;
  for (const auto& message : arrived) {
    names.insert(message["eventName"].get<std::string>());
    if (message["eventName"] == "EnvironmentChanged") environments.push_back(message);
  }
  // Compared without regard to arrival order but with counts. Each name is due twice, once per
  // run: a lost message would leave one and a repeated delivery would make three.
  EXPECT_EQ(names, (std::multiset<std::string>{"BeginSession", "BeginSession", "EnvironmentChanged",
                                                "EnvironmentChanged", "PageView", "PageView"}));
  ASSERT_EQ(environments.size(), 2u);
  EXPECT_EQ(environments[0]["payload"]["UserId"], environments[1]["payload"]["UserId"]);
  EXPECT_EQ(environments[0]["payload"]["DeviceId"], environments[1]["payload"]["DeviceId"]);
  // Different sessions under the same user and device show that the two reports come from two
  // runs, not from one report sent twice.
  EXPECT_NE(environments[0]["payload"]["SessionId"], environments[1]["payload"]["SessionId"]);
}

}  // namespace
