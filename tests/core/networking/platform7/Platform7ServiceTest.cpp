/*
 * Takes Platform7Service and Auth7Service from creation to destroy() against a loopback server.
 * Both start without settings and get them through setServiceParams(), after which offer calls and
 * sign-in can reach the server. Announced records the events of one service, and the tests compare
 * these with the requests received and the tokens left in the settings. Where a test does not pump
 * the runtime, the outcome is expected inside the call itself.
 */
#include <gtest/gtest.h>

#include "core/networking/networkManager/NetworkManagerEvent.h"
#include "core/networking/networkManager/ServiceParams.h"
#include "core/networking/platform7/Auth7Service.h"
#include "core/networking/platform7/IOfferCluster.h"
#include "core/networking/platform7/Platform7Service.h"
#include "platform/runtime/HeadlessRuntime.h"
#include "support/LoopbackServer.h"
#include "support/NetPump.h"

namespace pelloria::networking {
namespace {

using platform::json::Value;
using test::ScriptedReply;

// What a service announced, in order.
struct Announced {
  explicit Announced(platform::EventDispatcher& service) {
    for (const char* type : {NetworkManagerEvent::SOCIAL_NETWORK_AUTH_COMPLETE,
                             NetworkManagerEvent::SOCIAL_NETWORK_AUTH_FAILED, NetworkManagerEvent::CONNECTION_LOST})
      service.addEventListener(type, listener);
  }
  std::vector<std::pair<std::string, Value>> events;
  // The listener holds this, so an Announced must stay where it was built.
  platform::Listener listener = platform::makeListener([this](platform::Event& event) {
    const auto& e = dynamic_cast<NetworkManagerEvent&>(event);
    events.emplace_back(e.type(), e.data());
  });
};

class Platform7ServiceTest : public ::testing::Test {
 protected:
  Platform7ServiceTest() {
    settings->setData(ServiceParams::PLEXA7_KEY, "dummy-plexa7-key");
    settings->setData(ServiceParams::USER_AUTH_TOKEN, "session");
    // Separate base paths let a test see from the request which module was called.
    settings->setData(ServiceParams::AUTH_MODULE_URL, base() + "auth");
    settings->setData(ServiceParams::OFFER_MODULE_URL, base() + "offers");
  }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(server.port()) + "/"; }
  bool pump(const std::function<bool()>& done) { return test::pumpUntil(runtime, done); }

  platform::HeadlessRuntime runtime;
  test::LoopbackServer server;
  std::shared_ptr<ServiceParams> settings = std::make_shared<ServiceParams>();
};

TEST_F(Platform7ServiceTest, SettingsEnableTheServiceAndMakeANewOfferClusterEachTime) {
  const auto service = std::make_shared<Platform7Service>(runtime);
  // There is no offer cluster until settings arrive, and each setServiceParams() makes a new one,
  // so a cluster fetched earlier is no longer the one the service hands out.
  EXPECT_FALSE(service->offer());
  service->setServiceParams(settings);
  const auto first = service->offer();
  service->setServiceParams(settings);
  ASSERT_TRUE(first);
  EXPECT_NE(service->offer(), first);

  server.reply(ScriptedReply::answer(200, "{}"));
  int heard = 0;
  service->offer()->getActiveApplicationOffers([&](const CallResult&) { ++heard; });
  ASSERT_TRUE(pump([&] { return heard == 1; }));
  EXPECT_EQ(server.requests().back().path, "/offers/dummy-plexa7-key/offer/active");
}

TEST_F(Platform7ServiceTest, ADestroyedServiceStopsCallsUnsentAndOnlyItsOwnListenersHearInvalidation) {
  const auto service = std::make_shared<Platform7Service>(runtime);
  service->setServiceParams(settings);
  Announced announced(*service);
  // Raises one connectionLost without data. The destroy() after it adds no event of the three
  // recorded kinds.
  service->invalidateSession();
  service->destroy();
  int heard = 0;
  // Starts with a filled result, so the empty one checked below must come from the callback.
  CallResult result = PlatformCallResult::withCode(0);
  service->offer()->userRewarded("o1", [&](const CallResult& r) {
    ++heard;
    result = r;
  });
  // No pump comes before this: the callback has already run within the call, once and with an
  // empty result.
  EXPECT_EQ(heard, 1);
  EXPECT_FALSE(result);
  EXPECT_EQ(server.requestCount(), 0u);
  EXPECT_EQ(announced.events, (std::vector<std::pair<std::string, Value>>{{"connectionLost", nullptr}}));
}

TEST_F(Platform7ServiceTest, SignInStoresOnlyAnAcceptedToken) {
  // Acceptance needs both code 0 and an AccessToken. Code 12 outweighs the token bad, and a reply
  // with neither Code nor token fails with 0. The null in the first case is not compared.
  const struct {
    ScriptedReply reply;
    std::string event;
    Value errorCode;
  } cases[] = {
      {ScriptedReply::answer(200, "{\"AccessToken\":\"t7\",\"ExpiresIn\":60,\"UserId\":\"u1\"}"),
       "socialNetworkAuthComplete", nullptr},
      {ScriptedReply::answer(200, "{\"Code\":12,\"AccessToken\":\"bad\"}"), "socialNetworkAuthFailed", 12},
      {ScriptedReply::answer(200, "{\"Message\":\"no token\"}"), "socialNetworkAuthFailed", 0},
      {ScriptedReply::answer(500, ""), "socialNetworkAuthFailed", 1004},
      {ScriptedReply::answer(200, "oops"), "socialNetworkAuthFailed", 1006},
  };
  for (const auto& c : cases) {
    const auto auth = std::make_shared<Auth7Service>(runtime);
    auth->setServiceParams(settings);
    // Reset in each round, since the accepted sign-in of the first case stores t7.
    settings->setData(ServiceParams::USER7_AUTH_TOKEN, "earlier");
    Announced announced(*auth);
    server.reply(c.reply);
    auth->authentiticate();
    ASSERT_TRUE(pump([&] { return !announced.events.empty(); })) << c.reply.body;
    EXPECT_EQ(announced.events[0].first, c.event) << c.reply.body;
    EXPECT_EQ(server.requests().back().path, "/auth/dummy-plexa7-key/user/authenticate6x");
    if (c.event == "socialNetworkAuthFailed") {
      EXPECT_EQ(announced.events[0].second, Value({{"errorCode", c.errorCode}})) << c.reply.body;
      EXPECT_EQ(settings->getData(ServiceParams::USER7_AUTH_TOKEN), "earlier");
    } else {
      EXPECT_EQ(settings->getData(ServiceParams::USER7_AUTH_TOKEN), "t7");
      // The UserId of the reply is stored as the id that the user offers call puts in place of me.
      EXPECT_EQ(settings->getData(ServiceParams::PLATFORM_USER_ID), "u1");
    }
  }
}

TEST_F(Platform7ServiceTest, SignInWithoutSettingsDoesNothingAndDestroyedFailsAtOnce) {
  const auto auth = std::make_shared<Auth7Service>(runtime);
  Announced announced(*auth);
  // Without settings there is neither an event nor a request. After destroy() the failure is
  // raised at once with a null code, even though settings are present by then.
  auth->authentiticate();
  EXPECT_TRUE(announced.events.empty());
  auth->setServiceParams(settings);
  auth->destroy();
  auth->authentiticate();
  EXPECT_EQ(announced.events,
            (std::vector<std::pair<std::string, Value>>{{"socialNetworkAuthFailed", {{"errorCode", nullptr}}}}));
  EXPECT_EQ(server.requestCount(), 0u);
}

}  // namespace
}  // namespace pelloria::networking
