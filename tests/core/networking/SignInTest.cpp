/*
 * Runs the AuthService sign-in against a scripted backend and checks the request sent, the event
 * raised and the token kept in the settings. The fixture prepares keys, listeners and the service;
 * signIn() then starts one attempt and pumps the runtime until a new event is in events. The
 * service works on the settings object that the backend hands out, and the tests read the token
 * from there.
 */
#include <gtest/gtest.h>

#include "BackendStandIn.h"
#include "core/networking/AuthService.h"
#include "core/networking/networkManager/NetworkManagerEvent.h"
#include "core/networking/networkManager/ServiceParams.h"
#include "platform/runtime/HeadlessRuntime.h"
#include "support/NetPump.h"

namespace pelloria::networking {
namespace {

using platform::json::Value;
using test::BackendStandIn;
using test::ScriptedReply;

class SignInTest : public ::testing::Test {
 protected:
  SignInTest() {
    backend.answerEnvelope("Misc/GetServerTime", {{"Result", "1700000000000"}});
    settings->setData(ServiceParams::FB_APP_ACCESSTOKEN, "dummy-fb-token");
    settings->setData(ServiceParams::AUTHORIZATION_KEY, "dummy-authorization");
    // The token that a failed sign-in must leave in place.
    settings->setData(ServiceParams::USER_AUTH_TOKEN, "earlier");
    for (const char* type : {NetworkManagerEvent::SOCIAL_NETWORK_AUTH_COMPLETE, NetworkManagerEvent::SOCIAL_NETWORK_AUTH_FAILED})
      service->addEventListener(type, listener);
    service->initialize(true, 60, settings, false);
  }
  // Signs in once against the scripted answer and waits for the outcome.
  void signIn() {
    // Counted before the attempt, so an event raised at once is not missed and a second attempt is
    // not satisfied by the first one's event.
    const auto before = events.size();
    service->authentiticate();
    ASSERT_TRUE(test::pumpUntil(runtime, [&] { return events.size() > before; }));
  }

  platform::HeadlessRuntime runtime;
  BackendStandIn backend;
  std::shared_ptr<ServiceParams> settings = backend.settings();
  std::shared_ptr<AuthService> service = std::make_shared<AuthService>(runtime);
  std::vector<std::string> events;
  platform::Listener listener = platform::makeListener([this](platform::Event& event) {
    const auto& e = dynamic_cast<NetworkManagerEvent&>(event);
    events.push_back(e.type() + (e.data().is_null() ? "" : " " + platform::json::stringify(e.data())));
  });
};

TEST_F(SignInTest, SendsTheKeysAndForceCreateAndStoresTheToken) {
  // The code and IsNewUser come as text and are still read as 0 and true; the expiry is taken from
  // ExpiresIn.DateTime.
  backend.answerEnvelope("User/Authenticate",
                         {{"ErrorCode", "0"}, {"Result", {{"IsNewUser", "true"}, {"AuthToken", "session-1"}, {"ExpiresIn", {{"DateTime", "soon"}}}}}});
  signIn();
  EXPECT_EQ(events.back(), "socialNetworkAuthComplete");
  EXPECT_EQ(settings->getData(ServiceParams::USER_AUTH_TOKEN), "session-1");
  EXPECT_TRUE(service->isNewUser());
  EXPECT_EQ(service->expiresIn(), "soon");
  const auto requests = backend.requestsTo("User/Authenticate");
  ASSERT_EQ(requests.size(), 1u);
  // The whole body is compared, so an extra or missing field fails the test.
  EXPECT_EQ(BackendStandIn::bodyOf(requests[0]), Value({{"plexaKey", BackendStandIn::TENANT},
                                                       {"externalUserAuthToken", "dummy-fb-token"},
                                                       {"authorizationKey", "dummy-authorization"},
                                                       {"forceCreate", true}}));
  signIn();  // a second sign-in reaches the platform again
  EXPECT_EQ(backend.requestsTo("User/Authenticate").size(), 2u);
}

TEST_F(SignInTest, AFailedSignInKeepsTheEarlierToken) {
  // Code 0 without a Result is a failure too, reported with that 0. In the second case code 112
  // outweighs the token x that comes with it.
  const struct {
    Value envelope;
    std::string event;
  } cases[] = {
      {{{"ErrorCode", 0}}, R"(socialNetworkAuthFailed {"errorCode":0})"},  // no Result
      {{{"ErrorCode", 112}, {"Result", {{"AuthToken", "x"}}}}, R"(socialNetworkAuthFailed {"errorCode":112})"},
  };
  for (const auto& c : cases) {
    backend.answerEnvelope("User/Authenticate", c.envelope);
    signIn();
    EXPECT_EQ(events.back(), c.event);
    EXPECT_EQ(settings->getData(ServiceParams::USER_AUTH_TOKEN), "earlier");
  }
}

TEST_F(SignInTest, ADisabledServiceFailsWithoutACode) {
  service->destroy();
  // After destroy() the failure is raised inside the call, with null in place of a code, so events
  // can be read without pumping.
  service->authentiticate();
  EXPECT_EQ(events.back(), R"(socialNetworkAuthFailed {"errorCode":null})");
}

}  // namespace
}  // namespace pelloria::networking
