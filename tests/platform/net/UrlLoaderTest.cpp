#include "platform/net/UrlLoader.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/UrlSession.h"
#include "platform/runtime/HeadlessRuntime.h"
#include "support/LoopbackServer.h"
#include "support/NetPump.h"

namespace pelloria::platform {
namespace {

using test::LoopbackServer;
using test::ScriptedReply;
using Outcome = UrlResponse::Outcome;

UrlRequest at(std::string url) {
  UrlRequest request;
  request.url = std::move(url);
  return request;
}

template <typename Change>
UrlRequest changed(UrlRequest request, Change change) {
  change(request);
  return request;
}

class UrlLoaderTest : public ::testing::Test {
 protected:
  // Starts one request and pumps until its one outcome; counts every call.
  UrlResponse load(UrlRequest request) {
    UrlLoader loader(session);
    int calls = 0;
    UrlResponse outcome;
    loader.start(std::move(request), [&](const UrlResponse& response) {
      ++calls;
      outcome = response;
    });
    EXPECT_TRUE(test::pumpUntil(session, [&] { return calls > 0; }));
    session.pump();
    EXPECT_EQ(calls, 1);
    return outcome;
  }

  UrlRequest get(const std::string& path) const { return at(server.baseUrl() + path); }

  UrlSession session;
  LoopbackServer server;
};

TEST_F(UrlLoaderTest, PostSendsTheBodyAndHeadersAsGiven) {
  server.reply(ScriptedReply::answer(200, "taken"));
  UrlRequest request = get("api/event/track");
  request.method = "POST";
  request.headers = {{"Content-Type", "application/json"}};
  request.body = R"({"a":1})";
  const UrlResponse response = load(request);
  EXPECT_EQ(response.outcome, Outcome::Answered);
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.body, "taken");
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].path, "/api/event/track");
  EXPECT_EQ(requests[0].body, R"({"a":1})");
  EXPECT_EQ(requests[0].header("Content-Type"), std::vector<std::string>{"application/json"});
  EXPECT_TRUE(requests[0].header("Expect").empty());
}

