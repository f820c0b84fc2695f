/*
 * Checks a simulated game service: signing in, achievements, scores and what it keeps between
 * runs. A request is answered by a notice on a later frame, so tests ask, run frames and then
 * compare the notices in order. restart() closes the databases and builds another extension over
 * the same folder, so what it still knows came from disk. The platform log is captured as well,
 * because listings and read failures show up there.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/events/PlatformLog.h"
#include "platform/runtime/HeadlessRuntime.h"
#include "platform/sdk/GameServiceExtension.h"
#include "platform/store/SqliteLocalStoreProvider.h"
#include "platform/store/StoreFolder.h"

namespace pelloria::platform {
namespace {

constexpr const char* ZONE_1 = "CgkIpel01lEAIQABCD";
constexpr const char* LEADERBOARD = "CgkIpelLbHiScoreAB";

// A stand-in over the shipped catalogue, its state in the test's own folder; every notice it
// sends is recorded as "type id reason".
class GameServiceExtensionTest : public StoreFolder {
 protected:
  void SetUp() override {
    StoreFolder::SetUp();
    // Set before the first extension is built, so lines logged while it starts are caught.
    PlatformLog::setHook([this](const std::string& line) { log.push_back(line); });
    restart();
  }
  void TearDown() override {
    // The extension goes before its database is closed. The hook points into this object and has
    // to be cleared before the fixture is destroyed.
    extension.reset();
    SqliteLocalStoreProvider::closeAll();
    PlatformLog::setHook(nullptr);
    StoreFolder::TearDown();
  }
  // The next run of the process: a new extension over the same folder.
  void restart(std::optional<GameServiceExtension::Script> script = GameServiceExtension::Script{}) {
    extension.reset();
    SqliteLocalStoreProvider::closeAll();
    // The catalogue is read from the first folder, and the state is kept in the second.
    extension = std::make_shared<GameServiceExtension>(runtime, PELLORIA_BINARY_DIR, folder);
    if (script) extension->setScript(*script);
    for (const char* type : TYPES) extension->addEventListener(type, listener);
  }
  void signedIn() {
    extension->create();
    extension->signIn();
    runtime->runFrames(1);
    notices.clear();
  }
  // Asks for the achievements afresh and returns the current steps of one, or -1 when the list has
  // no such id. The listener below fills the list while the frame runs, so the call also adds a
  // notice.
  int steps(const std::string& id) {
    extension->loadAchievements();
    runtime->runFrames(1);
    for (const GameServiceAchievement& achievement : loaded)
      if (achievement.id == id) return achievement.currentSteps;
    return -1;
  }

  // A notice type left out here would go unheard, and a test expecting no notices would miss it.
  static constexpr const char* TYPES[] = {
      GameServiceExtension::SIGNED_IN,           GameServiceExtension::SIGN_IN_FAILED,
      GameServiceExtension::UNLOCKED,            GameServiceExtension::UNLOCK_FAILED,
      GameServiceExtension::INCREMENTED,         GameServiceExtension::INCREMENT_FAILED,
      GameServiceExtension::ACHIEVEMENTS_LOADED, GameServiceExtension::ACHIEVEMENTS_VIEW_CLOSED,
      GameServiceExtension::SCORE_SUBMITTED,     GameServiceExtension::SCORES_LOADED};

  std::shared_ptr<HeadlessRuntime> runtime = std::make_shared<HeadlessRuntime>();
  std::shared_ptr<GameServiceExtension> extension;
  std::vector<std::string> notices;
  std::vector<std::string> log;
  std::vector<GameServiceAchievement> loaded;
  Listener listener = makeListener([this](Event& event) {
    const auto& notice = std::any_cast<const GameServiceNotice&>(event.data());
    // With no id and no reason the two separators remain, so a plain sign-in reads as its type and
    // two spaces.
    notices.push_back(event.type() + " " + notice.id + " " + notice.reason);
    if (event.type() == GameServiceExtension::ACHIEVEMENTS_LOADED) loaded = notice.achievements;
  });
};

TEST_F(GameServiceExtensionTest, SignInAnswersOnALaterFrameAndARestartRemembersThePlayer) {
  extension->create();
  extension->signIn();
  EXPECT_TRUE(notices.empty());
  runtime->runFrames(1);
  EXPECT_EQ(notices, std::vector<std::string>{"serviceSignedIn  "});
  const std::string player = extension->playerId();
  EXPECT_FALSE(player.empty());
  for (const std::string& line : log) EXPECT_EQ(line.find(player), std::string::npos) << line;

  restart();
  extension->create();
  // Known right after create(), with no sign-in call and no frame.
  EXPECT_TRUE(extension->isSignedIn());
  EXPECT_EQ(extension->playerId(), player);
  extension->signOut();
  extension->signIn();
  runtime->runFrames(1);
  EXPECT_EQ(extension->playerId(), player) << "made once";
}

TEST_F(GameServiceExtensionTest, ScriptedOutcomes) {
  using SignIn = SandboxSettings::SignIn;
  struct Case {
    const char* name;
    GameServiceExtension::Script script;
    bool failNext;
    std::vector<std::string> notices;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"unsupported", {false, SignIn::Succeed, ""}, false, {}, {}},
      {"fails", {true, SignIn::Fail, "No network"}, false, {"serviceSignInFailed  No network"}, {"signIn"}},
      {"hangs", {true, SignIn::Hang, ""}, false, {}, {"signIn"}},
      {"next request fails", {}, true, {"serviceSignInFailed  Busy"}, {"signIn"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case works on the same folder. None ends signed in, so no remembered player reaches
    // the next.
    restart(c.script);
    notices.clear();
    // The script of this case would let the sign-in succeed; the failure set here overrides it.
    if (c.failNext) extension->failNextRequest("Busy");
    extension->create();
    extension->signIn();
    runtime->runFrames(3);
    EXPECT_EQ(notices, c.notices);
    EXPECT_EQ(extension->calls(), c.calls);
    EXPECT_FALSE(extension->isSignedIn());
  }
}

TEST_F(GameServiceExtensionTest, IncrementsCapAtTheTotalUnlockAndSurviveARestart) {
  extension->create();
  extension->increment(ZONE_1, 1);
  runtime->runFrames(1);
  EXPECT_EQ(notices.back(), std::string("serviceIncrementFailed ") + ZONE_1 + " " + GameServiceExtension::NOT_SIGNED_IN);

  signedIn();
  // Zone 1 has 27 steps: 20 and 20 would make 40, so the second increment is cut to 7 and unlocks
  // it, yet both report success.
  extension->increment(ZONE_1, 20);
  extension->increment(ZONE_1, 20);
  extension->increment("nope", 1);
  extension->increment(ZONE_1, 0);
  extension->unlock("nope");
  runtime->runFrames(1);
  EXPECT_EQ(notices, (std::vector<std::string>{std::string("serviceIncremented ") + ZONE_1 + " ",
                                               std::string("serviceIncremented ") + ZONE_1 + " ",
                                               "serviceIncrementFailed nope Unknown id nope",
                                               std::string("serviceIncrementFailed ") + ZONE_1 + " Steps must be above 0",
                                               "serviceUnlockFailed nope Unknown id nope"}));
  restart();
  signedIn();
  EXPECT_EQ(steps(ZONE_1), 27);
  for (const GameServiceAchievement& achievement : loaded)
    if (achievement.id == ZONE_1) {
      EXPECT_EQ(achievement.state, GameServiceAchievement::STATE_UNLOCKED);
    }
  EXPECT_EQ(loaded.size(), 33u);
}

TEST_F(GameServiceExtensionTest, ATornDownInstanceSendsNothing) {
  signedIn();
  // Recorded in calls() before the tear-down, but its notice was still waiting and is dropped; the
  // later unlock is not even recorded.
  extension->unlock(ZONE_1);
  extension->tearDown();
  extension->unlock(ZONE_1);
  runtime->runFrames(2);
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(extension->calls(), (std::vector<std::string>{"signIn", std::string("unlock ") + ZONE_1}));
}

TEST_F(GameServiceExtensionTest, TheViewIsAListingAndTheBestScoreIsKept) {
  signedIn();
  extension->increment(ZONE_1, 3);
  extension->submitScore(LEADERBOARD, 900);
  extension->submitScore(LEADERBOARD, 400);
  extension->showAchievements();
  extension->loadScores(LEADERBOARD, GameServiceExtension::SPAN_ALL_TIME);
  std::vector<GameServiceScore> scores;
  // The fixture keeps just the id and reason of a score notice, so this second listener takes the
  // scores. It is added before the frame that answers.
  const Listener scoresHeard = makeListener(
      [&scores](Event& event) { scores = std::any_cast<const GameServiceNotice&>(event.data()).scores; });
  extension->addEventListener(GameServiceExtension::SCORES_LOADED, scoresHeard);
  runtime->runFrames(1);
  // Showing the achievements writes them to the log; this one has 3 of its 27 steps done.
  EXPECT_NE(std::find(log.begin(), log.end(), "  Zone 1 Levels: locked 3/27"), log.end());
  EXPECT_EQ(notices.back(), std::string("serviceScoresLoaded ") + LEADERBOARD + " ");
  ASSERT_EQ(scores.size(), 1u);
  // The later 400 does not replace the higher 900.
  EXPECT_EQ(scores[0].score, 900);
}

TEST_F(GameServiceExtensionTest, UnreadableStateAndCatalogueStartEmpty) {
  signedIn();
  // The extension and the databases let go of the file before it is overwritten with text that
  // SQLite cannot open.
  extension.reset();
  SqliteLocalStoreProvider::closeAll();
  const auto file = SqliteLocalStoreProvider(folder).fileFor(GameServiceExtension::STORE_NAME, std::nullopt);
  std::ofstream(file, std::ios::trunc) << "not a database";
  extension = std::make_shared<GameServiceExtension>(runtime, folder, folder);  // no catalogue there
  extension->setScript({});
  extension->create();
  // The earlier sign-in was kept in the damaged file, so it is lost, and create() goes on without
  // it.
  EXPECT_FALSE(extension->isSignedIn());
  EXPECT_EQ(steps(ZONE_1), -1);
  EXPECT_TRUE(loaded.empty());
  const auto mentions = [this](const char* text) {
    return std::any_of(log.begin(), log.end(), [text](const std::string& line) { return line.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(mentions("Game-service state unreadable"));
  EXPECT_TRUE(mentions("Game-service catalogue not read"));
}

}  // namespace
}  // namespace pelloria::platform
