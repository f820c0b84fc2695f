/*
 * Runs the sending half of the client against a loopback server and checks what goes over the
 * wire, what stays stored and when the client counts as offline. Messages pass from a queue
 * through the queue worker to the HTTP sender, and the answer comes back through the runtime's
 * frames, so each test has to pump frames before it looks at results. A reply is scripted on the
 * server before the request that should get it. Advancing virtual time by more than 60,000 ms
 * brings on the connection check, a ping that leads an offline client back online.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "DeliveryFixture.h"
#include "connect/EventCorruptedException.h"
#include "connect/EventMessageBatch.h"
#include "connect/analytics/sdk/impl/HttpClient.h"
#include "core/TraceCapture.h"
#include "platform/store/StoreFolder.h"
#include "support/LoopbackServer.h"

namespace pelloria {
namespace {

using platform::json::Value;
using test::LoopbackServer;
using test::ScriptedReply;
using testing::DeliveryClient;
using testing::messagesOf;

class DeliveryTest : public platform::StoreFolder {
 protected:
  // Builds a new client over the same folder, which acts as a restart: stored messages are read
  // back, those in memory are lost. The former client is destroyed by the assignment, so
  // references from an earlier call must not be used again. Without a base the loopback server is
  // used.
  DeliveryClient& client(int batchSize = 1000, std::optional<std::string> base = std::nullopt, int timeoutMs = 5000) {
    _client = std::make_unique<DeliveryClient>(folder, base.value_or(server.baseUrl()), batchSize, timeoutMs);
    return *_client;
  }
  std::vector<std::string> paths() const {
    std::vector<std::string> found;
    for (const auto& request : server.requests()) found.push_back(request.method + " " + request.path);
    return found;
  }
  // The client keeps its store in the test's folder, so it has to go before the base class tears
  // down.
  void TearDown() override {
    _client.reset();
    StoreFolder::TearDown();
  }

  LoopbackServer server;
  testing::TraceCapture trace;

 private:
  std::unique_ptr<DeliveryClient> _client;
};

using Paths = std::vector<std::string>;

// The form depends on how much waits: one message goes as a track request, two go as a batch. Each
// step empties the queue, so A0 is not part of the second request.
TEST_F(DeliveryTest, OneMessageIsTrackedAndTwoGoAsOneBatchWithOneSentTime) {
  auto& c = client();
  c.store(1, "A");
  ASSERT_TRUE(c.step());
  c.store(2, "B");
  ASSERT_TRUE(c.step());
  EXPECT_EQ(paths(), (Paths{"POST /api/event/track", "POST /api/event/batch"}));

  const auto requests = server.requests();
  for (const auto& request : requests) EXPECT_EQ(request.header("Content-Type"), std::vector<std::string>{"application/json"});
  // messagesOf wraps a track body in an array of one, so both forms are read alike.
  const Value single = messagesOf(requests[0].body)[0];
  // The eight fields set by the message fixture, and sentTime, which is added on sending.
  EXPECT_EQ(single.size(), 9u);
  EXPECT_EQ(single["eventId"], "A0");
  EXPECT_TRUE(single["sentTime"].is_string());
  EXPECT_EQ(single["hostId"], "host");
  const Value batch = *platform::json::parse(requests[1].body).value;
  ASSERT_EQ(batch["eventMessages"].size(), 2u);
  for (const Value& message : batch["eventMessages"]) EXPECT_EQ(message["sentTime"], batch["sentTime"]);
  EXPECT_TRUE(c.storedIds().empty());
}

// Calls the sender directly, without the worker, so neither queues nor the offline state play a
// part. Just 400 and 403 count as a decline; the other failures, a redirect among them, are
// errors. The body of a 200 is not read for the result, so garbage still completes.
TEST_F(DeliveryTest, EveryOutcomeIsOneResultWord) {
  struct Case {
    const char* name;
    ScriptedReply reply;
    std::string path;
    const char* result;
  };
  const Case cases[] = {
      {"200", ScriptedReply::answer(200, "garbage \x01\x02 {"), "/api/event/track", HttpClient::COMPLETE},
      {"400", ScriptedReply::answer(400), "/api/event/track", HttpClient::SERVER_DECLINE},
      {"403", ScriptedReply::answer(403), "/api/event/track", HttpClient::SERVER_DECLINE},
      {"500", ScriptedReply::answer(500), "/api/event/track", HttpClient::ERROR},
      {"404", ScriptedReply::answer(404), "/api/event/track", HttpClient::ERROR},
      {"429", ScriptedReply::answer(429), "/api/event/track", HttpClient::ERROR},
      {"503", ScriptedReply::answer(503), "/api/event/track", HttpClient::ERROR},
      {"redirect", ScriptedReply::answer(301), "/api/event/track", HttpClient::ERROR},
      {"cut short", ScriptedReply::cutShort(), "/api/event/track", HttpClient::ERROR},
      {"held past the time-out", ScriptedReply::held(), "/api/event/track", HttpClient::ERROR},
      {"ping 500", ScriptedReply::answer(500), "/api/event/ping", HttpClient::ERROR},
      {"ping 403", ScriptedReply::answer(403), "/api/event/ping", HttpClient::SERVER_DECLINE},
  };
  // The short time-out of 300 ms keeps the held case brief; with the default it would wait 5
  // seconds.
  auto& c = client(1000, std::nullopt, 300);
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    server.reply(each.reply);
    std::vector<std::string> results;
    const auto record = [&results](const std::string& result) { results.push_back(result); };
    if (each.path == "/api/event/ping")
      c.sender->sendPing(record);
    else
      c.sender->send(*testing::message("X"), record);
    ASSERT_TRUE(test::pumpUntil(*c.runtime, [&] { return !results.empty(); }));
    // Two more frames give a second callback the chance to show up, since each request must report
    // exactly once.
    c.runtime->runFrames(2);
    EXPECT_EQ(results, std::vector<std::string>{each.result});
    EXPECT_EQ(server.requests().back().path, each.path);
    // Lets go of the connection that the held case leaves open on the server before the next case
    // starts.
    server.release();
  }
}

// One address refuses the connection, the other answers with a certificate that the client does
// not trust. Both give the same result word as a server error, and the HTTPS server never gets to
// see a request.
TEST_F(DeliveryTest, UnreachableAndUntrustedServersAreErrors) {
  LoopbackServer https(LoopbackServer::Scheme::Https);
  const std::string refused = "http://127.0.0.1:" + std::to_string(LoopbackServer::refusedPort()) + "/";
  for (const std::string& base : {refused, https.baseUrl()}) {
    SCOPED_TRACE(base);
    auto& c = client(1000, base);
    std::vector<std::string> results;
    c.sender->send(*testing::message("X"), [&results](const std::string& result) { results.push_back(result); });
    ASSERT_TRUE(test::pumpUntil(*c.runtime, [&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<std::string>{HttpClient::ERROR});
  }
  EXPECT_EQ(https.requestCount(), 0u);
}

// The text of the EventCorruptedException the call throws, or "" when it throws none.
template <typename Call>
std::string corruption(Call call) {
  // Another type of exception is not caught here and fails the calling test.
  try {
    call();
  } catch (const EventCorruptedException& error) {
    return error.what();
  }
  return "";
}

// A missing name or a missing id is enough for a refusal. It is thrown out of the call itself, not
// reported through the result callback, so a caller has to be ready for both.
TEST_F(DeliveryTest, CorruptedMessagesAndEmptyBatchesAreRefusedBeforeAnyRequest) {
  auto& c = client();
  auto nameless = testing::message("X");
  nameless->eventName.clear();
  auto idless = testing::message("");
  EventMessageBatch empty;
  EXPECT_EQ(corruption([&] { c.sender->send(*nameless); }), sdk::HttpEventSender::EMPTY_MESSAGE);
  EXPECT_EQ(corruption([&] { c.sender->send(*idless); }), sdk::HttpEventSender::EMPTY_MESSAGE);
  EXPECT_EQ(corruption([&] { c.sender->sendBatch(empty); }), sdk::HttpEventSender::EMPTY_BATCH);
  EXPECT_EQ(server.requestCount(), 0u);
}

// With 2,500 messages and a limit of 1,000 the batches hold 1000, 1000 and 500. Holding each
// answer on the server keeps the worker waiting, so that a second sendEvents can be shown to do
// nothing.
TEST_F(DeliveryTest, BatchesFollowEachOtherOnlyAfterTheLastAnswer) {
  auto& c = client();
  c.queueOrdinary(2500);  // in memory: 2,500 flushed store writes would only slow the test
  server.reply(ScriptedReply::held());
  std::vector<std::size_t> sizes;
  for (int batch = 0; batch < 3; ++batch) {
    c.worker->sendEvents();
    ASSERT_TRUE(test::pumpUntil(*c.runtime, [&] { return server.heldCount() == 1; }));
    c.worker->sendEvents();  // still waiting: nothing more goes
    // Gives a wrongly started request time to reach the server before the requests are counted.
    c.runtime->runFrames(3);
    EXPECT_EQ(server.requestCount(), static_cast<std::size_t>(batch + 1));
    server.reply(ScriptedReply::held());
    server.release();
    ASSERT_TRUE(test::pumpUntil(*c.runtime, [&] { return !c.worker->isWaiting(); }));
    sizes.push_back(messagesOf(server.requests().back().body).size());
  }
  EXPECT_EQ(sizes, (std::vector<std::size_t>{1000, 1000, 500}));
  EXPECT_EQ(c.ordinary->count(), 0);
  // With the queue empty the worker sends nothing and must not be left waiting for an answer that
  // will never come.
  c.worker->sendEvents();
  EXPECT_FALSE(c.worker->isWaiting());
}

// Two messages wait but the limit is one, so M0 travels alone, still in the batch form, and M1
// stays for the next step. A message that waits alone under a larger limit goes as a track request
// instead.
TEST_F(DeliveryTest, ABatchOfOneIsStillABatch) {
  auto& c = client(1);
  c.store(2);
  ASSERT_TRUE(c.step());
  EXPECT_EQ(paths(), Paths{"POST /api/event/batch"});
  EXPECT_EQ(messagesOf(server.requests()[0].body).size(), 1u);
  EXPECT_EQ(c.storedIds(), std::vector<std::string>{"M1"});
}

// With no server configured nothing goes out, not even the connection check, so no name is
// looked up; the events wait on the device.
TEST_F(DeliveryTest, WithoutAServerNothingIsSentAndTheEventsStayStored) {
  // An explicit string, even a blank one, keeps client() from falling back to the loopback server.
  auto& c = client(1000, std::string());
  c.store(3);
  ASSERT_TRUE(c.step());
  EXPECT_TRUE(c.environment->isOffline());
  // Goes past the 60,000 ms interval, so a connection check would have had its turn by now.
  c.runtime->advance(61000);
  ASSERT_TRUE(c.step());
  EXPECT_EQ(server.requestCount(), 0u);
  EXPECT_EQ(c.storedIds(), (std::vector<std::string>{"M0", "M1", "M2"}));
}

// A failing or busy server loses nothing: the events stay stored and go once it answers.
TEST_F(DeliveryTest, AnErrorGoesOfflineUntilAPingIsAnsweredAndThenResendsEverything) {
  for (const int status : {503, 500, 429}) {
  SCOPED_TRACE(status);
  // The server is shared by the rounds and keeps counting. A round makes four requests, so this is
  // 0, 4 and 8.
  const std::size_t before = server.requestCount();
  auto& c = client();
  c.store(3);
  server.reply(ScriptedReply::answer(status));
  ASSERT_TRUE(c.step());
  EXPECT_TRUE(c.environment->isOffline());
  EXPECT_TRUE(trace.contains(QueueWorker::TRACE_NO_ACCESS));
  EXPECT_EQ(c.storedIds(), (std::vector<std::string>{"M0", "M1", "M2"}));

  server.reply("/api/event/ping", ScriptedReply::answer(500));
  // 59,000 ms is still short of the 60,000 ms interval; the 1,100 ms added below bring it to
  // 60,100 and let the ping go.
  c.runtime->advance(59000);
  c.worker->sendEvents();
  EXPECT_EQ(server.requestCount(), before + 1);  // offline: nothing, and no ping before the minute
  c.runtime->advance(1100);
  // Waiting for the request alone is not enough: the ping's answer must have been handled too
  // before the offline state means anything.
  ASSERT_TRUE(test::pumpUntil(*c.runtime, [&] { return server.requestCount() == before + 2 && c.sender->inFlight() == 0; }));
  EXPECT_TRUE(c.environment->isOffline());  // a failed ping stays offline

  // From here the ping and the resend are both answered with 200. The next ping is due a full
  // interval after the failed one.
  server.reply(ScriptedReply::answer(200));
  c.runtime->advance(60100);
  ASSERT_TRUE(test::pumpUntil(*c.runtime, [&] { return !c.environment->isOffline(); }));
  ASSERT_TRUE(c.step());
  const Paths all = paths();
  // Skips the requests of earlier rounds. The batch is sent again whole and in its first order,
  // once the second ping has been answered.
  EXPECT_EQ(Paths(all.begin() + static_cast<long>(before), all.end()),
            (Paths{"POST /api/event/batch", "GET /api/event/ping", "GET /api/event/ping", "POST /api/event/batch"}));
  const Value sent = messagesOf(server.requests().back().body);
  ASSERT_EQ(sent.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(sent[i]["eventId"], "M" + std::to_string(i));
  EXPECT_TRUE(c.storedIds().empty());
  c.runtime->advance(61000);
  EXPECT_EQ(server.requestCount(), before + 4);  // the answer cancelled the check
  }
}

// After a declined batch its messages go out singly, and each is removed from the store only when
// its own attempt has ended. A 200 or another decline ends it for good; an error keeps the message
// and takes the client offline. A second decline leaves the client online but still lets a ping
// follow.
TEST_F(DeliveryTest, ADeclinedBatchIsResentOneByOneAndKeptStoredUntilEachAttemptEnds) {
  struct Case {
    const char* name;
    ScriptedReply resendReply;
    bool kept;
    bool offline;
    bool pings;
  };
  const Case cases[] = {
      {"taken", ScriptedReply::answer(200), false, false, false},
      {"declined again", ScriptedReply::answer(400), false, false, true},
      {"unreachable", ScriptedReply::answer(503), true, true, true},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    auto& c = client();
    c.store(2, each.name);
    server.reply(ScriptedReply::answer(400));
    const std::size_t before = server.requestCount();
    ASSERT_TRUE(c.step());
    EXPECT_TRUE(trace.contains(QueueWorker::TRACE_BATCH_DECLINED));
    EXPECT_EQ(c.storedIds().size(), 2u);  // still on the device while they wait
    const Value batchSentTime = messagesOf(server.requests().back().body)[0]["sentTime"];

    server.reply(each.resendReply);
    // This step sends no new batch; it hands over the two declined messages one by one.
    c.worker->sendEvents();
    ASSERT_TRUE(test::pumpUntil(*c.runtime, [&] { return c.sender->inFlight() == 0; }));
    const auto requests = server.requests();
    // One batch and two single resends make three, so the resends start at index before + 1.
    ASSERT_EQ(requests.size(), before + 3);
    for (std::size_t i = before + 1; i < requests.size(); ++i) {
      EXPECT_EQ(requests[i].path, "/api/event/track");
      EXPECT_EQ(messagesOf(requests[i].body)[0]["sentTime"], batchSentTime);  // sent as first stamped
    }
    EXPECT_EQ(c.storedIds().size(), each.kept ? 2u : 0u);
    EXPECT_EQ(c.environment->isOffline(), each.offline);
    if (!each.kept) {
      // A second client reads the folder afresh, which shows that the messages are gone from the
      // store itself and not just from the first client's memory.
      EXPECT_TRUE(DeliveryClient(folder, server.baseUrl()).storedIds().empty());
    }

    server.reply(ScriptedReply::answer(200));
    c.runtime->advance(60100);
    ASSERT_TRUE(test::pumpUntil(*c.runtime, [&] { return c.sender->inFlight() == 0; }));
    // If the resends were taken, no check is pending and the last request is still a track
    // request.
    EXPECT_EQ(server.requests().back().path == "/api/event/ping", each.pings);
    if (each.kept) {
      // A restart reads them back, and once online they go with the queue.
      auto& again = client();
      // From here c refers to a destroyed client; only again may be used.
      EXPECT_EQ(again.storedIds().size(), 2u);
      ASSERT_TRUE(again.step());
      EXPECT_TRUE(again.storedIds().empty());
    }
  }
}

TEST_F(DeliveryTest, AResendThatCannotBeHandedOverDropsOnlyItself) {
  auto& c = client();
  c.store(2, "Declined");
  server.reply(ScriptedReply::answer(400));
  ASSERT_TRUE(c.step());
  // The queue and the waiting resend share this message object, so clearing the name here changes
  // what the resend hands to the sender.
  c.important->take(0)->eventName.clear();  // the sender now refuses it as corrupted
  c.store(1, "Later");
  server.reply(ScriptedReply::answer(200));
  c.worker->sendEvents();
  // Both conditions are needed: the resend shows up in the sender's count, and the queue's own
  // send also keeps the worker waiting.
  ASSERT_TRUE(test::pumpUntil(*c.runtime, [&] { return c.sender->inFlight() == 0 && !c.worker->isWaiting(); }));
  EXPECT_TRUE(trace.contains(QueueWorker::TRACE_CORRUPTED));
  std::vector<std::string> delivered;
  // The declined batch went to another path and is left out. Declined0 is missing because it was
  // refused before any request, yet it leaves the store as well.
  for (const auto& request : server.requests())
    if (request.path == "/api/event/track") delivered.push_back(messagesOf(request.body)[0]["eventId"]);
  // The resend and the queue's send are in flight together, so the server may see either first.
  EXPECT_THAT(delivered, ::testing::UnorderedElementsAre("Declined1", "Later0"));
  EXPECT_TRUE(c.storedIds().empty());
}

// The refusal comes back as an error, so the message stays stored and the client goes offline as
// it would with a dead server.
TEST_F(DeliveryTest, ARefusedAddressIsAnErrorTracedOnceAndLosesNothing) {
  auto& c = client(1000, std::string("ftp://127.0.0.1/"));
  c.store(1);
  ASSERT_TRUE(c.step());
  EXPECT_TRUE(c.environment->isOffline());
  EXPECT_EQ(c.storedIds(), std::vector<std::string>{"M0"});
  // Two intervals of 60,000 ms and a little more: the checks meet the same refused address, but no
  // further trace line is written and the client stays offline.
  c.runtime->advance(121000);
  const auto refusals = std::count_if(trace.lines.begin(), trace.lines.end(), [](const std::string& line) {
    return line.starts_with(sdk::HttpEventSender::TRACE_REFUSED);
  });
  EXPECT_EQ(refusals, 1);
  EXPECT_TRUE(c.environment->isOffline());
}

// Follows a time-out through the worker: the step ends because the sender gives up after 300 ms,
// not because the server answers, and M0 is kept for a later try.
TEST_F(DeliveryTest, AHungRequestTimesOutAsAnError) {
  auto& c = client(1000, std::nullopt, 300);
  c.store(1);
  server.reply(ScriptedReply::held());
  ASSERT_TRUE(c.step());
  EXPECT_TRUE(c.environment->isOffline());
  EXPECT_EQ(c.storedIds(), std::vector<std::string>{"M0"});
  // The server still holds the request that the client has given up, so it is let go before
  // teardown.
  server.release();
}

}  // namespace
}  // namespace pelloria
