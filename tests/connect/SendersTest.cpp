/*
 * Checks the senders that deliver events over HTTP and the factories that choose between them. A
 * loopback server plays the collector, and a recording tracker notes what is forwarded to Google
 * Analytics. Outcomes arrive while the runtime runs its frames, so a test has to pump the runtime
 * before it looks at them. One sender forwards and posts, another is wrapped by a logger that
 * writes each message to a file-system entry first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DeliveryFixture.h"
#include "connect/EventMessageBatch.h"
#include "connect/RuntimeTrackingFactory.h"
#include "connect/analytics/sdk/impl/DebugEventLogger.h"
#include "connect/analytics/sdk/impl/HttpClient.h"
#include "connect/sender/HttpEventSender.h"
#include "core/analytic/GAEvent.h"
#include "core/analytic/IGATracker.h"
#include "core/analytic/SessionInfo.h"
#include "core/analytic/TrackingFactory.h"
#include "platform/store/FakeLocalStoreProvider.h"
#include "support/LoopbackServer.h"

namespace pelloria {
namespace {

using platform::json::Value;
using test::LoopbackServer;
using test::ScriptedReply;

// The one double: the tracking library's tracker, recording what it is asked.
struct RecordingTracker : IGATracker {
  void trackPageview(const std::string& pageURL) override { calls.push_back("page " + pageURL); }
  // Flattens the arguments into one comparable line, with "-" for a missing label. NaN is spelled
  // out because converting it to int is undefined.
  bool trackEvent(const std::string& category, const std::string& action, const std::optional<std::string>& label,
                  double value) override {
    calls.push_back("event " + category + "/" + action + "/" + label.value_or("-") + "/" +
                    (std::isnan(value) ? std::string("NaN") : std::to_string(static_cast<int>(value))));
    return true;
  }
  std::vector<std::string> calls;
};

class ForwardingTest : public ::testing::Test {
 protected:
  // Builds a message with both an event and a page for the tracker; onlyGA is added only on
  // request, so that its absence is covered too.
  std::shared_ptr<EventMessage> ga(const std::string& id, bool onlyGA) {
    Value payload = {{"gaEvent", GAEvent("Level", "Won", "7", 3).toJson()}, {"gaPageURL", "/level/" + id}};
    if (onlyGA) payload["onlyGA"] = true;
    return testing::message(id, 0, payload);
  }
  std::vector<std::string> send(const std::function<void(IEventSender::Callback)>& call) {
    std::vector<std::string> results;
    call([&results](const std::string& result) { results.push_back(result); });
    EXPECT_TRUE(test::pumpUntil(*runtime, [&] { return !results.empty(); }));
    // Two more frames after the first outcome give a second one the chance to show up, and it
    // would then break the comparison with a one-element list.
    runtime->runFrames(2);
    return results;
  }

  LoopbackServer server;
  std::shared_ptr<platform::HeadlessRuntime> runtime = std::make_shared<platform::HeadlessRuntime>();
  std::shared_ptr<RecordingTracker> tracker = std::make_shared<RecordingTracker>();
  // Declared last because it is built from the server, runtime and tracker above, and members are
  // initialized in order of declaration.
  sender::HttpEventSender sender{runtime, server.baseUrl(), tracker};
};

TEST_F(ForwardingTest, AMessageIsForwardedThenPostedWithItsKeysAndOnePostOutcome) {
  server.reply(ScriptedReply::answer(400));
  const auto message = ga("A", false);
  // The 400 answer decides the outcome, although forwarding to the tracker went ahead before the
  // post.
  EXPECT_EQ(send([&](auto done) { sender.send(*message, done); }), std::vector<std::string>{"server_decline"});
  EXPECT_EQ(tracker->calls, (std::vector<std::string>{"event Level/Won/7/3", "page /level/A"}));
  ASSERT_EQ(server.requestCount(), 1u);
  const Value posted = testing::messagesOf(server.requests()[0].body)[0];
  // Forwarding does not strip the tracker's keys; the server still receives them in the payload.
  EXPECT_TRUE(posted["payload"].contains("gaEvent"));
  EXPECT_EQ(posted["payload"]["gaPageURL"], "/level/A");
}

TEST_F(ForwardingTest, MessagesForGoogleAnalyticsOnlyAreNeverPosted) {
  const auto only = ga("A", true);
  // With nothing to post, the sender itself reports "complete".
  EXPECT_EQ(send([&](auto done) { sender.send(*only, done); }), std::vector<std::string>{"complete"});

  EventMessageBatch allGA;
  allGA.eventMessages = {ga("B", true), ga("C", true)};
  // The single send above was recorded too, so the list is emptied before the batch.
  tracker->calls.clear();
  EXPECT_EQ(send([&](auto done) { sender.sendBatch(allGA, done); }), std::vector<std::string>{"complete"});
  // Covers both sends so far, and it makes the mixed batch below request number 0.
  EXPECT_EQ(server.requestCount(), 0u);
  EXPECT_EQ(tracker->calls, (std::vector<std::string>{"event Level/Won/7/3", "page /level/C", "event Level/Won/7/3",
                                                      "page /level/B"}));  // walked last to first

  EventMessageBatch mixed;
  mixed.eventMessages = {testing::message("D"), ga("E", true), testing::message("F")};
  EXPECT_EQ(send([&](auto done) { sender.sendBatch(mixed, done); }), std::vector<std::string>{"complete"});
  ASSERT_EQ(mixed.eventMessages.size(), 2u);  // cut in place: the worker resends only what was posted
  const Value posted = testing::messagesOf(server.requests()[0].body);
  ASSERT_EQ(posted.size(), 2u);
  // Messages left in the batch keep their order even though it is walked backwards.
  EXPECT_EQ(posted[0]["eventId"], "D");
  EXPECT_EQ(posted[1]["eventId"], "F");
}

TEST(DebugEventLoggerTest, EverySentMessageIsAppendedInOrderAndAPingAppendsNothing) {
  LoopbackServer server;
  auto runtime = std::make_shared<platform::HeadlessRuntime>();
  auto files = std::make_shared<RuntimeFileSystem>(std::make_shared<platform::FakeLocalStoreProvider>(), "AnalyticsEvents");
  DebugEventLogger logger(files, "log",
                          std::make_shared<sdk::HttpEventSender>(runtime, server.baseUrl(), sdk::HttpEventSender::Options{}));
  EventMessageBatch batch;
  batch.eventMessages = {testing::message("First"), testing::message("Second")};
  int answers = 0;
  logger.sendBatch(batch, [&](const std::string&) { ++answers; });
  // Read before the runtime has run a frame, so the messages must be logged during the call itself
  // and not when the answer arrives.
  const std::string logged = platform::json::stringify(*files->loadData("log"));
  EXPECT_LT(logged.find("First"), logged.find("Second"));
  logger.sendPing([&](const std::string&) { ++answers; });
  // The ping is sent to the server but leaves the log text exactly as it was.
  EXPECT_EQ(platform::json::stringify(*files->loadData("log")), logged);
  ASSERT_TRUE(test::pumpUntil(*runtime, [&] { return answers == 2; }));
  // One request for the whole batch and one for the ping.
  EXPECT_EQ(server.requestCount(), 2u);
}

TEST(TrackingFactoryTest, TheSenderIsMadeOnceForTheAddressAndWrappedInDebugMode) {
  auto runtime = std::make_shared<platform::HeadlessRuntime>();
  auto stores = std::make_shared<platform::FakeLocalStoreProvider>();
  const SessionInfo session("1.8.0", "app", "host", std::string("session"));
  // No address is given, so the default one applies; the factory is only asked for its sender and
  // nothing is sent.
  RuntimeTrackingFactory plain(std::nullopt, nullptr, session, std::nullopt, false, runtime, stores);
  EXPECT_EQ(plain.serverUri(), RuntimeTrackingFactory::DEFAULT_SERVER_URL());
  // The pointers are compared: asking again returns the same sender and does not build another.
  EXPECT_EQ(plain.createEventSender(), plain.createEventSender());
  // The cast reveals the concrete class behind the interface: the plain HTTP sender here, the
  // logger around it once the debug flag is true.
  EXPECT_NE(std::dynamic_pointer_cast<sdk::HttpEventSender>(plain.createEventSender()), nullptr);

  RuntimeTrackingFactory debug(std::string("http://127.0.0.1:9/"), nullptr, session, std::nullopt, true, runtime, stores);
  EXPECT_NE(std::dynamic_pointer_cast<DebugEventLogger>(debug.createEventSender()), nullptr);

  TrackingFactory game(std::string("http://127.0.0.1:9/"), session, false, std::nullopt, nullptr, runtime, stores);
  // A different class of the same name: this factory makes the `sender` one, which also forwards
  // to the tracker, not the `sdk` one.
  EXPECT_NE(std::dynamic_pointer_cast<sender::HttpEventSender>(game.createEventSender()), nullptr);
  EXPECT_EQ(game.createEventSender(), game.createEventSender());
}

}  // namespace
}  // namespace pelloria
