/*
 * Drives a simulated billing service through starting, buying, loading, consuming and stopping,
 * and checks the notices it sends and the purchases it keeps. Requests are answered on a later
 * frame, so a test asks, runs frames and then reads the recorded notices. Starting the store again
 * over the same data folder plays the next run of the process and shows what was kept on disk.
 * Scripts choose the outcome of each kind of request, and the last test checks how such scripts
 * are read from settings.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "platform/display/NativeOverlay.h"
#include "platform/display/NativeRect.h"
#include "platform/display/Stage.h"
#include "platform/runtime/InputData.h"
#include "platform/sdk/PurchaseDialog.h"
#include "platform/sdk/SandboxSettings.h"
#include "platform/store/ILocalStore.h"
#include "support/BillingSandbox.h"

namespace pelloria::platform {
namespace {

using Request = BillingScript::Request;
constexpr const char* PACK_02 = "pelloria.storeitem.coinpack_02";

struct Heard {
  std::string type;
  BillingNotice notice;
};

// Every notice the store sends, in order.
class BillingExtensionTest : public test::BillingSandbox {
 protected:
  // The listener goes on before create(), so a notice sent during it would be heard too. The
  // service is not started here, which lets tests script the start itself.
  void restart(BillingScript script = {}) {
    restartStore(std::move(script));
    for (const char* type : BillingExtension::NOTICES) billing->addEventListener(type, listener);
    billing->create();
  }
  // Runs the frame on which the start is answered and then forgets that notice, so index 0 in a
  // test is the answer to its own first request.
  void started(BillingScript script = {}) {
    restart(std::move(script));
    billing->startService("key");
    runtime->runFrames(1);
    heard.clear();
  }
  std::vector<std::string> types() const {
    std::vector<std::string> names;
    for (const Heard& each : heard) names.push_back(each.type);
    return names;
  }

  std::vector<Heard> heard;
  Listener listener = makeListener([this](Event& event) {
    heard.push_back({event.type(), std::any_cast<BillingNotice>(event.data())});
  });
};

TEST_F(BillingExtensionTest, APurchaseAnswersOnALaterFrameStaysOwnedAcrossARestartAndIsConsumedOnce) {
  started();
  billing->purchase(PACK_02);
  EXPECT_TRUE(heard.empty()) << "never inside the call";
  runtime->runFrames(1);
  ASSERT_EQ(types(), std::vector<std::string>{BillingExtension::PURCHASE_SUCCEEDED});
  ASSERT_EQ(heard[0].notice.purchases.size(), 1u);
  const BillingPurchase bought = heard[0].notice.purchases[0];
  EXPECT_EQ(bought.itemId, PACK_02);
  EXPECT_EQ(bought.orderId, "SANDBOX.000000000001");
  EXPECT_FALSE(bought.signature.empty());
  EXPECT_NE(bought.json.find(bought.token), std::string::npos);

  started();  // the next run of the process
  billing->loadOwned();
  runtime->runFrames(1);
  ASSERT_EQ(types(), std::vector<std::string>{BillingExtension::OWNED_LOADED});
  ASSERT_EQ(heard[0].notice.purchases.size(), 1u);
  EXPECT_EQ(heard[0].notice.purchases[0].json, bought.json);
  EXPECT_EQ(heard[0].notice.purchases[0].signature, bought.signature);

  // Both requests are made before a frame runs. The first uses up the one purchase, so the second
  // finds nothing owned and fails.
  billing->consume(PACK_02);
  billing->consume(PACK_02);
  runtime->runFrames(1);
  ASSERT_EQ(types(), (std::vector<std::string>{BillingExtension::OWNED_LOADED, BillingExtension::CONSUME_SUCCEEDED,
                                               BillingExtension::CONSUME_FAILED}));
  EXPECT_EQ(heard[1].notice.itemId, PACK_02);
  EXPECT_EQ(heard[2].notice.error, std::string(BillingExtension::NOT_OWNED) + PACK_02);
  started();
  EXPECT_TRUE(billing->owned().empty()) << "the consumption was kept too";
  billing->purchase(PACK_02);
  runtime->runFrames(1);
  // The order number outlives both the purchase and the restart: number 1 is consumed and gone,
  // yet the next purchase gets 2.
  EXPECT_EQ(heard.at(0).notice.purchases.at(0).orderId, "SANDBOX.000000000002") << "order ids are never reused";
}

TEST_F(BillingExtensionTest, EachScriptedStepAnswersAsItSays) {
  struct Case {
    const char* name;
    // The kind of request that the steps are scripted for; other kinds answer normally.
    Request request;
    const char* steps;
    std::function<void(BillingExtension&)> ask;
    std::vector<std::string> notices;
    // Purchases still held at the end, which tells a request that was carried out from one that
    // was only answered.
    std::size_t ownedAfter;
  };
  const auto purchase = [](BillingExtension& store) { store.purchase(PACK_02); };
  // Asks to consume before the purchase notice has come. Requests take effect in the order made,
  // so the item is owned by then.
  const auto buyThenConsume = [](BillingExtension& store) {
    store.purchase(PACK_02);
    store.consume(PACK_02);
  };
  const std::string bought = BillingExtension::PURCHASE_SUCCEEDED;
  // The twice step repeats the notice and not the purchase, so one item is owned after two
  // notices. A hanging consumption leaves the item owned, while an unanswered one removes it and
  // just sends nothing; the notices are the same, and ownedAfter tells the two apart.
  const std::vector<Case> cases = {
      {"purchase fails", Request::Purchase, "fail", purchase, {BillingExtension::PURCHASE_FAILED}, 0},
      {"purchase cancelled", Request::Purchase, "cancel", purchase, {BillingExtension::PURCHASE_FAILED}, 0},
      {"purchase hangs", Request::Purchase, "hang", purchase, {}, 0},
      {"purchase answered twice", Request::Purchase, "twice", purchase, {bought, bought}, 1},
      {"owned items fail", Request::Owned, "fail", [](BillingExtension& store) { store.loadOwned(); },
       {BillingExtension::OWNED_FAILED}, 0},
      {"details answered twice", Request::Details, "twice",
       [](BillingExtension& store) { store.loadDetails({PACK_02, "no.such.item"}); },
       {BillingExtension::DETAILS_LOADED, BillingExtension::DETAILS_LOADED}, 0},
      {"consumption fails", Request::Consume, "fail", buyThenConsume, {bought, BillingExtension::CONSUME_FAILED}, 1},
      {"consumption hangs", Request::Consume, "hang", buyThenConsume, {bought}, 1},
      {"consumption done unanswered", Request::Consume, "unanswered", buyThenConsume, {bought}, 0},
      {"the list used up answers", Request::Purchase, "fail",
       [](BillingExtension& store) {
         // Takes the single scripted step and fails; the next purchase finds the list empty and
         // gets the normal answer.
         store.purchase(PACK_02);
         store.purchase(PACK_02);
       },
       {BillingExtension::PURCHASE_FAILED, bought}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder for each case, so purchases kept by one do not count in the next.
    dataFolder = folder / c.name;
    started(script(c.request, c.steps));
    c.ask(*billing);
    runtime->runFrames(2);
    EXPECT_EQ(types(), c.notices);
    EXPECT_EQ(billing->owned().size(), c.ownedAfter);
    // Cancelling and failing share one notice type; the flag tells them apart.
    if (std::string(c.steps) == "cancel") { EXPECT_TRUE(heard.at(0).notice.cancelled); }
    if (c.request == Request::Details) {
      EXPECT_EQ(heard.at(0).notice.details.size(), 1u) << "unknown ids are left out";
    }
  }
}

TEST_F(BillingExtensionTest, TheStartAnswersReadyUnsupportedNothingOrThrowsAndRequestsBeforeItFail) {
  // restart() is used because started() would take the first scripted step. The four starts below
  // take one step each in order: unsupported, no answer, an exception, two ready notices.
  restart(script(Request::Start, "unsupported, hang, throw, twice"));
  billing->purchase(PACK_02);
  billing->startService("key");
  billing->startService("key");
  EXPECT_THROW(billing->startService("key"), std::runtime_error);
  billing->startService("key");
  runtime->runFrames(1);
  EXPECT_EQ(types(), (std::vector<std::string>{BillingExtension::PURCHASE_FAILED, BillingExtension::SERVICE_UNSUPPORTED,
                                               BillingExtension::SERVICE_READY, BillingExtension::SERVICE_READY}));
  EXPECT_EQ(heard[0].notice.error, BillingExtension::NOT_STARTED);
  EXPECT_EQ(heard[0].notice.itemId, PACK_02);
}

TEST_F(BillingExtensionTest, AStoppedServiceDropsItsPendingNoticesAndADeviceWithoutBillingIsAskedNothing) {
  started();
  billing->purchase(PACK_02);
  billing->stopService();
  runtime->runFrames(1);
  EXPECT_TRUE(heard.empty());

  BillingScript none;
  none.available = false;
  restart(none);
  EXPECT_FALSE(billing->isSupported());
  EXPECT_FALSE(billing->hasInstance());
  // Without billing, requests neither throw nor notify, and calls() stays empty because they are
  // dropped before being recorded.
  billing->startService("key");
  billing->purchase(PACK_02);
  runtime->runFrames(1);
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(billing->calls().empty());
}

// In a window the person answers the dialog: Buy buys, the back key cancels.
TEST_F(BillingExtensionTest, ThePurchaseDialogBuysOnBuyAndCancelsOnTheBackKey) {
  const auto stage = Stage::create(*runtime);
  BillingScript asking;
  asking.dialog = true;
  started(asking);
  billing->attach(std::static_pointer_cast<NativeContainer>(stage->nativeOverlay().shared_from_this()));
  billing->purchase(PACK_02);
  runtime->runFrames(2);
  ASSERT_TRUE(billing->dialog());
  EXPECT_EQ(stage->nativeOverlay().numChildren(), 1);
  EXPECT_TRUE(heard.empty()) << "the store waits for the person";
  // A purchase asked for while the dialog is open fails on the next frame and leaves the dialog
  // standing for the first one.
  billing->purchase(PACK_02);
  runtime->runFrames(1);
  EXPECT_EQ(types(), std::vector<std::string>{BillingExtension::PURCHASE_FAILED}) << "one question at a time";
  heard.clear();

  // The bounds are global, as the posted touches are; 5 units in from the corner lies inside the
  // button.
  const Rectangle buy = billing->dialog()->buyButton()->globalBounds();
  runtime->postTouch({RawTouch::Phase::Began, buy.x + 5, buy.y + 5, 0});
  runtime->postTouch({RawTouch::Phase::Ended, buy.x + 5, buy.y + 5, 0});
  runtime->runFrames(2);
  EXPECT_EQ(types(), std::vector<std::string>{BillingExtension::PURCHASE_SUCCEEDED});
  EXPECT_FALSE(billing->dialog());
  EXPECT_EQ(stage->nativeOverlay().numChildren(), 0);

  heard.clear();
  billing->purchase(PACK_02);
  runtime->runFrames(1);
  runtime->postKeyDown(KeyData::BACK);
  runtime->postKeyUp(KeyData::BACK);
  runtime->runFrames(2);
  ASSERT_EQ(types(), std::vector<std::string>{BillingExtension::PURCHASE_FAILED});
  EXPECT_TRUE(heard[0].notice.cancelled);
  // The one purchase is from the Buy tap; the cancelled one adds nothing.
  EXPECT_EQ(billing->owned().size(), 1u);
}

TEST_F(BillingExtensionTest, ADamagedKeptRecordIsSkippedAndLoggedByItsKey) {
  started();
  billing->purchase(PACK_02);
  runtime->runFrames(1);
  restartStore();
  {
    auto store = SqliteLocalStoreProvider(dataFolder).open(BillingExtension::STORE_NAME, std::nullopt).store;
    // The first value is not JSON at all. The second is, but inside its json text orderId is a
    // number and not a string.
    store->set("owned/SANDBOX.000000000007", std::string("not json"));
    store->set("owned/SANDBOX.000000000008", std::string(R"({"json": "{\"orderId\": 8}", "signature": ""})"));
    store->flush();
  }
  // Closes the database, so the next start reads the records from the file instead of from an open
  // store.
  SqliteLocalStoreProvider::closeAll();
  started();
  EXPECT_EQ(billing->owned().size(), 1u);
  const auto logged = [this](const std::string& key) {
    return std::any_of(platformLog.begin(), platformLog.end(),
                       [&key](const std::string& line) { return line.find(key) != std::string::npos; });
  };
  EXPECT_TRUE(logged("owned/SANDBOX.000000000007"));
  EXPECT_TRUE(logged("owned/SANDBOX.000000000008"));
}

}  // namespace
}  // namespace pelloria::platform

namespace pelloria::platform {
namespace {

TEST(BillingScriptTest, SandboxKeysScriptEachRequestKindWithTheStepsItKnows) {
  BillingScript read = SandboxSettings::of({{"billing.available", "false"},
                                            {"billing.dialog", "true"},
                                            {"billing.consume", " unanswered , hang"},
                                            {"billing.start", "throw"}})
                           .billingScript();
  EXPECT_FALSE(read.available);
  EXPECT_EQ(read.dialog, true);
  EXPECT_EQ(read.next(Request::Consume), BillingScript::Step::Unanswered);
  EXPECT_EQ(read.next(Request::Consume), BillingScript::Step::Hang);
  EXPECT_EQ(read.next(Request::Consume), BillingScript::Step::Answer) << "then the normal answer";
  EXPECT_EQ(read.next(Request::Start), BillingScript::Step::Throw);
  EXPECT_EQ(read.next(Request::Purchase), BillingScript::Step::Answer);
  const BillingScript defaults = SandboxSettings::of({}).billingScript();
  EXPECT_TRUE(defaults.available);
  // No value is different from false: it says that the key was not given.
  EXPECT_FALSE(defaults.dialog.has_value());
  // A step known to one kind of request is refused for another: unanswered works for a consumption
  // but not for a purchase, cancel for a purchase but not for owned items.
  for (const auto& [key, steps] : std::vector<std::pair<std::string, std::string>>{
           {"billing.purchase", "unanswered"}, {"billing.owned", "cancel"}, {"billing.start", "fail"}, {"billing.consume", ""}}) {
    try {
      SandboxSettings::of({{key, steps}}).billingScript();
      ADD_FAILURE() << key << " = " << steps;
    } catch (const SandboxSettings::ScriptError& error) {
      EXPECT_NE(std::string(error.what()).find(key), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace pelloria::platform
