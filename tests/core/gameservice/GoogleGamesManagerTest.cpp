/*
 * Checks GoogleGamesManager against a scripted GameServiceExtension that keeps a small XML
 * catalogue. A report returns at once whether it was taken; its answer arrives in the next runtime
 * frame, and the provider turns it into a GameServiceEvent that the fixture's listener copies into
 * events. Tests therefore make a call, look at the extension's call list, run one frame, and then
 * look at events and records. SetUp installs the extension before it initialises the provider.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempFolder.h"
#include "core/TraceCapture.h"
#include "core/Logger.h"
#include "core/gameservice/GameServiceEvent.h"
#include "core/gameservice/GoogleGamesManager.h"
#include "platform/events/PlatformLog.h"
#include "platform/runtime/HeadlessRuntime.h"
#include "platform/sdk/GameServiceExtension.h"
#include "platform/store/SqliteLocalStoreProvider.h"

namespace pelloria {
namespace {

using platform::GameServiceExtension;

// The provider over a stand-in with a small catalogue of its own; every event of the provider
// is recorded.
class GoogleGamesManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::PlatformLog::setHook([](const std::string&) {});
    std::filesystem::create_directories(app.path() / "assets/platform");
    // Just "ten" is given a total, so it is the one that counts in steps here; "one" comes out
    // with a total of 100 in RecordsAndEventsCarryExactlyTheirKeys.
    std::ofstream(app.path() / "assets/platform/gameservice.xml")
        << "<g><achievement id='ten' name='Ten' total='10'/><achievement id='one' name='One'/>"
           "<leaderboard id='lb' name='Board'/></g>";
    extension = std::make_shared<GameServiceExtension>(runtime, app.path(), data.path());
    extension->setScript({});
    GameServiceExtension::install(extension);
    for (const char* type : TYPES) provider->addEventListener(type, listener);
    provider->initialize(nullptr);
  }
  void TearDown() override {
    GameServiceExtension::install(nullptr);
    extension.reset();
    // The stores are closed while the temporary folders are still in place: data is a fixture
    // member and is destroyed after TearDown.
    platform::SqliteLocalStoreProvider::closeAll();
    platform::PlatformLog::setHook(nullptr);
  }
  // Each request gets its own frame, so sign-in has been answered by the time the achievements are
  // asked for. The events are cleared but the extension's call list isn't, so tests compare its
  // last entry or its growth.
  void signInAndLoad() {
    provider->authenticate();
    runtime->runFrames(1);
    provider->loadAchievementData();
    runtime->runFrames(1);
    events.clear();
  }
  const GameServiceEvent& last() const { return events.back(); }

  static constexpr const char* TYPES[] = {
      GameServiceEvent::AUTH_SUCCEEDED,          GameServiceEvent::AUTH_FAILED,
      GameServiceEvent::ACHIEVEMENT_REPORT_SUCCEEDED, GameServiceEvent::ACHIEVEMENT_REPORT_FAILED,
      GameServiceEvent::ACHIEVEMENT_DATA_LOADED, GameServiceEvent::SCORES_LOADED,
      GameServiceEvent::ACHIEVEMENTS_VIEW_CLOSED};

  testing::TempFolder app{"pelloria-app"};
  testing::TempFolder data{"pelloria-data"};
  std::shared_ptr<platform::HeadlessRuntime> runtime = std::make_shared<platform::HeadlessRuntime>();
  std::shared_ptr<GameServiceExtension> extension;
  std::shared_ptr<GoogleGamesManager> provider = std::make_shared<GoogleGamesManager>();
  std::vector<GameServiceEvent> events;
  platform::Listener listener = platform::makeListener(
      [this](platform::Event& event) { events.push_back(dynamic_cast<GameServiceEvent&>(event)); });
};

TEST_F(GoogleGamesManagerTest, FractionalReportsAskForTheMissingStepsAndTheConfirmationFillsTheRecord) {
  EXPECT_FALSE(provider->reportAchievement("ten", 0.5)) << "nothing loaded yet";
  signInAndLoad();
  const auto record = provider->getAchievementByID("ten");
  ASSERT_TRUE(record);
  struct Case {
    double value;
    const char* call;
    double percent;
    int steps;
  };
  // With a total of 10, 0.25 means 2.5 steps and 3 are sent; the record then holds 3 steps but 25
  // percent, the value reported and not 3 of 10. For 0.5 the goal is 5 steps and 3 are there, so 2
  // are sent.
  const Case cases[] = {{0.25, "increment ten 3", 25, 3}, {0.5, "increment ten 2", 50, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_TRUE(provider->reportAchievement("ten", c.value));
    EXPECT_EQ(extension->calls().back(), c.call);
    EXPECT_NE(record->percent(), c.percent) << "changes only when confirmed";
    runtime->runFrames(1);
    EXPECT_EQ(record->percent(), c.percent);
    EXPECT_EQ(record->currentSteps(), c.steps);
    EXPECT_EQ(last().text(GameServiceEvent::KEY_ACHIEVEMENT_ID), "ten");
  }
  const auto calls = extension->calls().size();
  EXPECT_FALSE(provider->reportAchievement("ten", 0.5)) << "no increment of no steps";
  EXPECT_FALSE(provider->reportAchievementProgress("ten", 0));
  EXPECT_EQ(extension->calls().size(), calls);

  // 5 steps plus 9 would be 14; the record stops at the total of 10.
  EXPECT_TRUE(provider->reportAchievementProgress("ten", 9));
  runtime->runFrames(1);
  EXPECT_EQ(record->currentSteps(), 10) << "a confirmed step increment is capped";
  EXPECT_EQ(record->percent(), 100);

  EXPECT_TRUE(provider->reportAchievement("one"));
  // A value above 1 goes out as an unlock, not as an increment by a number of steps.
  EXPECT_TRUE(provider->reportAchievement("ten", 1.5));
  EXPECT_EQ(extension->calls().back(), "unlock ten");
}

TEST_F(GoogleGamesManagerTest, RecordsAndEventsCarryExactlyTheirKeys) {
  testing::TraceCapture trace;
  signInAndLoad();
  const auto standard = provider->getAchievementByID("one");
  EXPECT_EQ(standard->totalSteps(), 100);
  EXPECT_EQ(standard->percent(), 0);
  EXPECT_FALSE(standard->completed());

  extension->failNextRequest("Nope");
  provider->reportAchievement("one");
  extension->failNextRequest("Busy");
  provider->reportAchievementProgress("ten", 1);
  runtime->runFrames(1);
  ASSERT_EQ(events.size(), 2u);
  // A failed reportAchievement carries one value, the error id, and no message; a failed step
  // report names the achievement and gives the text as its message.
  EXPECT_EQ(events[0].values().size(), 1u);
  EXPECT_EQ(events[0].text(GameServiceEvent::KEY_ERROR_ID), "Nope");
  EXPECT_EQ(events[0].message(), "");
  EXPECT_EQ(events[1].values().size(), 2u);
  EXPECT_EQ(events[1].text(GameServiceEvent::KEY_ACHIEVEMENT_ID), "ten");
  EXPECT_EQ(events[1].message(), "Busy");

  provider->loadScoreData("lb", "fortnight");
  EXPECT_EQ(extension->calls().back(), "loadScores lb 2");
  const std::string player = *provider->getPlayerId();
  // The player id must not reach the trace. This loop would also pass on an empty trace; the check
  // after it proves that sign-in was traced.
  for (const std::string& line : trace.lines) EXPECT_EQ(line.find(player), std::string::npos) << line;
  EXPECT_TRUE(trace.contains(std::string(Logger::PREFIX) + " Auth player: signed in"));
}

TEST_F(GoogleGamesManagerTest, SignedOutAndUnusedOperations) {
  testing::TraceCapture trace;
  EXPECT_EQ(provider->getPlayerId(), std::nullopt);
  EXPECT_TRUE(trace.contains(std::string(Logger::PREFIX) + " " + GoogleGamesManager::LOG_NOT_LOGGED_IN));
  EXPECT_FALSE(provider->showAchievements());
  EXPECT_FALSE(provider->reportAchievementProgress("ten", 1));
  // Accepted while signed out and before any data is loaded, whereas the fractional report in the
  // first test is refused until the achievements are there.
  EXPECT_TRUE(provider->reportAchievement("one")) << "no sign-in check";
  signInAndLoad();
  const bool unused[] = {provider->showAuth(),       provider->loadPlayersData(),         provider->loadMyPhoto(),
                         provider->loadAchievementProgress(), provider->resetAchievements(), provider->showChallenges(),
                         provider->loadFriends(),    provider->inviteFriends({"a"})};
  for (const bool answer : unused) EXPECT_FALSE(answer);
}

TEST_F(GoogleGamesManagerTest, AnUnsupportedServiceSendsNothingAndADisposedProviderHearsNothing) {
  provider->authenticate();
  // Disposed between request and answer: the frame below is the one in which the reply would be
  // heard, and nothing is recorded.
  provider->dispose();
  runtime->runFrames(1);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(provider->isInitialized());

  extension->setScript({.supported = false});
  // The script is changed before this second provider is initialised. The report it refuses is one
  // that a supported service accepts even when signed out.
  auto unsupported = std::make_shared<GoogleGamesManager>();
  unsupported->initialize(nullptr);
  EXPECT_FALSE(unsupported->isInitialized());
  EXPECT_FALSE(unsupported->reportAchievement("one"));
}

}  // namespace
}  // namespace pelloria
