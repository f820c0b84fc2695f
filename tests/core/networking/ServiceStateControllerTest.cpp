/*
 * Drives the connection watchdog through whole ping periods of 10000 ms and checks the events it
 * raises. The fixture tests set a ping address, activate the watchdog and add calls, then move the
 * clock or finish the calls. Outcomes come back as events on target, which the listener writes as
 * text into events. A call has to be added after activate() to count. The last test covers reading
 * the ping address from a settings file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fstream>

#include "BackendStandIn.h"
#include "TempFolder.h"
#include "core/TraceCapture.h"
#include "core/data/GameSettings.h"
#include "ProbeCall.h"
#include "core/networking/ServiceStateController.h"
#include "core/networking/networkManager/NetworkManagerEvent.h"
#include "core/networking/networkManager/ServiceParams.h"
#include "platform/events/EventDispatcher.h"
#include "platform/net/UrlSession.h"
#include "platform/runtime/HeadlessRuntime.h"
#include "support/NetPump.h"

namespace pelloria::networking {
namespace {

using platform::json::Value;
using test::Heard;
using test::ProbeCall;
using test::ScriptedReply;

// The watchdog on virtual time: periods pass by advancing the runtime, pings go to the loopback
// server (or a refused port) and are waited for in real time without moving the clock.
class ServiceStateControllerTest : public ::testing::Test {
 protected:
  void activate(const std::string& pingUrl, int mode = ServiceStateController::CHECK_CONNECTION_ON_DEMAND) {
    settings->setData(ServiceParams::PING_URL, pingUrl);
    watchdog = std::make_unique<ServiceStateController>(*target, settings, runtime, mode);
    watchdog->activate();
  }
  std::string pingUrl() const { return server.baseUrl() + "ping"; }

  // Moves virtual time on, then lets a ping started in it end.
  void passMs(double ms) {
    // Pings due in this span start during advance and are finished by the pump, so the next step
    // meets a settled result. A failed ASSERT_TRUE here leaves only this helper, not the test.
    runtime.advance(ms);
    ASSERT_TRUE(test::pumpUntil(runtime.urlSession(), [&] { return runtime.urlSession().inFlight() == 0; }));
  }
  std::size_t pings() const { return server.requestCount(); }

  // Watches a call and finishes it with a code, reporting it from the completion hook as the service does.
  void watchAndFinish(int code) {
    // addCall comes first, since completing a call the watchdog does not know changes nothing. The
    // call is never executed; stop() ends it with the code and runs the hook.
    const auto call = std::make_shared<ProbeCall>("Probe/Get", std::vector<KeyValuePair>{});
    watchdog->addCall(*call);
    call->setCompleteCallback([this](INetworkCall& done) { watchdog->completeCall(done); });
    call->stop(PlatformCallResult::withCode(code));
  }

  // Declared before the watchdog and so destroyed after it, as it is built on the runtime, the
  // settings and the target.
  platform::HeadlessRuntime runtime;
  test::LoopbackServer server;
  std::shared_ptr<ServiceParams> settings = std::make_shared<ServiceParams>();
  std::shared_ptr<platform::EventDispatcher> target = std::make_shared<platform::EventDispatcher>();
  std::unique_ptr<ServiceStateController> watchdog;
  std::vector<std::string> events;
  platform::Listener listener = platform::makeListener([this](platform::Event& event) {
    const auto& e = dynamic_cast<NetworkManagerEvent&>(event);
    // An event without data is written as its type alone, as for connectionLost after code 1004.
    events.push_back(e.type() + (e.data().is_null() ? "" : " " + platform::json::stringify(e.data())));
  });
  ServiceStateControllerTest() {
    for (const char* type : {NetworkManagerEvent::CONNECTION_LOST, NetworkManagerEvent::CHECK_CONNECTION,
                             NetworkManagerEvent::NETWORK_ERROR})
      target->addEventListener(type, listener);
    server.reply(ScriptedReply::answer(200, "home"));
  }
};

TEST_F(ServiceStateControllerTest, ACallThatFinishesEarlyLeavesOnePingAtTheEndOfThePeriod) {
  activate(pingUrl());
  const auto call = std::make_shared<ProbeCall>("Probe/Get", std::vector<KeyValuePair>{});
  watchdog->addCall(*call);
  // 2000 + 7900 = 9900 ms is just short of the period, and 200 more crosses it. Finishing the call
  // does not cancel the pending ping, but with no call left the next 30000 ms bring none.
  passMs(2000);
  watchdog->completeCall(*call);
  passMs(7900);
  EXPECT_EQ(pings(), 0u);
  passMs(200);
  EXPECT_EQ(pings(), 1u);
  EXPECT_EQ(events, std::vector<std::string>{R"(checkConnection {"quality":"good"})"});
  passMs(30000);
  EXPECT_EQ(pings(), 1u);
}

TEST_F(ServiceStateControllerTest, AStalledCallEndsInLossAtTheThirdFailedPing) {
  // Connections to this port are refused, so the pings fail. The first two failures raise no
  // event; the third raises connectionLost.
  activate("http://127.0.0.1:" + std::to_string(test::LoopbackServer::refusedPort()) + "/");
  const auto call = std::make_shared<ProbeCall>("Probe/Get", std::vector<KeyValuePair>{});
  watchdog->addCall(*call);
  passMs(10000);
  passMs(10000);
  EXPECT_TRUE(events.empty());
  passMs(10000);
  EXPECT_EQ(events, std::vector<std::string>{R"(connectionLost {"status":"timeout","quality":"bad"})"});
  passMs(30000);  // the timer stays stopped
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(ServiceStateControllerTest, ACompletedPingDoesNotResetTheFailures) {
  for (const int mode : {ServiceStateController::CHECK_CONNECTION_ON_DEMAND, ServiceStateController::CHECK_CONNECTION_ALWAYS}) {
    events.clear();
    activate(pingUrl(), mode);
    const auto call = std::make_shared<ProbeCall>("Probe/Get", std::vector<KeyValuePair>{});
    watchdog->addCall(*call);
    // In the always mode pings must go on without an open call, so the call is finished; on demand
    // it stays open to keep them going.
    if (mode == ServiceStateController::CHECK_CONNECTION_ALWAYS) watchdog->completeCall(*call);
    // Failure, answer, failure: that makes two failures, and the 500 counts as a good connection.
    // The cut ping below is the third and raises connectionLost; had the answer reset the count,
    // it would be only the second.
    for (const auto& reply : {ScriptedReply::cutShort(), ScriptedReply::answer(500, ""), ScriptedReply::cutShort()}) {
      server.reply(reply);
      passMs(10000);
    }
    EXPECT_EQ(events, std::vector<std::string>{R"(checkConnection {"quality":"good"})"}) << mode;  // any status
    server.reply(ScriptedReply::cutShort());
    passMs(10000);
    ASSERT_EQ(events.size(), 2u) << mode;
    EXPECT_EQ(events[1], R"(connectionLost {"status":"timeout","quality":"bad"})") << mode;
  }
}

TEST_F(ServiceStateControllerTest, FinishedCallsRaiseEventsByCode) {
  activate(pingUrl());
  // 1004 raises connectionLost without data and 112 raises networkError with the call's id and
  // code; 201 and 0 raise nothing.
  for (const int code : {1004, 112, 201, 0}) watchAndFinish(code);
  EXPECT_EQ(events, (std::vector<std::string>{"connectionLost", R"(networkError {"id":"Probe/Get","error":112})"}));
}

TEST_F(ServiceStateControllerTest, UnwatchedCallsChangeNothing) {
  const auto early = std::make_shared<ProbeCall>("Probe/Get", std::vector<KeyValuePair>{});
  watchdog = std::make_unique<ServiceStateController>(*target, settings, runtime);
  watchdog->addCall(*early);  // before activate
  settings->setData(ServiceParams::PING_URL, pingUrl());
  watchdog->activate();
  watchdog->completeCall(*early);
  // Two periods pass without a ping, because a call added before activate() is not registered.
  passMs(20000);
  EXPECT_EQ(pings(), 0u);
  EXPECT_TRUE(events.empty());
}

TEST_F(ServiceStateControllerTest, ARefusedPingFailsAndReportsABadConnection) {
  // Unlike a refused connection, an ftp address reports a bad connection in each period. In the
  // third, connectionLost comes before that report.
  activate("ftp://127.0.0.1/");
  const auto call = std::make_shared<ProbeCall>("Probe/Get", std::vector<KeyValuePair>{});
  watchdog->addCall(*call);
  passMs(10000);
  passMs(10000);
  passMs(10000);
  EXPECT_EQ(events, (std::vector<std::string>{R"(checkConnection {"quality":"bad"})", R"(checkConnection {"quality":"bad"})",
                                              R"(connectionLost {"status":"timeout","quality":"bad"})",
                                              R"(checkConnection {"quality":"bad"})"}));
}

TEST_F(ServiceStateControllerTest, WithoutAPingUrlTheConfiguredDefaultIsUsed) {
  // The default is static and shared by the controllers of the whole process, so it is put back as
  // soon as the ping is done.
  ServiceStateController::setDefaultPingUrl(pingUrl());
  watchdog = std::make_unique<ServiceStateController>(*target, settings, runtime);
  watchdog->activate();
  const auto call = std::make_shared<ProbeCall>("Probe/Get", std::vector<KeyValuePair>{});
  watchdog->addCall(*call);
  passMs(10000);
  ServiceStateController::setDefaultPingUrl(ServiceStateController::DEFAULT_PING_URL);
  EXPECT_EQ(pings(), 1u);
  watchdog->destroy();
  // The call is still open, yet destroy() ends the pinging.
  passMs(30000);
  EXPECT_EQ(pings(), 1u);
}

TEST(PingUrlSettingTest, OnlyAnHttpsAddressReplacesTheDefault) {
  const pelloria::testing::TempFolder folder;
  const auto file = folder.path() / "settings.conf";
  // The order matters: the first case changes the default, so the second shows that a refused
  // value puts the built-in address back instead of keeping the last one. A refusal also leaves
  // one trace line.
  for (const auto& [value, expected] : std::vector<std::pair<std::string, std::string>>{
           {"https://status.example.org/ping", "https://status.example.org/ping"},
           {"http://status.example.org/ping", ServiceStateController::DEFAULT_PING_URL},
           {"file:///etc/passwd", ServiceStateController::DEFAULT_PING_URL},
           {"https://a.example/ x", ServiceStateController::DEFAULT_PING_URL}}) {
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // read().
    std::ofstream(file) << ServiceStateController::SETTING_PING_URL << " = " << value << "\n";
    GameSettings settings;
    ASSERT_TRUE(settings.read(file));
    // Started after read(), so that only lines from configure() are counted.
    const pelloria::testing::TraceCapture trace;
    ServiceStateController::configure(settings);
    EXPECT_EQ(ServiceStateController::defaultPingUrl(), expected) << value;
    EXPECT_EQ(trace.lines.size(), expected == value ? 0u : 1u) << value;
  }
  ServiceStateController::setDefaultPingUrl(ServiceStateController::DEFAULT_PING_URL);
}

}  // namespace
}  // namespace pelloria::networking
