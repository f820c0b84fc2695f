/*
 * Drives the store manager through bus events and checks what comes back: the player's coins, the
 * stored record, the analytics lines and the events sent on. The fixture hooks its listeners to
 * the bus before a test dispatches anything, so sent and pushes hold the consequences in order.
 * Purchases enter as the outcome events named by IAPDirector, extra moves and the coins display as
 * game events. The last test needs no fixture and checks the pack ids alone.
 */
#include <gtest/gtest.h>

#include "RecordingAnalytics.h"
#include "data/GameModelFixture.h"
#include "events/GameEvent.h"
#include "events/GameFlowEvent.h"
#include "events/PurchaseEvent.h"
#include "events/PushNotificationEvent.h"
#include "game/purchase/IAPDirector.h"
#include "game/purchase/StoreManager.h"

namespace pelloria {
namespace {

// The store manager over a real player record and bus; it notes the bus events it causes.
class StoreManagerTest : public test::GameModelFixture {
 protected:
  // The base class goes first, as the bus and the services for the player come from it. The
  // function handed over last answers 17, the level that later appears in the page view for extra
  // moves.
  void SetUp() override {
    GameModelFixture::SetUp();
    player = std::make_shared<PlayerData>(playerServices());
    store = StoreManager::instance();
    store->initialize({analytics, bus, player, [] { return 17; }});
    for (const char* type : {PushNotificationEvent::ON_PLAYER_PURCHASE, GameEvent::ADD_EXTRA_MOVES,
                             GameEvent::BUY_EXTRA_MOVES_SUCCESS, GameEvent::BUY_EXTRA_MOVES_FAILED,
                             GameFlowEvent::CLOSE_OUT_OF_MOVES_POPUP, GameFlowEvent::OPEN_GET_COINS_POPUP}) {
      // One listener per type, noting just the type name; the order in sent is therefore the order
      // of dispatch across the listed types. The listeners are kept in a container that outlasts
      // this loop.
      listeners.push_back(platform::makeListener([this](platform::Event& event) { sent.push_back(event.type()); }));
      bus->addDisplayEventListener(type, listeners.back());
    }
    pushes = busEvents<PushNotificationEvent::Purchase>(PushNotificationEvent::ON_PLAYER_PURCHASE);
  }
  // Stands for the purchase flow's answer. id is the pack id or, after some failures, an error
  // text or nothing; the outcome's second field is left empty here.
  void outcome(const char* type, std::optional<std::string> id) {
    bus->dispatchDisplayEventWith(type, IAPDirector::Outcome{std::move(id), std::nullopt});
  }

