/*
 * Follows a real-money purchase from the request on the bus through the sandbox store to the
 * player's balance, including the ways it can break off. A script makes the store hang, fail,
 * repeat or stay silent at a chosen request, and starting another run shows what the saved record
 * and the owned items recover. Tests run the frames by hand, so answers arrive during runFrames()
 * or advance(). The noted outcomes, analytics calls and balance then show whether each pack was
 * credited once.
 */
#include <gtest/gtest.h>

#include "RecordingAnalytics.h"
#include "app/AndroidApplicationConfigurator.h"
#include "core/iap/AndroidIAPManager.h"
#include "core/iap/AndroidModeFactory.h"
#include "data/GameModelFixture.h"
#include "events/PurchaseEvent.h"
#include "game/purchase/IAPDirector.h"
#include "game/purchase/StoreManager.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "support/BillingSandbox.h"

namespace pelloria {
namespace {

using Request = platform::BillingScript::Request;
constexpr const char* PACK_01 = IAPDirector::STORE_ITEM_COINPACK_01;
constexpr const char* PACK_02 = IAPDirector::STORE_ITEM_COINPACK_02;
constexpr const char* PACK_03 = IAPDirector::STORE_ITEM_COINPACK_03;

// One run of the game's purchase road: the sandbox store, the purchase manager over it, the
// director and the store manager over a real player record and bus. Every outcome on the bus is
// noted as "CONFIRMED id order", "FAILED id type" or "CANCELED id".
class IAPDirectorTest : public test::BillingSandboxOn<test::GameModelFixture> {
 protected:
  void TearDown() override {
    endRun();
    BillingSandboxOn::TearDown();
  }
  // The director goes before the manager it works through. The null checks let this run before the
  // first start and again from TearDown().
  void endRun() {
    if (director) director->destroy();
    director.reset();
    if (manager) manager->destroy();
    manager.reset();
  }
  // A new run of the game: the player record read again, the store manager listening first,
  // then the director asking for the owned items.
  void startRun(platform::BillingScript script = {}, bool debug = false) {
    // Ending the old run and dropping the player first means the new player is built from what was
    // saved, not from memory. Noted outcomes and analytics calls are kept across runs, so a test
    // that wants only the new ones has to clear them.
    endRun();
    player.reset();
    restartStore(std::move(script));  // closes every store of the process
    restart();
    player = std::make_shared<PlayerData>(playerServices());
    store = StoreManager::instance();
    store->initialize({analytics, bus, player, [] { return 0; }});
    for (const char* type : OUTCOMES) bus->addDisplayEventListener(type, onOutcome);
    manager = std::make_shared<AndroidIAPManager>(AndroidApplicationConfigurator::DEFAULT_BILLING_PUBLIC_KEY);
    manager->init(std::make_shared<AndroidModeFactory>(AndroidApplicationConfigurator::DEFAULT_BILLING_PUBLIC_KEY, 1, runtime));
    runtime->runFrames(1);
    director = std::make_unique<IAPDirector>(IAPDirector::Services{manager, bus, player, runtime}, root, debug);
    director->loadInventory();
    runtime->runFrames(3);
  }
  // Four frames are enough for the purchase and the consumption that follows it to be answered,
  // unless the script holds one of them up.
  void buy(const char* pack) {
    bus->dispatchEvent(std::make_shared<PurchaseEvent>(PurchaseEvent::PURCHASE_ITEM_REQUESTED, false, PurchaseEvent::Item{pack}));
    runtime->runFrames(4);
  }
  // Counts over the whole test, since the recorder is made once and outlives each run.
  int credits() const {
    return static_cast<int>(std::count_if(analytics->calls.begin(), analytics->calls.end(),
                                          [](const std::string& call) { return call.find(" Success ") != std::string::npos; }));
  }

