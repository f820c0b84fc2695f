/*
 * Runs AndroidIAPManager, its billing mode and the sandbox store together. A request goes from the
 * manager to the mode and on to the store; the answer comes back as a store notice in a later
 * frame, the mode checks and translates it, and an IAPEvent ends up in the fixture's heard list.
 * When billing can't be reached, the failure event is sent inside the call instead, which tests
 * show by running no frame. Tests compare whole lists of event types, so heard has to be cleared
 * between phases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "core/TraceCapture.h"
#include "app/AndroidApplicationConfigurator.h"
#include "core/iap/AndroidIAPManager.h"
#include "core/iap/AndroidModeFactory.h"
#include "core/iap/AndroidModeOnline.h"
#include "core/iap/BaseMode.h"
#include "core/iap/DefaultModeFactory.h"
#include "core/iap/IAPEvent.h"
#include "core/iap/IMode.h"
#include "platform/crypto/Crypto.h"
#include "platform/files/ApplicationFiles.h"
#include "support/BillingSandbox.h"

namespace pelloria {
namespace {

using platform::BillingExtension;
using platform::BillingNotice;
using Request = platform::BillingScript::Request;

constexpr const char* PACK_02 = "pelloria.storeitem.coinpack_02";
constexpr const char* PACK_03 = "pelloria.storeitem.coinpack_03";
// Public half of the key the sandbox store signs with; BillingKeyTest checks that the two belong
// together. Purchases signed with a different key are reported as failed.
const char* const KEY = AndroidApplicationConfigurator::DEFAULT_BILLING_PUBLIC_KEY;

constexpr const char* TYPES[] = {
    IAPEvent::EVENT_IAP_READY,           IAPEvent::EVENT_IAP_PU_LOADED,
    IAPEvent::EVENT_IAP_PU_LOAD_FAILED,  IAPEvent::EVENT_IAP_PURCHASE_COMPLETED,
    IAPEvent::EVENT_IAP_PURCHASE_FAILED, IAPEvent::EVENT_IAP_PURCHASE_USER_CANCELLED,
    IAPEvent::EVENT_IAP_INVENTORY_LOADED, IAPEvent::EVENT_IAP_INVENTORY_FAILED,
    IAPEvent::EVENT_IAP_CONSUMING_COMPLETED, IAPEvent::EVENT_IAP_CONSUMING_FAILED};

// data is a std::any because the payload differs by event: a list of items or units, a text such
// as an item id or error, or an optional id for a failed purchase.
struct Heard {
  std::string type;
  std::any data;
  int mode = 0;
};

using Items = std::vector<DefaultIAPInventoryItem>;

// The purchase manager over the billing mode and the sandbox store, every IAPEvent recorded.
class IAPManagerTest : public test::BillingSandbox {
 protected:
  void TearDown() override {
    // The manager goes before the base class takes the store down. A test may have destroyed it
    // already, so destroy has to bear a second call.
    if (manager) manager->destroy();
    manager.reset();
    test::BillingSandbox::TearDown();
  }
  // Destroys the previous manager before the store restarts, then attaches the listener before
  // init, because without billing on the device READY is sent inside init. The key goes to the
  // manager and to the mode factory. heard is left as it was.
  void startManager(platform::BillingScript script = {}, const std::string& key = KEY) {
    if (manager) manager->destroy();
    restartStore(std::move(script));
    manager = std::make_shared<AndroidIAPManager>(key);
    for (const char* type : TYPES) manager->addEventListener(type, listener);
    manager->init(std::make_shared<AndroidModeFactory>(key, 1, runtime));
  }
  // Expects exactly one READY, so heard must be empty on entry. READY says that the start has
  // ended, not that billing works: an unsupported store passes here too. A failed ASSERT leaves
  // this helper, not the calling test.
  void ready(platform::BillingScript script = {}) {
    startManager(std::move(script));
    runtime->runFrames(1);
    ASSERT_EQ(types(), std::vector<std::string>{IAPEvent::EVENT_IAP_READY});
    heard.clear();
  }
  // Two purchases the store made and signed, as its records.
  std::vector<platform::BillingPurchase> signedPurchases() {
    // Buys from the store itself; the manager still hears the answers, so the resulting events are
    // cleared.
    billing->purchase(PACK_02);
    billing->purchase(PACK_03);
    runtime->runFrames(1);
    heard.clear();
    return billing->owned();
  }
  std::vector<std::string> types() const {
    std::vector<std::string> names;
    for (const Heard& each : heard) names.push_back(each.type);
    return names;
  }
  template <typename T>
  const T& dataAt(std::size_t index) const {
    // any_cast wants the exact stored type: a std::string payload can't be read as
    // std::optional<std::string>, and a mismatch throws. The reference points into heard and must
    // not be used once heard is cleared or grows.
    return std::any_cast<const T&>(heard.at(index).data);
  }

  std::shared_ptr<AndroidIAPManager> manager;
  std::vector<Heard> heard;
  platform::Listener listener = platform::makeListener([this](platform::Event& event) {
    heard.push_back({event.type(), event.data(), static_cast<IAPEvent&>(event).mode()});
  });
};

TEST_F(IAPManagerTest, TheManagerHandsEachRequestToTheBillingModeAndEveryAnswerComesBackOnIt) {
  startManager();
  EXPECT_TRUE(heard.empty()) << "the store answers its start later";
  runtime->runFrames(1);
  ASSERT_EQ(types(), std::vector<std::string>{IAPEvent::EVENT_IAP_READY});
  EXPECT_EQ(heard[0].mode, 1);
  EXPECT_EQ(manager->getMode(), 1);
  EXPECT_TRUE(manager->isIAPAvailable());
  EXPECT_TRUE(manager->isIAPUnitPurchasingConsumable());
  EXPECT_EQ(manager->getUnitById("pelloria.storeitem.none"), nullptr);
  heard.clear();

  // One frame follows each request, which fixes the order of the answers. The inventory is read
  // before the item is consumed, so it still lists the purchase. The quantity of 3 has no effect:
  // the bought item reports 1.
  manager->purchaseIAPUnit(PACK_02, 3, "ignored");
  runtime->runFrames(1);
  manager->restoreInventory();
  runtime->runFrames(1);
  manager->consumeIAPUnit(PACK_02);
  runtime->runFrames(1);
  manager->requestIAPUnits(std::vector<std::string>{PACK_02});
  runtime->runFrames(1);
  ASSERT_EQ(types(), (std::vector<std::string>{IAPEvent::EVENT_IAP_PURCHASE_COMPLETED, IAPEvent::EVENT_IAP_INVENTORY_LOADED,
                                               IAPEvent::EVENT_IAP_CONSUMING_COMPLETED, IAPEvent::EVENT_IAP_PU_LOADED}));
  const Items& bought = dataAt<Items>(0);
  ASSERT_EQ(bought.size(), 1u);
  EXPECT_EQ(bought[0].id, PACK_02);
  EXPECT_EQ(bought[0].quantity, 1);
  EXPECT_EQ(bought[0].transactionId, "SANDBOX.000000000001");
  const Items& owned = dataAt<Items>(1);
  ASSERT_EQ(owned.size(), 1u);
  EXPECT_EQ(owned[0].quantity, 0) << "owned items come with id and data only";
  EXPECT_EQ(owned[0].transactionId, bought[0].transactionId);
  EXPECT_EQ(dataAt<std::string>(2), PACK_02);
  const auto& units = dataAt<std::vector<DefaultIAPUnit>>(3);
  ASSERT_EQ(units.size(), 1u);
  EXPECT_EQ(units[0].priceAsString, "$4.99");
  EXPECT_FALSE(units[0].price || units[0].currency) << "details give the store's price text only";
  EXPECT_EQ(units[0].quantity, 1);
}

TEST_F(IAPManagerTest, TheInertModeAnswersOnlyARestart) {
  auto inert = std::make_shared<AndroidIAPManager>(KEY);
  inert->addEventListener(IAPEvent::EVENT_IAP_READY, listener);
  inert->init(std::make_shared<DefaultModeFactory>());
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(inert->isIAPUnitPurchasingConsumable());
  EXPECT_TRUE(inert->isIAPAvailable());
  inert->purchaseIAPUnit(PACK_02);
  // No frame is run, so this READY comes from inside restart; init above sent none.
  inert->restart();
  EXPECT_EQ(types(), std::vector<std::string>{IAPEvent::EVENT_IAP_READY});
  EXPECT_EQ(DefaultModeFactory().createMode(2), nullptr);
}

TEST_F(IAPManagerTest, StoreNoticesBecomeOneEventEachAndASecondReadyIsNotPassedOn) {
  ready();
  const auto records = signedPurchases();
  BillingNotice both;
  both.purchases = records;
  // One notice with two records becomes one event with two items. They must be records the store
  // signed, or the mode would report failures instead.
  billing->sendNotice(BillingExtension::PURCHASE_SUCCEEDED, both);
  billing->sendNotice(BillingExtension::SERVICE_READY, {});
  BillingNotice failed;
  failed.error = "down";
  billing->sendNotice(BillingExtension::OWNED_FAILED, failed);
  billing->sendNotice(BillingExtension::DETAILS_FAILED, failed);
  billing->sendNotice(BillingExtension::CONSUME_FAILED, failed);
  BillingNotice unnamed;
  billing->sendNotice(BillingExtension::PURCHASE_FAILED, unnamed);
  runtime->runFrames(1);
  ASSERT_EQ(types(), (std::vector<std::string>{IAPEvent::EVENT_IAP_PURCHASE_COMPLETED, IAPEvent::EVENT_IAP_INVENTORY_FAILED,
                                               IAPEvent::EVENT_IAP_PU_LOAD_FAILED, IAPEvent::EVENT_IAP_CONSUMING_FAILED,
                                               IAPEvent::EVENT_IAP_PURCHASE_FAILED}));
  const Items& items = dataAt<Items>(0);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].id, PACK_02);
  EXPECT_EQ(items[1].id, PACK_03);
  EXPECT_EQ(items[1].quantity, 1);
  EXPECT_EQ(dataAt<std::string>(1), "down");
  EXPECT_EQ(dataAt<std::optional<std::string>>(4), std::nullopt);
}

// The store's cancel is the person's, not a failure; a record the key does not verify is
// neither bought nor owned.
TEST_F(IAPManagerTest, ACancelIsTheUsersAndARecordWithABadSignatureFailsWithItsId) {
  // The script answers purchase requests in turn: the first is cancelled, the second gets a
  // signature that doesn't verify.
  ready(script(Request::Purchase, "cancel, bad-signature"));
  testing::TraceCapture trace;
  manager->purchaseIAPUnit(PACK_02);
  runtime->runFrames(1);
  manager->purchaseIAPUnit(PACK_03);
  runtime->runFrames(1);
  manager->requestInventory();
  runtime->runFrames(1);
  ASSERT_EQ(types(), (std::vector<std::string>{IAPEvent::EVENT_IAP_PURCHASE_USER_CANCELLED, IAPEvent::EVENT_IAP_PURCHASE_FAILED,
                                               IAPEvent::EVENT_IAP_INVENTORY_LOADED}));
  EXPECT_EQ(dataAt<std::string>(0), PACK_02);
  EXPECT_EQ(dataAt<std::optional<std::string>>(1), std::optional<std::string>(PACK_03));
  EXPECT_TRUE(dataAt<Items>(2).empty()) << "the store keeps it, the game never sees it";
  EXPECT_EQ(billing->owned().size(), 1u);
  EXPECT_TRUE(std::any_of(trace.lines.begin(), trace.lines.end(), [](const std::string& line) {
    return line.find(AndroidModeOnline::TRACE_BAD_SIGNATURE) != std::string::npos;
  }));

  // Signed with another key: nothing verifies.
  const auto records = billing->owned();
  heard.clear();
  startManager({}, std::string(KEY).replace(100, 4, "AAAA"));
  runtime->runFrames(1);
  heard.clear();
  BillingNotice forged;
  forged.purchases = records;
  billing->sendNotice(BillingExtension::PURCHASE_SUCCEEDED, forged);
  runtime->runFrames(1);
  EXPECT_EQ(types(), std::vector<std::string>{IAPEvent::EVENT_IAP_PURCHASE_FAILED});

  // A genuine signature beside another item or order than the one it signed.
  heard.clear();
  ready();
  BillingNotice relabelled;
  const platform::BillingPurchase genuine = signedPurchases().back();
  relabelled.purchases = {genuine, genuine};
  // The signature is left as it was; one copy changes just the item id, the other just the order
  // id, so each field is shown to be checked by itself.
  relabelled.purchases[0].itemId = "pelloria.storeitem.coinpack_04";
  relabelled.purchases[1].orderId += "0";
  billing->sendNotice(BillingExtension::PURCHASE_SUCCEEDED, relabelled);
  billing->sendNotice(BillingExtension::OWNED_LOADED, relabelled);
  runtime->runFrames(1);
  // Bad purchases fail with one event per record, but an inventory is answered by a single event
  // from which the bad records are left out.
  ASSERT_EQ(types(), (std::vector<std::string>{IAPEvent::EVENT_IAP_PURCHASE_FAILED, IAPEvent::EVENT_IAP_PURCHASE_FAILED,
                                               IAPEvent::EVENT_IAP_INVENTORY_LOADED}));
  EXPECT_EQ(dataAt<std::optional<std::string>>(0), std::optional<std::string>("pelloria.storeitem.coinpack_04"));
  EXPECT_TRUE(dataAt<Items>(2).empty());
}

// An unreachable store fails each request before the call returns.
TEST_F(IAPManagerTest, AfterNotSupportedEveryRequestFailsInsideTheCallUntilARestartAnswersReady) {
  ready(script(Request::Start, "unsupported"));
  EXPECT_FALSE(manager->isIAPAvailable());
  manager->purchaseIAPUnit(PACK_02);
  manager->requestIAPUnits();
  manager->requestInventory();
  manager->consumeIAPUnit(PACK_02);
  // No frame was run, so the four failures were sent inside the calls. The purchase carries
  // nullopt even though PACK_02 was asked for; the other three carry an empty text.
  ASSERT_EQ(types(), (std::vector<std::string>{IAPEvent::EVENT_IAP_PURCHASE_FAILED, IAPEvent::EVENT_IAP_PU_LOAD_FAILED,
                                               IAPEvent::EVENT_IAP_INVENTORY_FAILED, IAPEvent::EVENT_IAP_CONSUMING_FAILED}));
  EXPECT_EQ(dataAt<std::optional<std::string>>(0), std::nullopt);
  for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(dataAt<std::string>(i), "");
  heard.clear();
  manager->restart();
  runtime->runFrames(1);
  EXPECT_EQ(types(), std::vector<std::string>{IAPEvent::EVENT_IAP_READY});
  EXPECT_TRUE(manager->isIAPAvailable());
  // The four refused requests never reached the store, and a restart is a stop followed by a
  // start.
  EXPECT_EQ(billing->calls(), (std::vector<std::string>{"start", "stop", "start"}));
}

TEST_F(IAPManagerTest, NoAnswerInFiveSecondsIsNotSupportedAndALateReadyStillEnablesBilling) {
  startManager(script(Request::Start, "hang"));
  testing::TraceCapture trace;
  runtime->advance(AndroidModeOnline::START_ANSWER_MS - 100);
  EXPECT_TRUE(heard.empty());
  runtime->advance(200);
  EXPECT_EQ(types(), std::vector<std::string>{IAPEvent::EVENT_IAP_READY});
  EXPECT_FALSE(manager->isIAPAvailable());
  EXPECT_NE(trace.lines.at(0).find(AndroidModeOnline::TRACE_NO_ANSWER), std::string::npos);
  // The late answer switches availability on but sends no second READY, since the timeout already
  // ended the start.
  billing->sendNotice(BillingExtension::SERVICE_READY, {});
  runtime->runFrames(1);
  EXPECT_TRUE(manager->isIAPAvailable());
  EXPECT_EQ(heard.size(), 1u) << "the start ended already";
}

TEST_F(IAPManagerTest, ARestartThatThrowsIsTracedAndCountsAsNotSupported) {
  // The first start is answered, the second throws. The capture begins after ready(), so its three
  // lines belong to the restart.
  ready(script(Request::Start, "answer, throw"));
  testing::TraceCapture trace;
  // The exception doesn't leave restart: it is traced, and the start ends like an unsupported one.
  manager->restart();
  EXPECT_EQ(types(), std::vector<std::string>{IAPEvent::EVENT_IAP_READY}) << "inside the call";
  EXPECT_FALSE(manager->isIAPAvailable());
  ASSERT_EQ(trace.lines.size(), 3u);
  EXPECT_NE(trace.lines[0].find(AndroidModeOnline::TRACE_STOPPING), std::string::npos);
  EXPECT_NE(trace.lines[1].find(AndroidModeOnline::TRACE_STARTING_AGAIN), std::string::npos);
  EXPECT_NE(trace.lines[2].find(std::string(AndroidModeOnline::TRACE_RESTART_ERROR) + BillingExtension::START_THREW),
            std::string::npos);
}

TEST_F(IAPManagerTest, ADeviceWithoutBillingAnswersReadyInsideTheStartAndFailsEveryRequest) {
  platform::BillingScript none;
  none.available = false;
  startManager(none);
  EXPECT_EQ(types(), std::vector<std::string>{IAPEvent::EVENT_IAP_READY});
  EXPECT_FALSE(manager->isIAPAvailable());
  EXPECT_FALSE(billing->hasInstance());
  manager->requestInventory();
  EXPECT_EQ(heard.back().type, IAPEvent::EVENT_IAP_INVENTORY_FAILED);
  // Destroying first covers the stop as well: with no billing on the device neither start nor stop
  // reaches the store.
  manager->destroy();
  EXPECT_TRUE(billing->calls().empty());
}

TEST_F(IAPManagerTest, PlatformStoreItemsInTheUnitCategoryBecomeUnitsAskedForUnderUnderscoredIds) {
  ready();
  // Two of the five items qualify. IAPItems counts as the last or a middle part of the path, but
  // not when it is the whole path, as for "alone"; a missing path rules an item out.
  const auto items = platform::json::parse(R"([
    {"Key": "gems-10", "Title": "Gems", "CategoryPath": "Shop_IAPItems_Gems",
     "Prices": [{"CurrencyKey": "EUR", "Price": "0.89"}, {"CurrencyKey": "USD", "Price": "0.99"}],
     "PurchasableUnitItems": [1]},
    {"Key": "alone", "CategoryPath": "IAPItems"},
    {"Key": "none"},
    {"Key": "other", "CategoryPath": "Shop_Other"},
    {"Key": "free", "CategoryPath": "x_IAPItems"}
  ])").value;
  manager->initializeWithPlatformStoreItems(*items);
  ASSERT_TRUE(manager->IAPUnits());
  ASSERT_EQ(manager->IAPUnits()->size(), 2u);
  const DefaultIAPUnit* gems = manager->getUnitById("gems-10");
  ASSERT_NE(gems, nullptr);
  EXPECT_EQ(gems->price, 0.99);
  EXPECT_EQ(gems->priceAsString, "0.99");
  EXPECT_EQ(gems->currency, "USD");
  EXPECT_FALSE(manager->getUnitById("free")->price) << "no USD entry";
  // The store is asked for gems_10, while the unit keeps its own id gems-10, the one getUnitById
  // found it under.
  EXPECT_EQ(billing->calls().back(), "details gems_10 free");
  // Units are appended even when their ids are there already: 2 and the same 2 again make 4.
  manager->initializeWithPlatformStoreItems(*items);
  EXPECT_EQ(manager->IAPUnits()->size(), 4u) << "units of earlier calls stay";
}

TEST(BillingKeyTest, TheSandboxKeysPublicHalfIsTheDefaultAndVerifiesOnlyWhatItSigned) {
  const auto pem = platform::ApplicationFiles(PELLORIA_SOURCE_DIR).read(BillingExtension::KEY_FILE);
  ASSERT_TRUE(pem.ok()) << pem.error;
  const auto signature = platform::crypto::rsaSha256Sign(pem.text(), "record");
  ASSERT_TRUE(signature.ok()) << signature.error;
  // Verification is exact: a trailing blank in the text or a signature one byte short fails. An
  // unusable key gives false, or a result that isn't ok when signing, and no exception.
  EXPECT_TRUE(platform::crypto::rsaSha256Verify(KEY, "record", *signature.bytes));
  EXPECT_FALSE(platform::crypto::rsaSha256Verify(KEY, "record ", *signature.bytes));
  EXPECT_FALSE(platform::crypto::rsaSha256Verify(KEY, "record", signature.bytes->substr(1)));
  EXPECT_FALSE(platform::crypto::rsaSha256Verify("not a key", "record", *signature.bytes));
  EXPECT_FALSE(platform::crypto::rsaSha256Sign("not a key", "record").ok());
}

}  // namespace
}  // namespace pelloria