  std::shared_ptr<test::RecordingAnalytics> analytics = std::make_shared<test::RecordingAnalytics>();
  std::shared_ptr<PlayerData> player;
  std::shared_ptr<StoreManager> store;
  // Holds more than one step's events if a test does not clear it between steps.
  std::vector<std::string> sent;
  std::shared_ptr<std::vector<PushNotificationEvent::Purchase>> pushes;
};

// The fixture's player starts with 190 coins, so pack 03 with its 2500 coins leaves 2690. The
// outcome event carries no price or coin count; both are found from the pack id.
TEST_F(StoreManagerTest, AConfirmedPackIsCreditedAtTheTablePriceThenPushedAndRecorded) {
  outcome(IAPDirector::BUY_ITEM_CONFIRMED, IAPDirector::STORE_ITEM_COINPACK_03);
  EXPECT_EQ(player->numCurrency(), 190 + 2500);
  EXPECT_EQ(player->numPurchasesMadeInLifetime(), 1);
  EXPECT_DOUBLE_EQ(player->amountSpentInLifetime(), 19.99);
  // Read from storage without the test asking for a save, so the credit must have been written
  // during the dispatch.
  EXPECT_EQ(storedRecord()["numCurrency"], 2690) << "saved at once";
  ASSERT_EQ(pushes->size(), 1u);
  EXPECT_EQ(pushes->front().numPurchases, 1);
  EXPECT_DOUBLE_EQ(pushes->front().amountSpent, 19.99);
  EXPECT_DOUBLE_EQ(pushes->front().lastPurchaseDate, now);
  // After the result come the item's key, name and type, then quantity 2500, price 19.99, amount
  // 2500, tax 0 and the currency.
  EXPECT_EQ(analytics->calls, (std::vector<std::string>{"purchase pelloria.storeitem.coinpack_03 Quorvia Success "
                                                        "pelloria.storeitem.coinpack_03 coins coins 2500 19.99 2500 0 USD"}));
}

TEST_F(StoreManagerTest, FailuresAndCancelsAreRecordedWithoutCreditAndStrangeIdsAreIgnored) {
  struct Case {
    const char* type;
    std::optional<std::string> id;
    std::vector<std::string> recorded;
  };
  // The first two cases carry known packs and leave a record with the pack's own coins and price.
  // The others must leave none: no id, an error text in place of the id, a number past the four
  // packs, and a pack number without its leading zero. The last two arrive as confirmed, so the id
  // alone must stop the credit.
  const std::vector<Case> cases = {
      {IAPDirector::BUY_ITEM_FAILED, IAPDirector::STORE_ITEM_COINPACK_01,
       {"purchase pelloria.storeitem.coinpack_01 Quorvia FailTechnical pelloria.storeitem.coinpack_01 coins coins 100 "
        "0.99 100 0 USD"}},
      {IAPDirector::BUY_ITEM_CANCELED, IAPDirector::STORE_ITEM_COINPACK_02,
       {"purchase pelloria.storeitem.coinpack_02 Quorvia Cancel pelloria.storeitem.coinpack_02 coins coins 600 4.99 "
        "600 0 USD"}},
      {IAPDirector::BUY_ITEM_FAILED, std::nullopt, {}},
      {IAPDirector::BUY_ITEM_FAILED, "Error #3: the owned items could not be loaded", {}},
      {IAPDirector::BUY_ITEM_CONFIRMED, "pelloria.storeitem.coinpack_05", {}},
      {IAPDirector::BUY_ITEM_CONFIRMED, "pelloria.storeitem.coinpack_1", {}},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so recorded lists the lines of that case alone.
    analytics->calls.clear();
    outcome(c.type, c.id);
    EXPECT_EQ(analytics->calls, c.recorded) << c.type << " " << c.id.value_or("none");
  }
  // Checked once after the loop: as coins and purchases only add up, a credit by any of the cases
  // would still show here.
  EXPECT_EQ(player->numCurrency(), 190);
  EXPECT_EQ(player->numPurchasesMadeInLifetime(), 0);
  EXPECT_TRUE(pushes->empty());
}

// Tests both sides of the price: 99 coins are just enough and leave 0, 98 are one short and stay
// untouched.
TEST_F(StoreManagerTest, ExtraMovesCostExactly99CoinsAndAreRecordedEitherWay) {
  player->setNumCurrency(99);
  bus->dispatchDisplayEventWith(GameEvent::BUY_EXTRA_MOVES_ATTEMPT);
  EXPECT_EQ(player->numCurrency(), 0);
  // The moves are added before success is announced, and the popup is closed last.
  EXPECT_EQ(sent, (std::vector<std::string>{GameEvent::ADD_EXTRA_MOVES, GameEvent::BUY_EXTRA_MOVES_SUCCESS,
                                            GameFlowEvent::CLOSE_OUT_OF_MOVES_POPUP}));
  // The same line is expected after success and failure, since the page view reports the attempt
  // and not its result. The comparison is of text, so the order of the keys counts too.
  const std::string recorded = R"(pageView BuyExtraMoves {"Page":"BuyExtraMoves","Level":17})";
  EXPECT_EQ(analytics->calls, (std::vector<std::string>{recorded}));

  sent.clear();
  analytics->calls.clear();
  player->setNumCurrency(98);
  bus->dispatchDisplayEventWith(GameEvent::BUY_EXTRA_MOVES_ATTEMPT);
  EXPECT_EQ(player->numCurrency(), 98);
  // Too few coins lead on to the coins popup; the out-of-moves popup gets no close event.
  EXPECT_EQ(sent, (std::vector<std::string>{GameEvent::BUY_EXTRA_MOVES_FAILED, GameFlowEvent::OPEN_GET_COINS_POPUP}));
  EXPECT_EQ(analytics->calls, (std::vector<std::string>{recorded}));
}

TEST_F(StoreManagerTest, TheCoinsDisplayOpensTheCoinsPopupAndTheInstanceLivesWithItsOwner) {
  bus->dispatchDisplayEventWith(GameEvent::COINS_DISPLAY_CLICKED);
  EXPECT_EQ(sent, (std::vector<std::string>{GameFlowEvent::OPEN_GET_COINS_POPUP}));
  EXPECT_EQ(StoreManager::instance(), store);
  // Taken before the reset, since afterwards there is no pointer left to observe through. It
  // expires only if neither the bus nor instance() holds an owning reference.
  std::weak_ptr<StoreManager> observed = store;
  store.reset();
  EXPECT_TRUE(observed.expired()) << "instance() only observes the game's store manager";
  sent.clear();
  bus->dispatchDisplayEventWith(GameEvent::COINS_DISPLAY_CLICKED);
  EXPECT_TRUE(sent.empty()) << "and a gone one hears nothing";
}

// Covers the empty list, an empty key, a repeated key and a key that is only the beginning of
// others. Of the two packs named coins02, the one at index 1 must be returned, told apart by its
// price text.
TEST_F(StoreManagerTest, PacksAreFoundByTheirKeyFirstMatchFirst) {
  EXPECT_TRUE(store->storeItems().empty());
  EXPECT_EQ(store->getItemByKey(""), nullptr);
  std::vector<InventoryPackEntity> packs(3);
  packs[0].key = "coins01";
  packs[1].key = "coins02";
  packs[1].price = "first";
  packs[2].key = "coins02";
  store->setStoreItems(packs);
  ASSERT_NE(store->getItemByKey("coins02"), nullptr);
  EXPECT_EQ(store->getItemByKey("coins02")->price, "first");
  EXPECT_EQ(store->getItemByKey("coins03"), nullptr);
  EXPECT_EQ(store->getItemByKey("coins0"), nullptr) << "whole keys only";
}

// The ids count from 1 and the indexes from 0: pack 0 has the id ending in 01, and coinPackIndex
// must turn that back into 0.
TEST(ServiceContracts, ThePackIdsAreThePrefixAndTwoDigits) {
  for (int pack = 0; pack < 4; ++pack) {
    const std::string id = std::string(IAPDirector::STORE_ITEM_COINPACK_PREFIX) + "0" + std::to_string(pack + 1);
    EXPECT_EQ(id, IAPDirector::STORE_ITEM_COINPACKS[pack]);
    EXPECT_EQ(IAPDirector::coinPackIndex(id), pack);
  }
}

}  // namespace
}  // namespace pelloria
