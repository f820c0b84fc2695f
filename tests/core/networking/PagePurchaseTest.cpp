#include <gtest/gtest.h>

#include <string>

#include "BackendStandIn.h"
#include "ProbeCall.h"
#include "core/networking/CommonService.h"
#include "core/networking/networkManager/ServiceErrorCodes.h"
#include "core/networking/networkManager/ServiceParams.h"
#include "core/networking/networkManager/clusters/IStoreCluster.h"
#include "core/plexa/FakeHostingPage.h"
#include "platform/runtime/HeadlessRuntime.h"
#include "support/NetPump.h"

namespace pelloria::networking {
namespace {

using platform::json::Value;
using test::BackendStandIn;
using test::Heard;

constexpr const char* ID_PATH = "Security/TransactionUniqIdCreate";
constexpr const char* FUNCTION = "qorFB.payments.purchaseItem";
constexpr const char* CALLBACK = "purchaseItemCallback";

class PagePurchaseTest : public ::testing::Test {
 protected:
  PagePurchaseTest() {
    backend.answerEnvelope("Misc/GetServerTime", {{"Result", "1700000000000"}});
    backend.answerEnvelope(ID_PATH, {{"Result", 77}});
    settings->setData(ServiceParams::PRODUCT_PAGE_URL, "https://shop.example/product");
    settings->setData(ServiceParams::RUNTIME_ID, "runtime-1");
    settings->setData(ServiceParams::USER_AUTH_TOKEN, "session-1");
    settings->setData(ServiceParams::PING_URL, backend.address() + "/ping");
    service->initialize(true, 3600, settings);  // with its watchdog, which must not follow a purchase
  }

  // Starts a purchase and waits until the page is called (or the purchase is over).
  void buy(Heard& heard, const std::string& key = "gem pack", const std::string& saleKey = "s&1",
           const std::string& locale = "de DE") {
    // Earlier purchases leave their calls in the list, so only growth beyond this count means that
    // this one reached the page.
    const auto calls = hosting.page->calls.size();
    service->store().callPurchaseItem(key, saleKey, heard.callback(), 2, "t", "c", 1, 3, "pp", locale);
    // The count of heard results ends the wait for purchases that fail before any page call.
    ASSERT_TRUE(test::pumpUntil(runtime, [&] { return hosting.page->calls.size() > calls || heard.count > 0; }));
  }

