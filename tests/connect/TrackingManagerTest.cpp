/*
 * Drives a TrackingManager through its calls and reads the JSON payloads that reach the important
 * queue. Calls hand their work to the background worker and return, so a test must call run()
 * before it looks at results. After that, payloads() shows what was stored and failure() gives the
 * text of a refused action. The fixture keeps plain pointers to the two memory queues, which the
 * manager holds through the validating queues, so they are good for as long as the manager lives.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "AnalyticsFixtures.h"
#include "connect/AsyncStatus.h"
#include "connect/BackgroundWorker.h"
#include "connect/BreakingValidationQueue.h"
#include "connect/EndState.h"
#include "connect/IAsyncAction.h"
#include "connect/MemoryQueue.h"
#include "connect/TrackingManager.h"
#include "connect/ViralType.h"
#include "platform/runtime/HeadlessRuntime.h"

namespace pelloria {
namespace {

using platform::json::Value;

// A manager over two validating memory queues and a worker on virtual time.
class TrackingManagerTest : public ::testing::Test {
 protected:
  // The member initializers have run by now, so worker() finds runtime in place. The plain
  // pointers are taken before the stores are moved away. The lambda reads clock when it is called,
  // so a test that changes clock changes the manager's time.
  TrackingManagerTest() {
    auto importantStore = std::make_unique<MemoryQueue>();
    auto ordinaryStore = std::make_unique<MemoryQueue>();
    importantMessages = importantStore.get();
    ordinaryMessages = ordinaryStore.get();
    const Settings settings(1000, 1000, 5, ValidationOptions::RaiseErrors);
    manager = std::make_unique<TrackingManager>(
        env, std::make_shared<BreakingValidationQueue>(std::move(importantStore), settings),
        std::make_shared<BreakingValidationQueue>(std::move(ordinaryStore), settings), nullptr,
        worker(), settings, [this] { return clock; });
  }

  // A pass's time budget read on a clock that stands still, so that each pass takes all the work
  // waiting, however slowly a loaded machine runs it.
  std::shared_ptr<BackgroundWorker> worker() {
    return std::make_shared<BackgroundWorker>(runtime, false, 30, 100, [] { return 0.0; });
  }
  // Moves virtual time on by 250, which the tests count on to finish the work queued so far.
  void run() { runtime->advance(250); }
  // The payloads of the important queue, oldest first.
  std::vector<Value> payloads() {
    std::vector<Value> found;
    // Entries are read by index and stay in the queue, so a test can call this repeatedly and find
    // the same messages.
    for (int i = 0; i < importantMessages->count(); ++i) found.push_back(importantMessages->take(i)->payload);
    return found;
  }
  // Needs at least one stored message, since back() on an empty vector is undefined.
  Value last() { return payloads().back(); }
  // Rethrows the stored exception to get at its text, as an exception_ptr cannot be read directly.
  // An empty result means that the action holds no exception.
  static std::string failure(const TrackingManager::Action& action) {
    if (!action->exception()) return "";
    try {
      std::rethrow_exception(action->exception());
    } catch (const std::exception& error) {
      return error.what();
    }
  }

  std::shared_ptr<platform::HeadlessRuntime> runtime = std::make_shared<platform::HeadlessRuntime>();
  std::shared_ptr<RuntimeEnvironment> env = testing::environment();
  std::int64_t clock = 1418972823000;
  MemoryQueue* importantMessages;
  MemoryQueue* ordinaryMessages;
  // Declared last and so destroyed first, while the clock that its lambda reads still exists.
  std::unique_ptr<TrackingManager> manager;
};

TEST_F(TrackingManagerTest, CommonKeysOverrideTheCallersAndOwnKeysOverrideBoth) {
  // The caller's UserId, EventNumber and GamePlayId lose to the manager's values, and its Level
  // "1" loses to the argument "7". Custom, which nothing else sets, passes through.
  manager->beginGamePlay(std::string("G1"), "7", false, std::string("score"), std::nullopt,
                         {{"UserId", "mine"}, {"EventNumber", 99}, {"GamePlayId", "x"}, {"Level", "1"}, {"Custom", 1}});
  EXPECT_TRUE(importantMessages->count() == 0) << "nothing happens in the caller's turn";
  run();
  const Value payload = last();
  EXPECT_EQ(payload["UserId"], env->userId());
  EXPECT_EQ(payload["EventNumber"], 0);
  EXPECT_EQ(payload["GamePlayId"], "G1");
  EXPECT_EQ(payload["Level"], "7");
  EXPECT_EQ(payload["Custom"], 1);
  EXPECT_EQ(payload["GameMode"], "score");
  // The sub mode was given as nullopt, so its key is left out rather than sent as null.
  EXPECT_FALSE(payload.contains("GameSubMode"));
  for (const char* key : {"DeviceId", "AppVersion", "AppInstanceId", "SessionId", "IsOffline", "IsReplay"})
    EXPECT_TRUE(payload.contains(key)) << key;
  const auto& message = *importantMessages->take(0);
  EXPECT_EQ(message.createTimeNumber, clock);
  // 36 characters is the length of a UUID written with its hyphens.
  EXPECT_EQ(message.eventId.size(), 36u);
  EXPECT_EQ(message.SDK, env->SDK());
}

TEST_F(TrackingManagerTest, GamePlayIdIsEmptyBeforeAnyGameplayAndNullAfterItEnds) {
  // Five calls store five messages: 0 "Before", 1 the begin, 2 "During", 3 the end, 4 "After".
  // Passing nullopt to endGamePlay() ends the current gameplay, G1.
  manager->pageView("Before");
  manager->beginGamePlay(std::string("G1"), "1", false, std::string("moves"));
  manager->pageView("During");
  manager->endGamePlay(std::nullopt, "1", 10, EndState::Succeeded());
  manager->pageView("After");
  run();
  const auto all = payloads();
  ASSERT_EQ(all.size(), 5u);
  EXPECT_EQ(all[0]["GamePlayId"], "");
  EXPECT_EQ(all[2]["GamePlayId"], "G1");
  EXPECT_EQ(all[2]["GameMode"], "moves");
  EXPECT_EQ(all[3]["EndState"], "Succeeded");
  EXPECT_TRUE(all[4]["GamePlayId"].is_null());
  EXPECT_FALSE(all[4].contains("GameMode"));
}

TEST_F(TrackingManagerTest, StepsCountAutomaticPageViewsOnly) {
  // A step of -1 asks for the next automatic number, while 5 is sent as given and leaves the
  // counter alone, so the last page gets 3 and not 6.
  for (const int step : {-1, -1, -1, 5, -1}) manager->pageView("Page", step);
  run();
  std::vector<std::int64_t> steps;
  for (const auto& payload : payloads()) steps.push_back(payload["Step"].get<std::int64_t>());
  EXPECT_EQ(steps, (std::vector<std::int64_t>{0, 1, 2, 5, 3}));
}

TEST_F(TrackingManagerTest, EventNumbersAreSpentByRefusedMessagesButNotByMissingGameplays) {
  // "A" gets number 0, so the pause without a gameplay took none. "B" gets 3, because the blank
  // event name and the absent identity used up 1 and 2.
  const auto noGameplay = manager->pauseGamePlay(std::nullopt, "1", 0);
  manager->pageView("A");
  const auto refused = manager->customEvent("   ");
  const auto noIdentity = manager->userIdentity(std::nullopt);
  manager->pageView("B");
  run();
  EXPECT_EQ(failure(noGameplay), TrackingManager::NO_GAME_PLAY_ID);
  EXPECT_EQ(failure(refused), "EventName must not be null.");
  EXPECT_EQ(failure(noIdentity), TrackingManager::NO_USER_IDENTITY);
  const auto all = payloads();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]["EventNumber"], 0);
  EXPECT_EQ(all[1]["EventNumber"], 3);
}

TEST_F(TrackingManagerTest, EveryRefusalEndsItsActionWithItsText) {
  // G1 is begun, ended and run first, so that the cases below meet a manager that has no current
  // gameplay.
  manager->beginGamePlay(std::string("G1"), "1", false);
  manager->endGamePlay(std::string("G1"), "1", 0, EndState::Quit());
  run();
  // Building this list already makes the calls, in the order written, and the next run() settles
  // them. A blank id counts as missing, while an unknown one gives the context error.
  const std::vector<std::pair<TrackingManager::Action, std::string>> cases = {
      {manager->resumeGamePlay(std::string(" "), "1"), TrackingManager::NO_GAME_PLAY_ID},
      {manager->endGamePlay(std::nullopt, "1", 0, EndState::Failed()), TrackingManager::NO_GAME_PLAY_ID},
      {manager->increaseCounter(std::nullopt, "merges"), TrackingManager::NO_CURRENT_GAME_PLAY_ID},
      {manager->increaseCounter(std::string("unknown"), "merges"), TrackingManager::NO_GAME_PLAY_CONTEXT},
      {manager->viralRequest("", ViralType::Gift(), "item"), TrackingManager::NO_REQUEST_ID},
      {manager->viralResponse("", ViralType::Gift(), "item"), TrackingManager::NO_REQUEST_ID},
      {manager->customEvent(std::string(51, 'E')), "Event names must be less than 50 characters."},
  };
  run();
  for (const auto& [action, text] : cases) {
    // Statuses are compared by address, so this relies on Exception() returning the same object
    // each time.
    EXPECT_EQ(&action->status(), &AsyncStatus::Exception()) << text;
    EXPECT_EQ(failure(action), text);
  }
  // These two are the begin and end of G1; the refused calls stored nothing.
  EXPECT_EQ(importantMessages->count(), 2);
}

TEST_F(TrackingManagerTest, CountersTravelWithPauseAndEndAndResumeStartsThemAfresh) {
  // The stored messages are 0 begin G1, 1 pause, 2 end, 3 begin G2, 4 resume, 5 end; counter calls
  // store none. The pause carries merges as 2 + 1 = 3, the default increase being 1.
  manager->beginGamePlay(std::string("G1"), "1", false, std::string("moves"));
  manager->increaseCounter(std::string("G1"), "merges", 2);
  manager->increaseCounter(std::nullopt, "merges");
  manager->pauseGamePlay(std::nullopt, "1", 40);
  manager->increaseCounter(std::nullopt, "undos");
  manager->endGamePlay(std::nullopt, "1", 50, EndState::Failed());
  manager->beginGamePlay(std::string("G2"), "2", true, std::string("moves"));
  manager->increaseCounter(std::nullopt, "merges");
  manager->resumeGamePlay(std::string("G2"), "2");
  manager->endGamePlay(std::nullopt, "2", 0, EndState::Quit());
  run();
  const auto all = payloads();
  ASSERT_EQ(all.size(), 6u);
  EXPECT_EQ(all[1]["merges"], 3);
  EXPECT_EQ(all[1]["Score"], 40);
  EXPECT_FALSE(all[2].contains("merges")) << "the pause emptied the counters";
  EXPECT_EQ(all[2]["undos"], 1);
  EXPECT_FALSE(all[5].contains("merges")) << "the resume dropped them";
  EXPECT_FALSE(all[5].contains("GameMode")) << "the resume gave no mode";
}

TEST_F(TrackingManagerTest, EndSessionStartsANewSession) {
  // Taken first, because messages made after endSession() carry another id.
  const std::string oldSession = env->sessionId();
  manager->pageView("A");
  manager->endSession();
  manager->pageView("B");
  run();
  const auto all = payloads();
  // Message 1 comes from endSession() itself and still belongs to the old session. After it, event
  // numbers and steps start again at 0.
  EXPECT_EQ(all[1]["SessionId"], oldSession);
  EXPECT_EQ(all[1]["EventNumber"], 1);
  EXPECT_NE(all[2]["SessionId"], oldSession);
  EXPECT_EQ(all[2]["EventNumber"], 0);
  EXPECT_EQ(all[2]["Step"], 0);
}

TEST_F(TrackingManagerTest, RecordsBecomeTheirKeys) {
  // The first purchase leaves out currency, tax and location and gets "USD", 0 and null. The
  // second gives a blank currency, which drops the key altogether.
  manager->purchase({"pack1", "Quorvia", &TransactionResult::Success()}, {"pack1", "coins", "coins", 100}, {0.99, 100});
  manager->purchase({"pack2", "Quorvia", &TransactionResult::Cancel()}, {"pack2", "coins", "coins", 5},
                    {1, 5, 0, "  "});
  manager->inventoryUpdate({"k", "n", "t", 1});
  // An exception text of 300 characters is cut to 255 and still sent, whereas a message text of
  // 300 is refused.
  manager->error("short", std::string(300, 'x'));
  const auto tooLong = manager->error(std::string(300, 'm'), std::nullopt);
  manager->customEvent("Loose", false);
  run();
  const auto all = payloads();
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0]["TransactionResult"], "Success");
  EXPECT_EQ(all[0]["ItemQuantity"], 100);
  EXPECT_EQ(all[0]["CurrencyCode"], "USD");
  EXPECT_EQ(all[0]["TaxAmount"], 0);
  EXPECT_TRUE(all[0]["Location"].is_null());
  EXPECT_FALSE(all[1].contains("CurrencyCode"));
  for (const char* key : {"TransactionId", "TransactionProvider", "TransactionType"})
    EXPECT_TRUE(all[2][key].is_null());
  EXPECT_EQ(all[3]["Exception"].get<std::string>().size(), 255u);
  EXPECT_EQ(failure(tooLong), "Value for Message must be less than 255 characters.");
  EXPECT_EQ(ordinaryMessages->count(), 1);
}

TEST_F(TrackingManagerTest, OfflineMessagesSayWhenTheyWereMade) {
  env->setIsOffline(true);
  manager->ping();
  // Runs before the switch back, so that the first ping is stored while the environment is still
  // offline.
  run();
  env->setIsOffline(false);
  manager->ping();
  run();
  EXPECT_EQ(payloads()[0]["IsOffline"], true);
  EXPECT_EQ(payloads()[1]["IsOffline"], false);
  EXPECT_EQ(payloads()[0]["AppInstanceId"], payloads()[1]["AppInstanceId"]);
}

TEST_F(TrackingManagerTest, ActivityAndMessagesRenewTheLastEventTime) {
  // Moved ahead so that a time recorded earlier cannot pass for the renewed one.
  clock += 5000;
  manager->activity();
  EXPECT_NE(manager->lastEventTime(), clock);
  run();
  EXPECT_EQ(manager->lastEventTime(), clock);
}

}  // namespace
}  // namespace pelloria