  std::shared_ptr<test::RecordingAnalytics> analytics = std::make_shared<test::RecordingAnalytics>();
  std::shared_ptr<platform::DisplayObjectContainer> root = platform::Sprite::create();
  std::shared_ptr<PlayerData> player;
  std::shared_ptr<StoreManager> store;
  std::shared_ptr<AndroidIAPManager> manager;
  std::unique_ptr<IAPDirector> director;
  static constexpr const char* OUTCOMES[] = {IAPDirector::BUY_ITEM_CONFIRMED, IAPDirector::BUY_ITEM_FAILED,
                                             IAPDirector::BUY_ITEM_CANCELED};
  std::vector<std::string> outcomes;
  platform::Listener onOutcome = platform::makeListener([this](platform::Event& event) {
    const auto* outcome = std::any_cast<IAPDirector::Outcome>(&event.data());
    // The event types share this prefix; cutting it leaves CONFIRMED, FAILED or CANCELED. The
    // fields follow as id, type and order, with - for an absent one.
    std::string line = std::string(event.type()).substr(std::string("BUY_COINS_FOR_REAL_MONEY_").size());
    for (const auto& part : {outcome->id, outcome->type, outcome->orderId}) line += " " + part.value_or("-");
    outcomes.push_back(line);
  });
};

TEST_F(IAPDirectorTest, ABoughtPackIsSavedAsPendingConsumedAndOnlyThenConfirmedAndCredited) {
  startRun(script(Request::Consume, "hang"));
  buy(PACK_03);
  EXPECT_TRUE(outcomes.empty()) << "no credit before the store consumed it";
  EXPECT_EQ(storedRecord()["pendingOrders"], nlohmann::json::parse(R"([{"orderId": "SANDBOX.000000000001",
                                                                       "itemId": "pelloria.storeitem.coinpack_03"}])"));
  // The hung consumption left the order in the saved record. This run has no script to hold it up,
  // so loading the inventory completes it: 190 + 2500 = 2690.
  startRun();
  EXPECT_EQ(outcomes, std::vector<std::string>{"CONFIRMED pelloria.storeitem.coinpack_03 - SANDBOX.000000000001"});
  EXPECT_EQ(player->numCurrency(), 190 + 2500);
  EXPECT_TRUE(storedRecord()["pendingOrders"].empty()) << "cleared in the credit's own save";
  EXPECT_EQ(storedRecord()["numCurrency"], 2690);
  buy(PACK_01);
  EXPECT_EQ(outcomes.back(), "CONFIRMED pelloria.storeitem.coinpack_01 - SANDBOX.000000000002");
  startRun();
  EXPECT_EQ(outcomes.size(), 2u) << "nothing is owned or pending any more";
  EXPECT_EQ(credits(), 2);
}

TEST_F(IAPDirectorTest, FailuresAndCancelsBecomeTheirOutcomes) {
  struct Case {
    Request request;
    const char* steps;
    std::vector<std::string> outcomes;
  };
  const std::vector<Case> cases = {
      {Request::Purchase, "fail", {"FAILED pelloria.storeitem.coinpack_02 event.iap.purchaseFailed -"}},
      {Request::Purchase, "cancel", {"CANCELED pelloria.storeitem.coinpack_02 - -"}},
      {Request::Purchase, "bad-signature", {"FAILED pelloria.storeitem.coinpack_02 event.iap.purchaseFailed -"}},
      {Request::Owned, "answer, fail", {"FAILED " + std::string(platform::BillingExtension::REFUSED) + " - -"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    // A folder of its own gives each case a fresh sandbox store.
    dataFolder = folder / c.steps;
    startRun(script(c.request, c.steps));
    outcomes.clear();
    analytics->calls.clear();
    // The script answers the request for owned items made by startRun() and fails the next, so
    // this case needs a second load instead of a purchase.
    if (c.request == Request::Owned) director->loadInventory();
    else buy(PACK_02);
    runtime->runFrames(2);
    EXPECT_EQ(outcomes, c.outcomes);
    EXPECT_EQ(player->numCurrency(), 190);
    EXPECT_TRUE(player->pendingOrders().empty());
  }
  billing->sendNotice(platform::BillingExtension::PURCHASE_FAILED, {});
  runtime->runFrames(1);
  EXPECT_EQ(outcomes.back(), "FAILED - event.iap.purchaseFailed -") << "a failure that names no item";
}

// The pack stays owned: the shop is told quietly, nothing is recorded, and the owned items are
// asked for again 30 s later, when the pack is credited.
TEST_F(IAPDirectorTest, AFailedConsumptionUnlocksTheShopRecordsNothingAndIsRetriedThirtySecondsLater) {
  startRun(script(Request::Consume, "fail"));
  buy(PACK_02);
  EXPECT_EQ(outcomes, std::vector<std::string>{"FAILED pelloria.storeitem.coinpack_02 event.iap.consumingFailed -"});
  EXPECT_TRUE(analytics->calls.empty());
  EXPECT_EQ(player->numCurrency(), 190);
  // The clock stops 200 ms short of the retry and then goes 200 ms beyond it, which leaves room
  // for the frames buy() has already run. The script holds one failure, so the repeated
  // consumption succeeds: 190 + 600 = 790.
  runtime->advance(IAPDirector::INVENTORY_RETRY_MS - 200);
  EXPECT_EQ(outcomes.size(), 1u);
  runtime->advance(400);
  EXPECT_EQ(outcomes.back(), "CONFIRMED pelloria.storeitem.coinpack_02 - SANDBOX.000000000001");
  EXPECT_EQ(player->numCurrency(), 790);
  EXPECT_EQ(credits(), 1);
}

// Duplicated notices of the store, and a consumption it made without a word, credit once.
TEST_F(IAPDirectorTest, DuplicatesAndAConsumptionDoneUnheardCreditEachPackOnce) {
  startRun(script(Request::Purchase, "twice"));
  buy(PACK_02);
  // A new folder means a store whose order numbers start at 1 again, while the player's balance
  // carries on. The same order id therefore has to be credited once for each store.
  dataFolder = folder / "consumed twice";
  startRun(script(Request::Consume, "twice"));
  buy(PACK_02);
  dataFolder = folder / "consumed unheard";
  startRun(script(Request::Consume, "unanswered"));
  buy(PACK_02);
  EXPECT_EQ(player->numCurrency(), 190 + 2 * 600) << "the third consumed, but not heard of";
  EXPECT_TRUE(billing->owned().empty());
  // Nothing is owned by now, so the third credit has to come from the order saved as pending. The
  // second start shows that it is not given again: 190 + 3 * 600 = 1990.
  startRun();
  startRun();
  EXPECT_EQ(outcomes, (std::vector<std::string>{"CONFIRMED pelloria.storeitem.coinpack_02 - SANDBOX.000000000001",
                                                "CONFIRMED pelloria.storeitem.coinpack_02 - SANDBOX.000000000001",
                                                "CONFIRMED pelloria.storeitem.coinpack_02 - SANDBOX.000000000001"}));
  EXPECT_EQ(player->numCurrency(), 190 + 3 * 600);
  EXPECT_EQ(credits(), 3) << "one in each of the three stores";
}

TEST_F(IAPDirectorTest, OwnedPacksAreConsumedInTheStoresOrderAndOfTwoBoughtOnlyTheFirstNow) {
  startRun(script(Request::Consume, "hang, hang, hang"));
  for (const char* pack : {PACK_03, PACK_01, PACK_02}) buy(pack);
  startRun();
  EXPECT_EQ(outcomes, (std::vector<std::string>{"CONFIRMED pelloria.storeitem.coinpack_03 - SANDBOX.000000000001",
                                                "CONFIRMED pelloria.storeitem.coinpack_01 - SANDBOX.000000000002",
                                                "CONFIRMED pelloria.storeitem.coinpack_02 - SANDBOX.000000000003"}));
  outcomes.clear();
  startRun(script(Request::Consume, "hang, hang"));
  buy(PACK_01);
  buy(PACK_02);
  // Loading the inventory uses up both scripted failures, so the consumptions asked for below
  // succeed.
  startRun(script(Request::Consume, "fail, fail"));  // both stay owned, nothing pending is consumed
  // Drops the failures that this start has just noted.
  outcomes.clear();
  platform::BillingNotice both;
  both.purchases = billing->owned();
  billing->sendNotice(platform::BillingExtension::PURCHASE_SUCCEEDED, both);
  runtime->runFrames(3);
  EXPECT_EQ(outcomes, std::vector<std::string>{"CONFIRMED pelloria.storeitem.coinpack_01 - SANDBOX.000000000004"});
  billing->sendNotice(platform::BillingExtension::PURCHASE_SUCCEEDED, {});
  runtime->runFrames(3);
  EXPECT_EQ(outcomes.size(), 1u) << "an empty list consumes nothing";
  // The notice consumed only its first purchase, so the second pack is still owned. Coming back to
  // the foreground collects it within a few frames, without waiting for the 30 s retry.
  runtime->postActivate();
  runtime->runFrames(3);
  EXPECT_EQ(outcomes.back(), "CONFIRMED pelloria.storeitem.coinpack_02 - SANDBOX.000000000005")
      << "the owned items are asked for at each return to the foreground";
}

TEST_F(IAPDirectorTest, TheTraceBoxIsOnTheRootOnlyInDebugAndNamesEachEvent) {
  // This run shows that the root stays bare without debug, so the single child after the next
  // start is the trace box.
  startRun();
  EXPECT_EQ(root->numChildren(), 0);
  startRun({}, true);
  ASSERT_EQ(root->numChildren(), 1);
  buy(PACK_01);
  const std::string& text = director->traceBox()->text();
  EXPECT_EQ(text.substr(0, 5), "Ready");
  EXPECT_NE(text.find("event.iap.purchaseCompleted pelloria.storeitem.coinpack_01"), std::string::npos);
  EXPECT_NE(text.find("event.iap.consumingCompleted pelloria.storeitem.coinpack_01"), std::string::npos);
  // The box belongs to the director, which must take it off a root that lives on after it.
  director->destroy();
  EXPECT_EQ(root->numChildren(), 0);
}

}  // namespace
}  // namespace pelloria