  test::InstalledPage hosting;
  platform::HeadlessRuntime runtime;
  BackendStandIn backend;
  std::shared_ptr<ServiceParams> settings = backend.settings();
  std::shared_ptr<CommonService> service = std::make_shared<CommonService>(runtime);
};

TEST_F(PagePurchaseTest, TakesAnIdThenCallsThePageAndHearsItsFirstAnswerOnly) {
  Heard heard;
  buy(heard);
  const auto idCalls = backend.requestsTo(ID_PATH);
  ASSERT_EQ(idCalls.size(), 1u);
  EXPECT_EQ(BackendStandIn::bodyOf(idCalls[0]),
            Value({{"settings", "TransactionType,t;TransactionComment,c;"}, {"userSessionKey", "session-1"}}));
  ASSERT_EQ(hosting.page->calls.size(), 1u);
  EXPECT_EQ(hosting.page->calls[0].function, FUNCTION);
  // The keys are escaped: the space becomes %20 and the & in s&1 becomes %26, giving s%261 instead
  // of starting a new parameter. The fifth argument, 77, is the id from the backend.
  const std::vector<Value> arguments = {"https://shop.example/product?Key=gem%20pack&SaleKey=s%261&UserLocale=de%20DE",
                                        2, 1, 3, 77, "pp", "runtime-1"};
  EXPECT_EQ(hosting.page->calls[0].arguments, arguments);
  EXPECT_EQ(heard.count, 0);

  ASSERT_TRUE(hosting.page->answer(CALLBACK, {{"order", 5}}));
  ASSERT_EQ(heard.count, 1);
  EXPECT_EQ(heard.result->ErrorCode, 0);
  EXPECT_EQ(heard.result->ErrorMessage, "OK");
  // An answer without error_code counts as success, and the result gains the key as the caller
  // gave it, unescaped.
  EXPECT_EQ(heard.result->Result, Value({{"order", 5}, {"key", "gem pack"}}));
  hosting.page->answer(CALLBACK, {{"error_code", 3}});
  EXPECT_EQ(heard.count, 1);
}

TEST_F(PagePurchaseTest, ThePagesAnswerBecomesTheResult) {
  const struct {
    const char* name;
    Value answer;
    int code;
    std::string message;
    Value result;
  } cases[] = {
      {"code 0", {{"error_code", 0}}, 0, "OK", {{"error_code", 0}, {"key", "k"}}},
      {"declined", {{"error_code", 7}, {"error_message", "declined"}}, 7, "declined",
       {{"error_code", 7}, {"error_message", "declined"}, {"key", "k"}}},
      {"a text", "done", 0, "OK", {{"Value", "done"}, {"key", "k"}}},
      {"nothing", nullptr, 0, "OK", {{"Value", nullptr}, {"key", "k"}}},
  };
  // Object answers keep their fields and gain key; a text or null is first wrapped under Value. A
  // nonzero error_code becomes the ErrorCode, as 7 does here.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Heard heard;
    buy(heard, "k", "", "");
    // An empty sale key and locale leave their parameters out of the address.
    EXPECT_EQ(hosting.page->calls.back().arguments.front(), "https://shop.example/product?Key=k");
    hosting.page->answer(CALLBACK, c.answer);
    ASSERT_EQ(heard.count, 1);
    EXPECT_EQ(heard.result->ErrorCode, c.code);
    EXPECT_EQ(heard.result->ErrorMessage, c.message);
    EXPECT_EQ(heard.result->Result, c.result);
  }
  EXPECT_EQ(backend.requestsTo(ID_PATH).size(), std::size(cases));  // never answered from the cache
}

TEST_F(PagePurchaseTest, WithoutAnIdThePageIsNotCalled) {
  const struct {
    Value envelope;
    int code;
  } cases[] = {{{{"ErrorCode", 112}}, 112}, {{{"Result", "none"}}, ServiceErrorCodes::BAD_RESULT}};
  for (const auto& c : cases) {
    // Replaces the fixture's answer of 77. The backend's own code 112 reaches the caller
    // unchanged, while the text "none" in place of an id gives BAD_RESULT.
    backend.answerEnvelope(ID_PATH, c.envelope);
    Heard heard;
    buy(heard);
    ASSERT_EQ(heard.count, 1);
    EXPECT_EQ(heard.result->ErrorCode, c.code);
  }
  EXPECT_TRUE(hosting.page->calls.empty());
  EXPECT_TRUE(hosting.page->callbacks.empty());
}

TEST_F(PagePurchaseTest, ASecondPurchaseWhileOneWaitsIsRefusedAtOnce) {
  Heard first, second;
  buy(first);
  service->store().callPurchaseItem("other", "", second.callback());
  // Nothing has pumped the runtime since the call, so the refusal came from within
  // callPurchaseItem itself.
  ASSERT_EQ(second.count, 1);
  EXPECT_EQ(second.result->ErrorCode, ServiceErrorCodes::NETWORK_ERROR);
  EXPECT_EQ(backend.requestsTo(ID_PATH).size(), 1u);

  hosting.page->answer(CALLBACK, {{"error_code", 0}});
  ASSERT_EQ(first.count, 1);
  EXPECT_EQ(first.result->Result["key"], "gem pack");
  Heard third;  // the page's callback is free again
  buy(third);
  EXPECT_EQ(hosting.page->calls.size(), 2u);
  // The callback points into third, so the purchase is finished before that local goes away.
  hosting.page->answer(CALLBACK, nullptr);
}

TEST_F(PagePurchaseTest, WithoutAPageOrAProductAddressThePurchaseFails) {
  Heard noPage;
  platform::PageBridge::install(nullptr);
  buy(noPage);
  ASSERT_EQ(noPage.count, 1);
  EXPECT_EQ(noPage.result->ErrorCode, ServiceErrorCodes::NETWORK_ERROR);
  EXPECT_EQ(backend.requestsTo(ID_PATH).size(), 1u);  // the id was taken first

  platform::PageBridge::install(hosting.page);
  auto bare = backend.settings();
  service->setServiceParams(bare);
  Heard noAddress;
  buy(noAddress);
  ASSERT_EQ(noAddress.count, 1);
  EXPECT_EQ(noAddress.result->ErrorCode, ServiceErrorCodes::NETWORK_ERROR);
  // Still the one request from the first half: a missing product address stops the purchase before
  // an id is asked for.
  EXPECT_EQ(backend.requestsTo(ID_PATH).size(), 1u);
  EXPECT_TRUE(hosting.page->calls.empty());
}

TEST_F(PagePurchaseTest, ADestroyedServiceStopsAWaitingPurchaseAndDropsTheLateAnswer) {
  Heard heard;
  buy(heard);
  service->destroy();
  ASSERT_EQ(heard.count, 1);
  // destroy() reports to the waiting callback at once with an empty result, so a callback must
  // test the result before reading it.
  EXPECT_FALSE(heard.result);
  hosting.page->answer(CALLBACK, {{"error_code", 0}});
  EXPECT_EQ(heard.count, 1);
}

}  // namespace
}  // namespace pelloria::networking
