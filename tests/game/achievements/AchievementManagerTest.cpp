/*
 * Follows achievements from a game event on the bus, through the manager's rules and its stored
 * queue, to the calls that reach the game service. Tests send level events, then run frames so the
 * service can answer, and compare the queue with the recorded calls. Restarts show what survives
 * in the device folder. The sign-in checks run on the tween clock instead, which advance() moves
 * and frames() does not stand in for.
 */
#include "AchievementsFixture.h"
// After the fixture, whose includes come first.
#include "core/Logger.h"
#include "core/TraceCapture.h"
#include "core/gameservice/IGameServicesProvider.h"
#include "core/storage/IStorageManager.h"
#include "events/GameFlowEvent.h"
#include "game/achievements/AchievementQueue.h"

namespace pelloria {
namespace {

using AE = AchievementEvent;

constexpr const char* ZONE_2_LEVELS = "CgkIpel02lEAIQABCD";
constexpr const char* ZONE_2_HATS = "CgkIpel02hEAIQABCD";
constexpr const char* CENTURION = "CgkIpelHlfEAIQABCD";
constexpr const char* BONUS_ROUND = "CgkIpelBonEAIQABCD";

// A won level 30 with five moves left; a test varies only the zone and whether it is a bonus
// level. The second field, a text, stays empty.
AE::LevelEnd firstWin(int zone, bool bonus = false) {
  LevelAndBoardParams params;
  params.zoneNum = zone;
  params.levelNum = 30;
  params.isBonus = bonus;
  params.didWinLevel = true;
  params.movesRemaining = 5;
  return {params, ""};
}

class AchievementManagerTest : public testing::AchievementsFixture {
 protected:
  // The popup's triggers of a first win within the hat limit.
  void firstTimeWithHat(AE::LevelEnd end) {
    // One win sends three events: the completion, the first-time win, and the first-time win again
    // with hard mode set, which is what earns the hat step. end is this method's own copy, so the
    // caller's value keeps its mode.
    send(AE::ON_COMPLETE_LEVEL, end);
    send(AE::ON_COMPLETE_LEVEL_FIRST_TIME, end);
    end.params->isHardMode = true;
    send(AE::ON_COMPLETE_LEVEL_FIRST_TIME, end);
  }
  int statusEvents = 0;
  // Counts nothing until a test adds it to the manager for a type.
  platform::Listener onStatus = platform::makeListener([this](platform::Event&) { ++statusEvents; });
};

TEST_F(AchievementManagerTest, StepsWaitSignedOutThroughARestartAndGoOutOnceAfterTheSignIn) {
  firstTimeWithHat(firstWin(2));
  // Adds one entry, the unlock, and no second pair of steps for zone 2: 2 + 1 gives the 3 expected
  // below.
  firstTimeWithHat(firstWin(2, true));  // a bonus level: its zone number is its regular level's
  frames();
  EXPECT_TRUE(increments().empty());
  ASSERT_EQ(manager->queue()->entries().size(), 3u) << "two zone steps and the bonus round's unlock";

  // The new manager has seen no event, so its three entries can only come from storage.
  restart();
  ASSERT_EQ(manager->queue()->entries().size(), 3u);
  signIn();
  // Sent in the order they were queued.
  EXPECT_EQ(increments(), (std::vector<std::string>{std::string("increment ") + ZONE_2_LEVELS + " 1",
                                                    std::string("increment ") + ZONE_2_HATS + " 1",
                                                    std::string("unlock ") + BONUS_ROUND}));
  EXPECT_TRUE(manager->queue()->entries().empty()) << "confirmed";
  EXPECT_TRUE(managers->dataManager()->playerData()->shouldAutoLogInToGameServices());

  // start() makes a new service with an empty call list, so a repeated step could not hide among
  // the earlier calls.
  restart();
  signIn();
  EXPECT_TRUE(increments().empty()) << "nothing sent twice";
  const auto record = manager->gameServicesProvider()->getAchievementByID(ZONE_2_LEVELS);
  ASSERT_TRUE(record);
  // The service's own record also survives the restart and still stands at one step.
  EXPECT_EQ(record->currentSteps(), 1);
}

TEST_F(AchievementManagerTest, AFailedStepWaitsForTheNextSignInAndAnInFlightOneIsNotResent) {
  signIn();
  // Counts only calls with a zone id, levels and hats alike; the same wins may also move other
  // achievements.
  const auto zoneSteps = [this] {
    const auto calls = increments();
    return std::count_if(calls.begin(), calls.end(), [](const std::string& call) { return call.find("CgkIpel0") != std::string::npos; });
  };
  // Hits the first request after it, which is the level step of zone 2.
  service->failNextRequest("Busy");
  firstTimeWithHat(firstWin(2));
  EXPECT_EQ(zoneSteps(), 2);
  // No frame has run since the first win, so its two steps are still unanswered here. Only the two
  // for zone 3 may be added, giving 4.
  firstTimeWithHat(firstWin(3));
  EXPECT_EQ(zoneSteps(), 4) << "the two in flight are not sent again";
  frames();
  // Three of the four steps were confirmed and left the queue; the refused one stays.
  ASSERT_EQ(manager->queue()->entries().size(), 1u);
  EXPECT_EQ(manager->queue()->entries()[0].id, ZONE_2_LEVELS);
  manager->signOut();
  signIn();
  // Four earlier calls plus the one resent. Signing out and in again is what triggers the retry.
  EXPECT_EQ(zoneSteps(), 5);
  EXPECT_TRUE(manager->queue()->entries().empty());
}

TEST_F(AchievementManagerTest, APercentCountsPointsOnTheLoadedRecord) {
  signIn();
  for (int level = 0; level < 3; ++level) {
    send(AE::ON_COMPLETE_LEVEL_FIRST_TIME, firstWin(1));
    // Lets the service answer before the next win, so three wins add one point each and end at 3
    // percent.
    frames();
  }
  EXPECT_EQ(manager->gameServicesProvider()->getAchievementByID(CENTURION)->percent(), 3);
  restart();
  send(AE::ON_COMPLETE_LEVEL_FIRST_TIME, firstWin(1));
  for (const std::string& call : increments())
    EXPECT_EQ(call.find(CENTURION), std::string::npos) << "no record loaded: nothing sent";
}

// The cases share one time line: reactivate() at 0, the case's action at 0.5 seconds, a first
// count after its own wait and a second count two seconds later. Signed out, there is nothing at
// 0.5 + 7.4 = 7.9 seconds and one event by 9.9. With a second call at 0.5 the count is still 0 at
// 8.4 and 1 at 10.4, so the later call starts the wait anew and replaces the first.
TEST_F(AchievementManagerTest, ReactivateChecksTheSignInForUpToEightSeconds) {
  manager->addEventListener(GameFlowEvent::GAME_SERVICE_STATUS_UPDATED, onStatus);
  struct Case {
    const char* name;
    bool signedIn;
    std::function<void()> during;  // half a second in
    double seconds;                // after that
    int eventsBy;
    int eventsAfter;               // two more seconds on
  };
  const Case cases[] = {
      {"signed out", false, [] {}, 7.4, 0, 1},
      {"signed in", true, [] {}, 1, 1, 1},
      {"twice within a second", false, [this] { manager->reactivate(); }, 7.9, 0, 1},
      {"a sign-in cancels the checks", false, [this] { signIn(); }, 10, 0, 0},
      {"a screen change cuts it short", false, [] { platform::TweenEngine::shared().killAll(); }, 10, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes the sign-in a former case may have left behind.
    manager->signOut();
    if (c.signedIn) signIn();
    // Reset after the sign-out and sign-in, so that only events from reactivate() onwards count.
    statusEvents = 0;
    manager->reactivate();
    advance(0.5);
    c.during();
    advance(c.seconds);
    EXPECT_EQ(statusEvents, c.eventsBy);
    advance(2);
    EXPECT_EQ(statusEvents, c.eventsAfter);
    // The stored wish to sign in automatically must match the real state after each case,
    // whichever way the checks ended.
    EXPECT_EQ(managers->dataManager()->playerData()->shouldAutoLogInToGameServices(), manager->isSignedIn());
  }
}

TEST_F(AchievementManagerTest, TheTrophyViewOpensOnlyAfterTheSignInHasLoaded) {
  manager->signIn();
  frames(3);
  EXPECT_EQ(service->calls(), (std::vector<std::string>{"signIn", "loadAchievements"})) << "signIn opens no view";
  manager->signOut();
  manager->showAchievements();
  // Checked before a frame runs: the request for the view has so far caused only a sign-in. The
  // view follows by itself once the frames have passed.
  EXPECT_EQ(service->calls().back(), "signIn") << "the connection rebuilt, then the sign-in";
  frames(3);
  EXPECT_EQ(service->calls().back(), "showAchievements");
  const auto calls = service->calls().size();
  manager->showAchievements();
  EXPECT_EQ(service->calls().size(), calls + 1) << "signed in: at once";
}

TEST_F(AchievementManagerTest, UnreadableRulesAndQueueLeaveTheGameRunningWithout) {
  testing::TraceCapture trace;
  // The elements are left unclosed. The load must end with no trackers and a trace line that names
  // the file and the place.
  manager->loadRules("<data><Achievement id='x'>", "broken.xml");
  EXPECT_TRUE(manager->trackers().empty());
  ASSERT_FALSE(trace.lines.empty());
  EXPECT_NE(trace.lines.back().find("broken.xml"), std::string::npos);
  EXPECT_NE(trace.lines.back().find("line 1"), std::string::npos);

  // An array without its closing bracket. It has to be stored before the restart, because the
  // queue is read when the manager is built anew; the restart also loads the shipped rules again,
  // hence the 33 trackers.
  context->getRealization<IStorageManager>()->saveData(AchievementQueue::STORAGE_KEY, std::string("[{\"id\":3}"));
  restart();
  EXPECT_TRUE(manager->queue()->entries().empty());
  EXPECT_EQ(manager->trackers().size(), 33u);
}

}  // namespace
}  // namespace pelloria