TEST_F(UrlLoaderTest, EveryWayARequestEndsIsOneOutcome) {
  struct Case {
    const char* name;
    ScriptedReply reply;
    int timeoutMs;
    Outcome outcome;
    int status;
  };
  const Case cases[] = {
      {"ok", ScriptedReply::answer(200), 5000, Outcome::Answered, 200},
      {"not found", ScriptedReply::answer(404), 5000, Outcome::Answered, 404},
      {"server error", ScriptedReply::answer(500), 5000, Outcome::Answered, 500},
      {"redirect is not followed", ScriptedReply::answer(302), 5000, Outcome::Answered, 302},
      {"body cut short", ScriptedReply::cutShort(), 5000, Outcome::IoFailure, 0},
      {"held past the time-out", ScriptedReply::held(), 300, Outcome::TimedOut, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.reply(c.reply);
    UrlRequest request = get("x");
    request.timeoutMs = c.timeoutMs;
    const UrlResponse response = load(request);
    EXPECT_EQ(response.outcome, c.outcome);
    EXPECT_EQ(response.status, c.status);
    EXPECT_EQ(response.error.empty(), c.outcome == Outcome::Answered);
    server.release();
  }
  EXPECT_EQ(server.requestCount(), std::size(cases));  // the redirect's target was never asked for
}

TEST_F(UrlLoaderTest, UnreachableServersFail) {
  const UrlResponse refused = load(at("http://127.0.0.1:" + std::to_string(LoopbackServer::refusedPort()) + "/"));
  EXPECT_EQ(refused.outcome, Outcome::IoFailure);

  server.stop();
  EXPECT_EQ(load(get("api/event/ping")).outcome, Outcome::IoFailure);
}

TEST(UrlLoaderTlsTest, ASelfSignedCertificateIsRefused) {
  UrlSession session;
  LoopbackServer server(LoopbackServer::Scheme::Https);
  UrlLoader loader(session);
  std::optional<UrlResponse> outcome;
  loader.start(at(server.baseUrl() + "api/event/ping"), [&](const UrlResponse& response) { outcome = response; });
  ASSERT_TRUE(test::pumpUntil(session, [&] { return outcome.has_value(); }));
  EXPECT_EQ(outcome->outcome, Outcome::TlsFailure);
  EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(UrlLoaderTest, RefusalsAreReportedBeforeStartReturns) {
  struct Case {
    const char* name;
    UrlRequest request;
  };
  const std::string base = server.baseUrl();
  const Case cases[] = {
      {"file scheme", at("file:///etc/passwd")},
      {"ftp scheme", at("ftp://127.0.0.1/")},
      {"no address", at("")},
      {"not an address", at("::nonsense::")},
      {"other method", changed(at(base), [](UrlRequest& r) { r.method = "PUT"; })},
      {"get with a body", changed(at(base), [](UrlRequest& r) { r.body = "x"; })},
      {"header with a line break", changed(at(base), [](UrlRequest& r) { r.headers = {{"X-A", "1\r\nX-B: 2"}}; })},
      {"header name with a colon", changed(at(base), [](UrlRequest& r) { r.headers = {{"X-A: 1", "2"}}; })},
      {"no time-out", changed(at(base), [](UrlRequest& r) { r.timeoutMs = 0; })},
      {"no connect time-out", changed(at(base), [](UrlRequest& r) { r.connectTimeoutMs = -1; })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UrlLoader loader(session);
    int calls = 0;
    loader.start(c.request, [&](const UrlResponse& response) {
      ++calls;
      EXPECT_EQ(response.outcome, Outcome::Refused);
      EXPECT_FALSE(response.error.empty());
    });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(loader.inFlight());
    session.pump();
    EXPECT_EQ(calls, 1);
  }
  EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(UrlLoaderTest, ASecondStartWhileInFlightIsRefusedAndTheFirstStillEnds) {
  server.reply(ScriptedReply::held());
  UrlLoader loader(session);
  std::vector<Outcome> outcomes;
  const auto record = [&](const UrlResponse& response) { outcomes.push_back(response.outcome); };
  loader.start(get("first"), record);
  loader.start(get("second"), record);
  EXPECT_EQ(outcomes, std::vector<Outcome>{Outcome::Refused});
  ASSERT_TRUE(test::pumpUntil(session, [&] { return server.heldCount() == 1; }));
  server.release();
  ASSERT_TRUE(test::pumpUntil(session, [&] { return outcomes.size() == 2; }));
  EXPECT_EQ(outcomes.back(), Outcome::Answered);
}

TEST_F(UrlLoaderTest, RepliesBeyondTheCapAreDroppedButStillAnswer) {
  server.reply(ScriptedReply::answer(200, std::string(300000, '\x7f')));
  UrlRequest request = get("big");
  request.maxReplyBytes = 1000;
  const UrlResponse response = load(request);
  EXPECT_EQ(response.outcome, Outcome::Answered);
  EXPECT_EQ(response.body.size(), 1000u);
  EXPECT_TRUE(response.truncated);

  server.reply(ScriptedReply::answer(200, "small"));
  EXPECT_FALSE(load(get("small")).truncated);
}

TEST_F(UrlLoaderTest, ManyRequestsInFlightEachEndOnce) {
  std::vector<std::unique_ptr<UrlLoader>> loaders;
  std::vector<int> calls(12, 0);
  for (int i = 0; i < 12; ++i) {
    loaders.push_back(std::make_unique<UrlLoader>(session));
    loaders.back()->start(get("n" + std::to_string(i)), [&calls, i](const UrlResponse&) { ++calls[i]; });
  }
  EXPECT_EQ(session.inFlight(), 12u);
  ASSERT_TRUE(test::pumpUntil(session, [&] { return session.inFlight() == 0; }));
  session.pump();
  EXPECT_EQ(calls, std::vector<int>(12, 1));
}

TEST_F(UrlLoaderTest, NobodyIsCalledBackOnceTheLoaderOrOwnerIsGone) {
  server.reply(ScriptedReply::held());
  int calls = 0;
  auto destroyed = std::make_unique<UrlLoader>(session);
  destroyed->start(get("a"), [&](const UrlResponse&) { ++calls; });
  UrlLoader owned(session);
  auto owner = std::make_shared<int>(0);
  owned.start(get("b"), [&](const UrlResponse&) { ++calls; }, owner);
  ASSERT_TRUE(test::pumpUntil(session, [&] { return server.heldCount() == 2; }));

  destroyed.reset();
  owner.reset();
  server.release();
  ASSERT_TRUE(test::pumpUntil(session, [&] { return session.inFlight() == 0; }));
  EXPECT_EQ(calls, 0);
}

TEST_F(UrlLoaderTest, ACallbackMayDestroyItsOwnAndOtherLoaders) {
  auto first = std::make_unique<UrlLoader>(session);
  auto second = std::make_unique<UrlLoader>(session);
  int calls = 0;
  const auto destroyBoth = [&](const UrlResponse&) {
    ++calls;
    first.reset();
    second.reset();
  };
  first->start(get("a"), destroyBoth);
  second->start(get("b"), destroyBoth);
  ASSERT_TRUE(test::pumpUntil(session, [&] { return calls > 0; }));
  session.pump();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(session.inFlight(), 0u);
}

TEST_F(UrlLoaderTest, ALoaderOutlivingItsSessionCallsNobody) {
  server.reply(ScriptedReply::held());
  auto ownSession = std::make_unique<UrlSession>();
  UrlLoader loader(*ownSession);
  int calls = 0;
  loader.start(get("a"), [&](const UrlResponse&) { ++calls; });
  ownSession.reset();
  EXPECT_FALSE(loader.inFlight());
  loader.start(get("b"), [&](const UrlResponse& response) {
    ++calls;
    EXPECT_EQ(response.outcome, Outcome::Refused);
  });
  EXPECT_EQ(calls, 1);
}

TEST(UrlLoaderRuntimeTest, TheRuntimeDeliversOutcomesInItsFrames) {
  LoopbackServer server;
  HeadlessRuntime runtime;
  UrlLoader loader(runtime.urlSession());
  bool answered = false;
  loader.start(at(server.baseUrl()), [&](const UrlResponse& response) { answered = response.answered(); });
  ASSERT_TRUE(test::pumpUntil(runtime, [&] { return answered; }));
}

// A runtime that awaits transfers delivers each one's outcome in the first frame after its start,
// however long the server takes, a hung one at its time-out; one that does not never stalls.
TEST(UrlLoaderRuntimeTest, AnAwaitingRuntimesNextFrameHasTheOutcome) {
  struct Case {
    const char* name;
    bool awaits;
    ScriptedReply reply;
    int timeoutMs;
    std::optional<Outcome> afterOneFrame;
  };
  constexpr int LONG_MS = UrlRequest::DEFAULT_TIMEOUT_MS;
  for (const auto& c : std::vector<Case>{{"answered", true, ScriptedReply::answer(200), LONG_MS, Outcome::Answered},
                                         {"held past the time-out", true, ScriptedReply::held(), 300, Outcome::TimedOut},
                                         {"held, not awaited", false, ScriptedReply::held(), LONG_MS, std::nullopt}}) {
    LoopbackServer server;
    server.reply(c.reply);
    HeadlessRuntime runtime(HeadlessRuntime::Options{.awaitsTransfers = c.awaits});
    UrlLoader loader(runtime.urlSession());
    std::optional<Outcome> outcome;
    UrlRequest request = at(server.baseUrl());
    request.timeoutMs = c.timeoutMs;
    loader.start(request, [&](const UrlResponse& response) { outcome = response.outcome; });
    runtime.runFrames(1);
    EXPECT_EQ(outcome, c.afterOneFrame) << c.name;
    server.release();
  }
}

}  // namespace
}  // namespace pelloria::platform
