/*
 * Runs the network service against a scripted backend on the loopback server and checks both what
 * is sent and what each caller hears. A headless runtime supplies clock and frames, and waitFor
 * pumps it until the awaited reply or event has come. Settings are shared between test and
 * service, so values the service learns, such as the server's start time, can be read back from
 * them. The tests go from the session start through cached reads, signed writes and batches to
 * shutdown and a profile sync.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BackendStandIn.h"
#include "ProbeCall.h"
#include "core/networking/BaseNetworkService.h"
#include "core/networking/networkManager/BatchCallResult.h"
#include "core/networking/networkManager/NetworkManagerEvent.h"
#include "core/networking/networkManager/ServiceErrorCodes.h"
#include "core/networking/networkManager/ServiceParams.h"
#include "core/networking/networkManager/calls/AbstractUniqueTransactionNetworkCall.h"
#include "core/networking/networkManager/calls/BatchCallNetworkCall.h"
#include "platform/net/UrlSession.h"
#include "platform/runtime/HeadlessRuntime.h"
#include "support/NetPump.h"

namespace pelloria::networking {
namespace {

using platform::json::Value;
using test::BackendStandIn;
using test::Heard;
using test::ProbeCall;
using test::ScriptedReply;

// A write that fetches a transaction id first and signs its key with it.
class ProbeWrite : public AbstractUniqueTransactionNetworkCall {
 public:
  ProbeWrite(std::string key, CallCallback callback)
      : AbstractUniqueTransactionNetworkCall("Probe/Save", {KeyValuePair("key", key)}, std::move(callback)) {
    // The key is the first text of the signature; the transaction id and the time stamp follow it
    // when the write is sent.
    _signParams.emplace_back(key);
  }
};

class BaseNetworkServiceTest : public ::testing::Test {
 protected:
  BaseNetworkServiceTest() {
    // Scripted before any start, because the service asks for the server time as it starts. A test
    // can replace this reply before it calls start.
    backend.answerEnvelope("Misc/GetServerTime", {{"Result", "/Date(1700000000000+0100)/"}});
    settings->setData(ServiceParams::PING_URL, backend.address() + "/ping");
    for (const char* type : {NetworkManagerEvent::NETWORK_MANAGER_INITIATED, NetworkManagerEvent::CONNECTION_LOST})
      service->addEventListener(type, listener);
  }

  // An enabled service reports only after a reply, so this waits for the first event. A disabled
  // one has sent its events by the time initialize returns.
  void start(bool enabled = true) {
    service->initialize(enabled, 1, settings, false);
    if (enabled) waitFor([&] { return !events.empty(); });
  }

  // A failed wait marks the test as failed but returns only from this helper, so the lines after
  // the call still run.
  void waitFor(const std::function<bool()>& done) { ASSERT_TRUE(test::pumpUntil(runtime, done)); }

  // Reads with the same key are the same request to the cache, so a test repeats a key to hit the
  // cache and changes it to miss.
  std::shared_ptr<ProbeCall> read(const std::string& key, Heard& heard) {
    return std::make_shared<ProbeCall>("Probe/Get", std::vector<KeyValuePair>{{"key", key}}, heard.callback());
  }

  platform::HeadlessRuntime runtime;
  BackendStandIn backend;
  // Built from the backend's address, so the backend has to be declared before it.
  std::shared_ptr<ServiceParams> settings = backend.settings();
  std::shared_ptr<BaseNetworkService> service = std::make_shared<BaseNetworkService>(runtime);
  std::vector<std::string> events;
  std::vector<double> serverTimesHeard;
  // Stores an event as its type, followed by its data as JSON if it has any. The server time is
  // read inside the callback to record which clock the service used at that very moment.
  platform::Listener listener = platform::makeListener([this](platform::Event& event) {
    const auto& e = dynamic_cast<NetworkManagerEvent&>(event);
    events.push_back(e.type() + (e.data().is_null() ? "" : " " + platform::json::stringify(e.data())));
    serverTimesHeard.push_back(service->getServerTime());
  });
};

TEST_F(BaseNetworkServiceTest, LearnsTheServerClockFromTheLeadingDigits) {
  start();
  EXPECT_EQ(events, std::vector<std::string>{R"(networkManagerInitiated {"state":true})"});
  EXPECT_NEAR(serverTimesHeard[0], static_cast<double>(runtime.wallClockMs()), 1000.0);  // still the device clock
  // The learnt time runs on with the runtime's clock. The check against the scripted value allows
  // a second for the frames pumped so far, while the step of 5000 has to show up in full.
  const double learnt = service->getServerTime();
  EXPECT_NEAR(learnt, 1700000000000.0, 1000.0);  // the zone suffix is ignored
  runtime.advance(5000);
  EXPECT_DOUBLE_EQ(service->getServerTime(), learnt + 5000);
}

TEST_F(BaseNetworkServiceTest, WithoutAServerTimeTheSessionIsLost) {
  // The code 0 reports no error, but without a Result there is no time to learn, and the session
  // counts as lost.
  backend.answerEnvelope("Misc/GetServerTime", {{"ErrorCode", 0}});
  start();
  waitFor([&] { return events.size() == 2; });
  EXPECT_EQ(events, (std::vector<std::string>{R"(networkManagerInitiated {"state":false})", "connectionLost"}));
  EXPECT_FALSE(settings->getData(ServiceParams::START_SERVER_TIME));

  backend.answerEnvelope("Misc/GetServerTime", {{"Result", "no digits"}});
  // This service has no listener, so the wait goes by the number of requests. The five frames
  // after it let the reply be handled before the setting is checked.
  const auto second = std::make_shared<BaseNetworkService>(runtime);
  second->initialize(true, 1, settings, false);
  waitFor([&] { return backend.requestsTo("Misc/GetServerTime").size() == 2; });
  runtime.runFrames(5);
  EXPECT_FALSE(settings->getData(ServiceParams::START_SERVER_TIME));
}

TEST_F(BaseNetworkServiceTest, ADisabledServiceAnswersNoneAtOnce) {
  start(false);
  EXPECT_EQ(events, (std::vector<std::string>{R"(networkManagerInitiated {"state":false})", "connectionLost"}));
  Heard heard;
  service->executeCall(read("a", heard));
  EXPECT_EQ(heard.count, 1);
  EXPECT_FALSE(heard.result);
  Heard flushed;
  // Uses the same Heard again, so its count goes from 1 to 2 when the flush answers the queued
  // call.
  service->batchCall(read("b", heard));
  service->flushBatch(flushed.callback());
  EXPECT_EQ(flushed.count, 1);
  EXPECT_FALSE(flushed.result);
  EXPECT_EQ(heard.count, 2);  // the queued call heard too, with none
  EXPECT_EQ(backend.server.requestCount(), 0u);
}

TEST_F(BaseNetworkServiceTest, RepeatedReadsComeFromTheCacheAndFailuresDoNot) {
  start();
  backend.answerEnvelope("Probe/Get", {{"Result", 1}});
  Heard first;
  service->executeCall(read("a", first));
  waitFor([&] { return first.count == 1; });
  Heard again;
  service->executeCall(read("a", again));
  EXPECT_EQ(again.count, 1);  // before executeCall returned
  // Compares pointers: the repeated read is handed the same result object as the first.
  EXPECT_EQ(again.result, first.result);
  EXPECT_EQ(backend.requestsTo("Probe/Get").size(), 1u);

  backend.answerEnvelope("Probe/Get", {{"ErrorCode", 100}});
  Heard failed;
  service->executeCall(read("b", failed));
  waitFor([&] { return failed.count == 1; });
  Heard retried;
  service->executeCall(read("b", retried));
  waitFor([&] { return retried.count == 1; });
  // One request for key a and two for key b, since the answer with error 100 wasn't kept and the
  // retry went out again.
  EXPECT_EQ(backend.requestsTo("Probe/Get").size(), 3u);
}

TEST_F(BaseNetworkServiceTest, TheCacheKeyCoversWhatTheSettingsAdd) {
  // Two players' reads of one item must not share an answer.
  class UserRead : public ProbeCall {
   public:
    using ProbeCall::ProbeCall;
    // The user is added only when the settings are attached. Both reads are built with the same
    // path and key, so a cache key taken before this step would hand ann's answer to bea.
    void setServiceParams(std::shared_ptr<ServiceParams> settings) override {
      setParamValue("user", settings->getData(ServiceParams::LOGIN).value_or(""));
      ProbeCall::setServiceParams(std::move(settings));
    }
  };
  start();
  backend.answerEnvelope("Probe/Get", {{"Result", 1}});
  for (const char* login : {"ann", "bea"}) {
    settings->setData(ServiceParams::LOGIN, login);
    Heard heard;
    service->executeCall(std::make_shared<UserRead>("Probe/Get", std::vector<KeyValuePair>{{"key", "item"}},
                                                    heard.callback()));
    waitFor([&] { return heard.count == 1; });
  }
  EXPECT_EQ(backend.requestsTo("Probe/Get").size(), 2u);
}

TEST_F(BaseNetworkServiceTest, WritesFetchATransactionIdAndNeverUseTheCache) {
  start();
  // The id request sends this token as its userSessionKey.
  settings->setData(ServiceParams::USER_AUTH_TOKEN, "session");
  backend.answerEnvelope("Security/TransactionUniqIdCreate", {{"Result", 4711}});
  backend.answerEnvelope("Probe/Save", {{"Result", true}});
  // Both rounds send the same write with the same key, so a cached result from the first would
  // keep the second from the backend.
  for (int i = 0; i < 2; ++i) {
    Heard heard;
    service->executeCall(std::make_shared<ProbeWrite>("k", heard.callback()));
    waitFor([&] { return heard.count == 1; });
    EXPECT_EQ(heard.result->ErrorCode, 0);
  }
  const auto idRequests = backend.requestsTo("Security/TransactionUniqIdCreate");
  const auto writes = backend.requestsTo("Probe/Save");
  ASSERT_EQ(writes.size(), 2u);  // the second write went out too
  EXPECT_EQ(BackendStandIn::bodyOf(idRequests[0]), (Value{{"settings", nullptr}, {"userSessionKey", "session"}}));
  const auto body = BackendStandIn::bodyOf(writes[0]);
  // The write sends the stored start time unchanged as ts, and the same text goes into its
  // signature.
  const std::string ts = *settings->getData(ServiceParams::START_SERVER_TIME);
  EXPECT_EQ(body["transactionUniqId"], 4711);
  EXPECT_EQ(body["ts"], ts);
  // The signed texts are the key, the id as text and the time, in this order, with the signing key
  // added at the end.
  EXPECT_EQ(body["sign"], BackendStandIn::sign({"k", "4711", ts}));
}

TEST_F(BaseNetworkServiceTest, AFailedTransactionIdSendsNoWrite) {
  start();
  struct Case {
    const char* name;
    ScriptedReply reply;
    int code;
  };
  // The write's caller hears why the id call failed: a platform error keeps its own code 352, a
  // reply without an id gives 1006 even though its code is 0, and a failed transfer gives 1004.
  const Case cases[] = {
      {"platform error", ScriptedReply::answer(200, R"({"ErrorCode":352})"), 352},
      {"no id", ScriptedReply::answer(200, R"({"Data":{"ErrorCode":0}})"), 1006},
      {"transfer failed", ScriptedReply::answer(503, ""), 1004},
  };
  for (const auto& c : cases) {
    backend.answer("Security/TransactionUniqIdCreate", c.reply);
    Heard heard;
    service->executeCall(std::make_shared<ProbeWrite>("k", heard.callback()));
    waitFor([&] { return heard.count == 1; });
    EXPECT_EQ(heard.result->ErrorCode, c.code) << c.name;
  }
  EXPECT_TRUE(backend.requestsTo("Probe/Save").empty());
}

TEST_F(BaseNetworkServiceTest, AStoppedWriteIgnoresItsIdCallsLateReply) {
  start();
  // Holds the id request open, so that stop reaches the write while it is still waiting for its
  // id.
  backend.answer("Security/TransactionUniqIdCreate", ScriptedReply::held());
  Heard heard;
  const auto write = std::make_shared<ProbeWrite>("k", heard.callback());
  service->executeCall(write);
  waitFor([&] { return backend.server.heldCount() == 1; });
  // The caller is answered inside stop. The id released afterwards must neither answer it a second
  // time nor send the write, and the thirty frames give that reply time to arrive.
  write->stop();
  EXPECT_EQ(heard.count, 1);
  backend.server.release();
  runtime.runFrames(30);
  EXPECT_EQ(heard.count, 1);
  EXPECT_TRUE(backend.requestsTo("Probe/Save").empty());
}

TEST_F(BaseNetworkServiceTest, ABatchSendsUncachedCallsAndHandsResultsByPosition) {
  start();
  // Puts key 2 into the cache, which leaves 1, 3 and 4 for the batch to send.
  backend.answerEnvelope("Probe/Get", {{"Result", "cached"}});
  Heard warm;
  service->executeCall(read("2", warm));
  waitFor([&] { return warm.count == 1; });

  // Two results for three sent calls, matched by their position among the calls sent. Key 1 takes
  // the first, key 3 the second, and key 4 finds none. The cached key 2 takes up no position, or
  // key 3 would get the wrong result.
  const Value results = Value::array({Value{{"MethodResult", {{"Result", "one"}}}}, Value{{"Nothing", 1}}});
  backend.answerEnvelope("Misc/BatchExecute", {{"Result", results}});
  Heard one, two, three, four, flushed;
  for (auto [key, heard] : {std::pair{"1", &one}, {"2", &two}, {"3", &three}, {"4", &four}})
    service->batchCall(read(key, *heard));
  service->flushBatch(flushed.callback());
  EXPECT_FALSE(service->ifBatchHasCalls());
  EXPECT_EQ(two.count, 0);  // cached calls hear when the batch ends
  waitFor([&] { return flushed.count == 1; });

  const auto body = BackendStandIn::bodyOf(backend.requestsTo("Misc/BatchExecute")[0]);
  ASSERT_EQ(body["methods"].size(), 3u);
  // Inside a batch the path Probe/Get is sent as ProbeGet, and each parameter becomes a pair of
  // Name and Value.
  EXPECT_EQ(body["methods"][0], (Value{{"MethodName", "ProbeGet"}, {"Params", {{{"Name", "key"}, {"Value", "1"}}}}}));
  EXPECT_EQ(body["methods"][1]["Params"][0]["Value"], "3");
  EXPECT_EQ(one.result->Result, "one");
  EXPECT_EQ(two.result, warm.result);
  EXPECT_EQ(three.result->ErrorCode, 201);  // no MethodResult
  EXPECT_FALSE(four.result);                // past the last result
  for (const auto* heard : {&one, &two, &three, &four}) EXPECT_EQ(heard->count, 1);
  ASSERT_TRUE(std::dynamic_pointer_cast<BatchCallResult>(flushed.result));
}

TEST_F(BaseNetworkServiceTest, CachedBatchCallsHearEvenWhenTheBatchFails) {
  start();
  backend.answerEnvelope("Probe/Get", {{"Result", "cached"}});
  Heard warm;
  service->executeCall(read("1", warm));
  waitFor([&] { return warm.count == 1; });
  // Fails the batch as a whole: the flush callback hears the transfer error and the uncached call
  // hears none, but the cached call still gets its stored result.
  backend.answer("Misc/BatchExecute", ScriptedReply::answer(500, ""));
  Heard cached, uncached, flushed;
  service->batchCall(read("1", cached));
  service->batchCall(read("2", uncached));
  service->flushBatch(flushed.callback());
  waitFor([&] { return flushed.count == 1; });
  EXPECT_EQ(flushed.result->ErrorCode, ServiceErrorCodes::IO_ERROR);
  EXPECT_EQ(cached.result, warm.result);
  EXPECT_EQ(uncached.count, 1);
  EXPECT_FALSE(uncached.result);
}

TEST_F(BaseNetworkServiceTest, AnAllCachedBatchStillSendsEmptyMethodsAndTheTimerFlushes) {
  start();
  backend.answerEnvelope("Probe/Get", {{"Result", "cached"}});
  Heard warm;
  service->executeCall(read("1", warm));
  waitFor([&] { return warm.count == 1; });
  // The only call in this batch is cached, so the request goes out with an empty methods list. It
  // is still sent, and its end is what lets the cached call hear.
  backend.answerEnvelope("Misc/BatchExecute", {{"Result", Value::array()}});
  Heard cached;
  service->batchCall(read("1", cached));
  waitFor([&] { return cached.count == 1; });  // the flush timer sent it
  const auto batches = backend.requestsTo("Misc/BatchExecute");
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_EQ(BackendStandIn::bodyOf(batches[0]), (Value{{"methods", Value::array()}}));
  runtime.advance(3000);  // empty batches send nothing
  EXPECT_EQ(backend.requestsTo("Misc/BatchExecute").size(), 1u);

  Heard none;
  // With nothing queued the callback is answered with none before flushBatch returns.
  service->flushBatch(none.callback());
  EXPECT_EQ(none.count, 1);
  EXPECT_FALSE(none.result);
}

TEST_F(BaseNetworkServiceTest, BatchedRepliesAreCheckedAndWritesAreNotBatched) {
  class SignedRead : public ProbeCall {
   public:
    // Listing Key as the last argument makes this read expect a signed result, unlike the plain
    // reads of the other tests.
    SignedRead(CallCallback callback) : ProbeCall("Probe/Get", {}, std::move(callback), "POST", {"Key"}) {}
  };
  start();
  // The sign is not a valid signature for this result, so the read must fail its check although
  // the batch itself succeeded.
  const Value results = Value::array({Value{{"MethodResult", {{"Result", {{"Key", "k"}}}, {"sign", "forged"}, {"ts", 5}}}}});
  backend.answerEnvelope("Misc/BatchExecute", {{"Result", results}});
  backend.answerEnvelope("Security/TransactionUniqIdCreate", {{"Result", 9}});
  backend.answerEnvelope("Probe/Save", {{"Result", true}});
  Heard signedRead, write;
  service->batchCall(std::make_shared<SignedRead>(signedRead.callback()));
  // A write handed to batchCall goes out on its own, with its own id request, so the batch below
  // carries just one method.
  service->batchCall(std::make_shared<ProbeWrite>("k", write.callback()));
  service->flushBatch();
  waitFor([&] { return signedRead.count == 1 && write.count == 1; });
  EXPECT_EQ(signedRead.result->ErrorCode, ServiceErrorCodes::INVALID_SIGNATURE);
  EXPECT_EQ(BackendStandIn::bodyOf(backend.requestsTo("Misc/BatchExecute")[0])["methods"].size(), 1u);
  EXPECT_EQ(BackendStandIn::bodyOf(backend.requestsTo("Probe/Save")[0])["transactionUniqId"], 9);
}

// Works on the batch call directly, with no service around it, to reach the filtering done in
// process.
TEST_F(BaseNetworkServiceTest, ABatchHoldsBackTheLastSentDuplicateAndRefusesOtherCalls) {
  const auto batch = std::make_shared<BatchCallNetworkCall>();
  Heard held, sent;
  const auto duplicate = std::make_shared<ProbeCall>("Probe/Get", std::vector<KeyValuePair>{{"k", 1}}, held.callback());
  EXPECT_TRUE(batch->add(duplicate));
  EXPECT_TRUE(batch->add(std::make_shared<ProbeCall>("Probe/Get", std::vector<KeyValuePair>{{"k", 2}}, sent.callback())));
  // A plain AbstractNetworkCall is refused and not counted, which leaves the two probe calls.
  EXPECT_FALSE(batch->add(std::make_shared<AbstractNetworkCall>("Bare")));
  EXPECT_EQ(batch->numCalls(), 2u);
  backend.answerEnvelope("Misc/BatchExecute", {{"Result", Value::array({Value{{"MethodResult", {{"Result", 2}}}}})}});
  // The third argument gives a hash for each method name. The call with k 1 has that hash, so it
  // is left out of the request and answered with none, while k 2 is sent alone and takes the first
  // result.
  batch->process({}, {}, {{"ProbeGet", duplicate->hash()}});
  // No service prepares this call, so settings and runtime have to be handed over here before
  // execute.
  batch->setServiceParams(settings);
  batch->setRuntime(runtime);
  batch->execute();
  waitFor([&] { return sent.count == 1; });
  EXPECT_EQ(held.count, 1);
  EXPECT_FALSE(held.result);
  EXPECT_EQ(sent.result->Result, 2);
  const auto methods = BackendStandIn::bodyOf(backend.requestsTo("Misc/BatchExecute")[0])["methods"];
  ASSERT_EQ(methods.size(), 1u);
  EXPECT_EQ(methods[0]["Params"][0]["Value"], 2);
}

TEST_F(BaseNetworkServiceTest, DestroyAnswersEveryCallOnceAndStopsTheTimers) {
  start();
  // Holding the reply keeps the first call in flight while the second still waits in the batch, so
  // destroy meets one call of each kind.
  backend.answer("Probe/Get", ScriptedReply::held());
  Heard inFlight, queued;
  service->executeCall(read("1", inFlight));
  service->batchCall(read("2", queued));
  waitFor([&] { return backend.server.heldCount() == 1; });
  // Both callers are answered before destroy returns.
  service->destroy();
  EXPECT_EQ(inFlight.count, 1);
  EXPECT_FALSE(inFlight.result);
  EXPECT_EQ(queued.count, 1);
  // The late reply and five more seconds would raise a count or send the batch if a reply handler
  // or a timer were still active.
  backend.server.release();
  runtime.advance(5000);
  EXPECT_EQ(inFlight.count, 1);
  EXPECT_EQ(queued.count, 1);
  EXPECT_TRUE(backend.requestsTo("Misc/BatchExecute").empty());
}

TEST_F(BaseNetworkServiceTest, ASocialSignInSyncsTheStoredProfileOnce) {
  // The login and the authorization key both come back in the request for the stored profile.
  settings->setData(ServiceParams::LOGIN, "ann");
  settings->setData(ServiceParams::AUTHORIZATION_KEY, "auth-key");
  start();
  // The saved profile is merged from two replies. Name and city come from this one, and so does
  // the country, since en_GB gives GB. The gender is found only in the stored details, and the
  // state in neither, so it is saved as null.
  const Value social{{"name", "Ann Lee"}, {"email", "ann@x.example"}, {"locale", "en_GB"},
                     {"current_location", {{"city", "Leeds"}}}};
  backend.answerEnvelope("GetUserInfo", {{"Result", social}});
  backend.answerEnvelope("User/Details/GetList", {{"Result", Value::array({Value{{"FullName", "ann lee"}, {"Gender", "f"}}})}});
  backend.answerEnvelope("User/Details/Save", {{"Result", true}});
  // The second sign-in has to be answered like the first but must not ask for the profile list or
  // save again.
  for (int i = 0; i < 2; ++i) {
    Heard heard;
    service->executeCall(std::make_shared<ProbeCall>("GetUserInfo", std::vector<KeyValuePair>{{"userID", "ann"}},
                                                     heard.callback(), "POST", std::vector<std::string>{}, false));
    waitFor([&] { return heard.count == 1; });
    waitFor([&] { return backend.requestsTo("User/Details/Save").size() == 1; });
  }
  // On the second round the wait for the save is met at once by the first one, so these frames
  // leave time for an unwanted second sync to show up.
  runtime.runFrames(10);
  const auto lists = backend.requestsTo("User/Details/GetList");
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(BackendStandIn::bodyOf(lists[0]), (Value{{"logins", "ann"}, {"authorizationKey", "auth-key"}}));
  const auto saved = BackendStandIn::bodyOf(backend.requestsTo("User/Details/Save")[0]);
  EXPECT_EQ(saved["username"], "Ann Lee");
  EXPECT_EQ(saved["gender"], "f");
  EXPECT_EQ(saved["subscriptionFlag"], 1);
  EXPECT_EQ(saved["city"], "Leeds");
  EXPECT_EQ(saved["state"], nullptr);
  EXPECT_EQ(saved["country"], "GB");
}

}  // namespace
}  // namespace pelloria::networking
