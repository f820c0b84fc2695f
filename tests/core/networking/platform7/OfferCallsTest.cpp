/*
 * Sends the offer calls and the 6x sign-in call to a loopback server and checks both the request
 * received and the result given to the callback. run() builds a call with its own callback, gives
 * it settings and runtime, executes it and pumps until the answer is in. The expected URL is the
 * module address, the key and the relative path, with tokens and format=json in the query. Tables
 * of cases set a reply beside the result it must give.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/networking/networkManager/ServiceParams.h"
#include "core/networking/platform7/networkManager/calls/AbstractOfferNetworkCall.h"
#include "core/networking/platform7/networkManager/calls/UserAuthenticate6xNetworkCall.h"
#include "platform/runtime/HeadlessRuntime.h"
#include "support/LoopbackServer.h"
#include "support/NetPump.h"

namespace pelloria::networking::platform7 {
namespace {

using platform::json::Value;
using test::ScriptedReply;

constexpr const char* KEY = "dummy-plexa7-key";  // made up for the tests

class OfferCallsTest : public ::testing::Test {
 protected:
  OfferCallsTest() {
    settings->setData(ServiceParams::PLEXA7_KEY, KEY);
    settings->setData(ServiceParams::USER7_AUTH_TOKEN, "tok7");
    settings->setData(ServiceParams::PLATFORM_USER_ID, "u 42");
  }
  std::string module() const { return "http://127.0.0.1:" + std::to_string(server.port()) + "/offers"; }
  std::string pathOf(const std::string& relative) const { return std::string("/offers/") + KEY + "/" + relative; }

  // Executes the call as a platform-7 service does and waits for its one answer.
  CallResult run(const std::function<std::shared_ptr<AbstractNetworkCall>(CallCallback)>& make,
                 std::string* pathSent = nullptr) {
    int heard = 0;
    CallResult result;
    // The callback writes to locals by reference, so run() must not return before the answer is
    // in. It waits for the first answer, then runs two more frames in which a second one would
    // show up.
    const auto call = make([&](const CallResult& r) {
      ++heard;
      result = r;
    });
    const auto* platformCall = dynamic_cast<AbstractPlatformNetworkCall*>(call.get());
    // The key, the token and the user id come from the settings, so the call gets them before
    // execute().
    call->setServiceParams(settings);
    call->setRuntime(runtime);
    call->execute();
    if (pathSent) *pathSent = platformCall->path();
    EXPECT_TRUE(test::pumpUntil(runtime, [&] { return heard > 0; }));
    runtime.runFrames(2);
    EXPECT_EQ(heard, 1);
    return result;
  }

  platform::HeadlessRuntime runtime;
  test::LoopbackServer server;
  std::shared_ptr<ServiceParams> settings = std::make_shared<ServiceParams>();
};

struct OfferCase {
  const char* name;
  std::function<std::shared_ptr<AbstractNetworkCall>(const std::string&, CallCallback)> make;
  std::string path;  // as sent, percent-encoded
  std::string decodedPath;  // as the server reads it
  std::string echoField;  // empty: the reply is handed on as parsed
  std::string echoValue;
};

const std::vector<OfferCase>& offerCases() {
  // In the user case me is replaced by the user id from the settings, u 42. The slash in o/1 is
  // sent as %2F and so stays inside one segment; the server's decoded path no longer shows this,
  // hence the two path columns.
  static const std::vector<OfferCase> cases = {
      {"active", [](const std::string& m, CallCallback c) { return std::make_shared<GetAllActiveOffersNetworkCall>(m, c); },
       "offer/active", "offer/active", "", ""},
      {"user", [](const std::string& m, CallCallback c) { return std::make_shared<GetUserOffersNetworkCall>(m, "me", std::nullopt, c); },
       "offer/user/u%2042", "offer/user/u 42", "", ""},
      {"code", [](const std::string& m, CallCallback c) { return std::make_shared<GetOfferCodeNetworkCall>(m, "o/1", c); },
       "offer/o%2F1/offercode", "offer/o/1/offercode", "OfferId", "o/1"},
      {"accept", [](const std::string& m, CallCallback c) { return std::make_shared<AcceptOfferNetworkCall>(m, "c 9", c); },
       "offer/c%209/accept", "offer/c 9/accept", "OfferCode", "c 9"},
      {"complete", [](const std::string& m, CallCallback c) { return std::make_shared<UserCompleteOfferNetworkCall>(m, "o1", c); },
       "offer/o1/user/complete", "offer/o1/user/complete", "OfferId", "o1"},
      {"reward", [](const std::string& m, CallCallback c) { return std::make_shared<UserRewardedNetworkCall>(m, "o1", c); },
       "offer/o1/user/reward", "offer/o1/user/reward", "OfferId", "o1"},
  };
  return cases;
}

TEST_F(OfferCallsTest, EveryOfferCallGetsItsPathWithTheTokenAndJsonFormat) {
  server.reply(ScriptedReply::answer(200, "{\"Offers\":[1]}"));
  for (const auto& c : offerCases()) {
    std::string sent;
    const CallResult result = run([&](CallCallback cb) { return c.make(module(), cb); }, &sent);
    // The server keeps earlier requests, so the last one belongs to this round.
    const auto request = server.requests().back();
    EXPECT_EQ(request.method, "GET") << c.name;
    EXPECT_EQ(sent, c.path) << c.name;
    EXPECT_EQ(request.path, pathOf(c.decodedPath)) << c.name;
    EXPECT_EQ(request.query, "authToken=tok7&format=json") << c.name;
    EXPECT_EQ(request.header("Content-Type"), std::vector<std::string>{"application/json"});
    ASSERT_TRUE(result) << c.name;
    EXPECT_EQ(result->ErrorCode, 0);
    Value expected = {{"Offers", {1}}};
    // Calls for one offer add the id or code they were made with; the two listing calls add
    // nothing.
    if (!c.echoField.empty()) expected[c.echoField] = c.echoValue;
    EXPECT_EQ(result->Result, expected) << c.name;
  }
}

TEST_F(OfferCallsTest, RepliesAreHandedOnOrMappedByTheirCode) {
  // The status alone does not decide: 500 with Code 7 gives error 7, 404 without Code gives 0, and
  // an empty 500 gives 1004. Plain text or an array passes through a listing call as it is, while
  // a call for one offer needs an object and answers 1006. An empty 200 becomes an empty object
  // there.
  const struct {
    ScriptedReply reply;
    Value plain;   // what the two listing calls hand on
    Value mapped;  // what the four calls for one offer give, without the echoed id
    int mappedCode;
  } cases[] = {
      {ScriptedReply::answer(200, ""), "", Value::object(), 0},
      {ScriptedReply::answer(500, "{\"Code\":7,\"Text\":\"no\"}"), {{"Code", 7}, {"Text", "no"}},
       {{"Code", 7}, {"Text", "no"}, {"ErrorCode", 7}}, 7},
      {ScriptedReply::answer(404, "{\"Text\":\"gone\"}"), {{"Text", "gone"}}, {{"Text", "gone"}}, 0},  // no "Code": success
      {ScriptedReply::answer(500, ""), {{"ErrorCode", 1004}}, {{"ErrorCode", 1004}}, 1004},
      {ScriptedReply::answer(200, "not json"), "not json", nullptr, 1006},
      {ScriptedReply::answer(200, "[1,2]"), {1, 2}, nullptr, 1006},
  };
  for (const auto& c : cases) {
    server.reply(c.reply);
    const auto plain = run([&](CallCallback cb) { return std::make_shared<GetAllActiveOffersNetworkCall>(module(), cb); });
    EXPECT_EQ(plain->Result, c.plain) << c.reply.body;
    const auto mapped = run([&](CallCallback cb) { return std::make_shared<GetOfferCodeNetworkCall>(module(), "o1", cb); });
    EXPECT_EQ(mapped->ErrorCode, c.mappedCode) << c.reply.body;
    // A null in mapped marks the replies that could not be mapped: the result then holds just the
    // code, without OfferId. The 1004 case does carry the id.
    Value expected = c.mapped.is_null() ? Value{{"ErrorCode", 1006}} : c.mapped;
    if (!c.mapped.is_null()) expected["OfferId"] = "o1";
    EXPECT_EQ(mapped->Result, expected) << c.reply.body;
  }
}

TEST_F(OfferCallsTest, RefusedCallsSendNothing) {
  // Percent-encoding leaves dots as they are, so these two ids would act as path steps rather than
  // names. The calls end with 1005 before anything is sent, yet still answer once and echo the id.
  const struct {
    const char* name;
    std::string module;
    std::string offerId;
  } cases[] = {{"no module address", "", "o1"}, {"a dot id", module(), "."}, {"a dot-dot id", module(), ".."}};
  for (const auto& c : cases) {
    const auto result = run([&](CallCallback cb) { return std::make_shared<UserRewardedNetworkCall>(c.module, c.offerId, cb); });
    EXPECT_EQ(result->ErrorCode, 1005) << c.name;
    EXPECT_EQ(result->Result, Value({{"ErrorCode", 1005}, {"OfferId", c.offerId}})) << c.name;
  }
  EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(OfferCallsTest, WithoutSettingsTheTokenIsLeftOutAndMeNamesNull) {
  server.reply(ScriptedReply::answer(200, "{}"));
  // run() reads this member when it is called, so the fixture's values are gone. The key and me
  // then each become null in the path, while authToken is dropped from the query.
  settings = std::make_shared<ServiceParams>();
  run([&](CallCallback cb) { return std::make_shared<GetUserOffersNetworkCall>(module(), "me", "friends", cb); });
  const auto request = server.requests().back();
  EXPECT_EQ(request.path, "/offers/null/offer/user/null");
  EXPECT_EQ(request.query, "target=friends&format=json");
}

TEST_F(OfferCallsTest, TwoEqualCallsAreBothSent) {
  server.reply(ScriptedReply::answer(200, "{}"));
  // Neither call may be dropped or answered from the other's reply.
  for (int i = 0; i < 2; ++i)
    run([&](CallCallback cb) { return std::make_shared<GetAllActiveOffersNetworkCall>(module(), cb, true); });
  EXPECT_EQ(server.requestCount(), 2u);
}

TEST_F(OfferCallsTest, PlatformSevenSignInReadsTheCodeAsItsErrorCode) {
  // This call sends the session token as userAuthToken6x; the tok7 from the fixture does not
  // appear in its query.
  settings->setData(ServiceParams::USER_AUTH_TOKEN, "session");
  // A Code in the body becomes the error code, 12 in the second case. An object without one, or an
  // empty 200, counts as 0, and text that is not JSON gives 1006.
  const struct {
    ScriptedReply reply;
    int code;
  } cases[] = {
      {ScriptedReply::answer(200, "{\"AccessToken\":\"a\",\"UserId\":\"u\"}"), 0},
      {ScriptedReply::answer(200, "{\"Code\":12}"), 12},
      {ScriptedReply::answer(200, ""), 0},
      {ScriptedReply::answer(200, "oops"), 1006},
      {ScriptedReply::answer(500, ""), 1004},  // the transport's own code is kept
  };
  for (const auto& c : cases) {
    server.reply(c.reply);
    const auto result = run([&](CallCallback cb) { return std::make_shared<UserAuthenticate6xNetworkCall>(module(), cb); });
    EXPECT_EQ(result->ErrorCode, c.code) << c.reply.body;
    EXPECT_EQ(server.requests().back().path, pathOf("user/authenticate6x"));
    EXPECT_EQ(server.requests().back().query, "userAuthToken6x=session&format=json");
  }
}

}  // namespace
}  // namespace pelloria::networking::platform7
