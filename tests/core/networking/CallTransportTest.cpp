#include <gtest/gtest.h>

#include <string>

#include "BackendStandIn.h"
#include "ProbeCall.h"
#include "core/networking/networkManager/ServiceErrorCodes.h"
#include "core/networking/networkManager/ServiceParams.h"
#include "core/networking/networkManager/calls/UserDetailsSaveNetworkCall.h"
#include "platform/runtime/HeadlessRuntime.h"
#include "support/NetPump.h"

namespace pelloria::networking {
namespace {

using platform::json::Value;
using test::BackendStandIn;
using test::Heard;
using test::ProbeCall;
using test::ScriptedReply;

// The framework builds a fresh fixture for each test, so scripted replies and edited settings do
// not carry over from one test to the next.
class CallTransportTest : public ::testing::Test {
 protected:
  // Executes the call as a service would and waits for its one answer.
  void run(const std::shared_ptr<AbstractNetworkCall>& call, Heard& heard,
           const std::shared_ptr<ServiceParams>& params = nullptr) {
    // A null params stands for the fixture's own settings. Settings and runtime both go in before
    // execute, because the constructor receives neither.
    call->setServiceParams(params ? params : settings);
    call->setRuntime(runtime);
    call->execute();
    // A failed ASSERT leaves only this helper, not the test that called it, which is why several
    // tests assert that the result exists before they read it.
    ASSERT_TRUE(test::pumpUntil(runtime, [&] { return heard.count > 0; }));
    // Two more frames give a wrongly repeated answer time to arrive. Without them the count of 1
    // would only show that the first one came.
    runtime.runFrames(2);
    EXPECT_EQ(heard.count, 1);
  }

  // Scripts one body with status 200 and fetches it through a new call without parameters.
  // signedFields names the result fields the reply's signature must cover; with the empty default,
  // unsigned replies are accepted.
  CallResult replyTo(const std::string& body, std::vector<std::string> signedFields = {}) {
    backend.answer("Probe/Get", ScriptedReply::answer(200, body));
    Heard heard;
    run(std::make_shared<ProbeCall>("Probe/Get", std::vector<KeyValuePair>{}, heard.callback(), "POST", signedFields),
        heard);
    return heard.result;
  }

  platform::HeadlessRuntime runtime;
  BackendStandIn backend;
  // Has to stay below backend, since members are initialized in declaration order and this one
  // asks backend for its settings.
  std::shared_ptr<ServiceParams> settings = backend.settings();
};

// Sends one parameter list both ways to show where the two encodings differ: the null b becomes
// "b=" in a query but a real null in the record.
TEST_F(CallTransportTest, GetSendsTheQueryAndPostTheJsonRecord) {
  backend.answer("Probe/Get", ScriptedReply::answer(200, "{}"));
  const std::vector<KeyValuePair> params{{"a", 1}, {"b", nullptr}, {"c", "x y&z"}, {"d", true}};
  Heard get;
  const auto getCall = std::make_shared<ProbeCall>("Probe/Get", params, get.callback(), "GET");
  run(getCall, get);
  Heard post;
  run(std::make_shared<ProbeCall>("Probe/Get", params, post.callback(), "POST"), post);

  const auto requests = backend.requestsTo("Probe/Get");
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].method, "GET");
  // Parameters keep their list order. In "x y&z" the space turns into %20 and the ampersand into
  // %26; left raw, the ampersand would end c and begin a parameter named z.
  EXPECT_EQ(requests[0].query, "a=1&b=&c=x%20y%26z&d=true");
  EXPECT_EQ(requests[1].method, "POST");
  EXPECT_EQ(requests[1].body, R"({"a":1,"b":null,"c":"x y&z","d":true})");
  // Comparing with a one-element list demands that the header appears exactly once, on the GET as
  // well, which has no record to describe.
  for (const auto& request : requests)
    EXPECT_EQ(request.header("Content-Type"), std::vector<std::string>{"application/json"});
}

// Starts from a=1, b=2. Setting a changes it in place, z is appended, and b disappears altogether,
// unlike a null given in the constructor's list, which is still sent as "b=".
TEST_F(CallTransportTest, SetParamValueKeepsPlacesAndNullRemoves) {
  backend.answer("Probe/Get", ScriptedReply::answer(200, "{}"));
  Heard heard;
  const auto call = std::make_shared<ProbeCall>("Probe/Get", std::vector<KeyValuePair>{{"a", 1}, {"b", 2}},
                                                heard.callback(), "GET");
  // Must be read before the edits: this first read fixes the hash, which from then on stands for
  // a=1, b=2 even though other values are sent.
  const std::string before = call->hash();
  call->setParamValue("a", 5);
  call->setParamValue("z", "last");
  call->setParamValue("b", nullptr);
  EXPECT_EQ(call->hash(), before);  // fixed at the first request
  EXPECT_EQ(call->getParamValue("b"), nullptr);
  run(call, heard);
  EXPECT_EQ(backend.requestsTo("Probe/Get")[0].query, "a=5&z=last");
}

TEST_F(CallTransportTest, AddressIsServiceTenantAndPath) {
  settings->setData(ServiceParams::PLEXA_KEY, "t?x y");  // unencoded, "?" would start a query
  // No path is given, because the two requests arrive under different tenants. They are read back
  // from the server in order of arrival.
  backend.server.reply(ScriptedReply::answer(200, "{}"));
  Heard encoded;
  run(std::make_shared<ProbeCall>("Probe/Get", std::vector<KeyValuePair>{}, encoded.callback()), encoded);

  // Only the service address is set here. The missing tenant still takes up its path segment, as
  // the literal text null.
  const auto unsetTenant = std::make_shared<ServiceParams>();
  unsetTenant->setData(ServiceParams::PLEXA_COMMON_SERVICE, backend.address());
  Heard nullTenant;
  run(std::make_shared<ProbeCall>("Probe/Get", std::vector<KeyValuePair>{}, nullTenant.callback()), nullTenant,
      unsetTenant);

  const auto requests = backend.server.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].path, "/t?x y/Probe/Get");  // as the server decodes it
  // Together with the path above, this shows that the question mark travelled escaped: nothing
  // after it was split off as a query.
  EXPECT_EQ(requests[0].query, "");
  EXPECT_EQ(requests[1].path, "/null/Probe/Get");
}

TEST_F(CallTransportTest, WithoutAnAddressOrWithADotTenantTheCallEndsBeforeExecuteReturns) {
  for (const char* tenant : {"", ".", ".."}) {
    auto params = std::make_shared<ServiceParams>();
    // An entry with no first character skips both settings and so gives the case without an
    // address. The dot entries do have one, but a path segment of one or two dots is folded away
    // when a URL is normalized, which would change the path.
    if (*tenant) {
      params->setData(ServiceParams::PLEXA_COMMON_SERVICE, backend.address());
      params->setData(ServiceParams::PLEXA_KEY, tenant);
    }
    Heard heard;
    const auto call = std::make_shared<ProbeCall>("Probe/Get", std::vector<KeyValuePair>{}, heard.callback());
    call->setServiceParams(params);
    call->setRuntime(runtime);
    // Executed directly instead of through run, and no frame is pumped before the check, so an
    // answer put off to a later frame would fail here.
    call->execute();
    EXPECT_EQ(heard.count, 1) << tenant;
    ASSERT_TRUE(heard.result);
    EXPECT_EQ(heard.result->ErrorCode, ServiceErrorCodes::NETWORK_ERROR);
  }
  // Counts over all three passes: the calls were refused before any of them reached the server.
  EXPECT_EQ(backend.server.requestCount(), 0u);
}

TEST_F(CallTransportTest, RepliesUnwrapToTheirFirstMember) {
  struct Case {
    const char* name;
    std::string body;
    int code;
    Value result;
    // Null here means the result must carry no message at all, which differs from an empty one.
    const char* message;
  };
  // In the envelope case the first member, Data, supplies Result 5 with code 0, and Other is
  // ignored. A nonzero code at the top wins before unwrapping, so "top-level code" ends with 1 and
  // no result although Data holds 5. Anything that does not parse to an object or array gives
  // 1006, as do 600 nested arrays. A first member that is null or a scalar gives 201, while a list
  // there gives 0 without a result.
  const Case cases[] = {
      {"empty", "", 1006, nullptr, nullptr},
      {"not JSON", "<html>", 1006, nullptr, nullptr},
      {"no members", "{}", 201, nullptr, nullptr},
      {"top-level code", R"({"ErrorCode":1,"ErrorMessage":"no","Data":{"Result":5}})", 1, nullptr, "no"},
      {"code as text", R"({"ErrorCode":"7"})", 7, nullptr, nullptr},
      {"envelope", R"({"Data":{"Result":5},"Other":{"Result":6}})", 0, 5, nullptr},
      {"envelope code", R"({"Data":{"ErrorCode":112,"Result":1}})", 112, 1, nullptr},
      {"list", R"([{"Result":"a"}])", 0, "a", nullptr},
      {"null envelope", R"({"Data":null})", 201, nullptr, nullptr},
      {"scalar envelope", R"({"Data":5})", 201, nullptr, nullptr},
      {"list envelope", R"({"Data":[1,2]})", 0, nullptr, nullptr},
      {"scalar top", "5", 1006, nullptr, nullptr},
      {"text top", R"("hi")", 1006, nullptr, nullptr},
      {"null top", "null", 1006, nullptr, nullptr},
      {"too deep", std::string(600, '[') + std::string(600, ']'), 1006, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    const auto result = replyTo(c.body);
    ASSERT_TRUE(result) << c.name;
    EXPECT_EQ(result->ErrorCode, c.code) << c.name;
    EXPECT_EQ(result->Result, c.result) << c.name;
    EXPECT_EQ(result->ErrorMessage, c.message ? std::optional<std::string>(c.message) : std::nullopt) << c.name;
  }
}

TEST_F(CallTransportTest, FailedTransfersEndWithTheirCodes) {
  // This server is running and ready to answer 200, so the code of its case comes from the
  // certificate and not from a failed connection.
  test::LoopbackServer tls(test::LoopbackServer::Scheme::Https);
  tls.reply(ScriptedReply::answer(200, "{}"));
  struct Case {
    const char* name;
    std::string address;
    ScriptedReply reply;
    int code;
  };
  // The 500 reply carries a well-formed envelope, yet its Result must not come through: status is
  // judged before the body. The oversized body is 1048586 spaces, ten more than 1 MiB. Cases with
  // an empty reply fail before any scripted answer matters.
  const Case cases[] = {
      {"server error", backend.address(), ScriptedReply::answer(500, R"({"Data":{"Result":1}})"), 1004},
      {"not found", backend.address(), ScriptedReply::answer(404, "{}"), 1004},
      {"cut short", backend.address(), ScriptedReply::cutShort(), 1004},
      {"over the cap", backend.address(), ScriptedReply::answer(200, std::string(1024 * 1024 + 10, ' ')), 1004},
      {"refused port", "http://127.0.0.1:" + std::to_string(test::LoopbackServer::refusedPort()), {}, 1004},
      {"untrusted certificate", "https://127.0.0.1:" + std::to_string(tls.port()), {}, 1002},
      {"not http", "ftp://127.0.0.1", {}, 1005},
  };
  for (const auto& c : cases) {
    backend.answer("Probe/Get", c.reply);
    // Changes the shared settings, so each pass points the next call at its own address while the
    // tenant stays the same.
    settings->setData(ServiceParams::PLEXA_COMMON_SERVICE, c.address);
    Heard heard;
    run(std::make_shared<ProbeCall>("Probe/Get", std::vector<KeyValuePair>{}, heard.callback()), heard);
    ASSERT_TRUE(heard.result) << c.name;
    EXPECT_EQ(heard.result->ErrorCode, c.code) << c.name;
    EXPECT_FALSE(heard.result->hasResult()) << c.name;
  }
}

TEST_F(CallTransportTest, SignedRepliesAreCheckedOverTheirListedFields) {
  // The signed texts are the listed fields in their order, followed by ts, so the number 1700
  // enters as its decimal text.
  const std::string good = BackendStandIn::sign({"k", "v", "1700"});
  struct Case {
    const char* name;
    Value envelope;
    int code;
  };
  const Value result{{"Key", "k"}, {"Value", "v"}};
  // A missing, zero or non-numeric ts fails even beside a signature that would otherwise match. A
  // failed check also replaces the reply's own code: "empty sign" brings 5 and ends with 501.
  // Without a result, or with an empty list, nothing is checked, so code 3 passes through
  // unchanged.
  const Case cases[] = {
      {"good", {{"Result", result}, {"sign", good}, {"ts", 1700}}, 0},
      {"ts as text", {{"Result", result}, {"sign", good}, {"ts", "1700"}}, 0},
      {"wrong", {{"Result", result}, {"sign", BackendStandIn::sign({"k", "other", "1700"})}, {"ts", 1700}}, 501},
      {"upper case", {{"Result", result}, {"sign", "X" + good.substr(1)}, {"ts", 1700}}, 501},
      {"empty sign", {{"ErrorCode", 5}, {"Result", result}, {"sign", ""}, {"ts", 1700}}, 501},
      {"no ts", {{"Result", result}, {"sign", good}}, 501},
      {"ts zero", {{"Result", result}, {"sign", good}, {"ts", 0}}, 501},
      {"ts not a number", {{"Result", result}, {"sign", good}, {"ts", "abc"}}, 501},
      {"empty list is not checked", {{"Result", Value::array()}}, 0},
      {"no result is not checked", {{"ErrorCode", 3}}, 3},
  };
  for (const auto& c : cases) {
    const auto reply = replyTo(platform::json::stringify(Value{{"Data", c.envelope}}), {"Key", "Value"});
    EXPECT_EQ(reply->ErrorCode, c.code) << c.name;
    if (c.code == 501) {
      EXPECT_EQ(reply->Result, result) << c.name;  // kept
    }
  }
  // A list signs entry after entry, with ts once at the end: a, 1, b, 2, 9.
  const std::string listSign = BackendStandIn::sign({"a", "1", "b", "2", "9"});
  const Value list = Value::array({Value{{"Key", "a"}, {"Value", 1}}, Value{{"Key", "b"}, {"Value", 2}}});
  EXPECT_EQ(replyTo(platform::json::stringify(Value{{"Data", {{"Result", list}, {"sign", listSign}, {"ts", 9}}}}),
                    {"Key", "Value"})
                ->ErrorCode,
            0);
}

TEST_F(CallTransportTest, SignedRequestsCarryTsAndSignAsTexts) {
  backend.answer("User/Details/Save", ScriptedReply::answer(200, R"({"Data":{"Result":true}})"));
  settings->setData(ServiceParams::USER_AUTH_TOKEN, "token");
  UserDetailsSaveNetworkCall::Profile profile;
  profile.username = "Ann";
  profile.email = "a@b.example";
  profile.subscriptionFlag = 1;
  Heard unstamped;
  run(std::make_shared<UserDetailsSaveNetworkCall>(profile, unstamped.callback()), unstamped);
  // Set between the two sends on the same settings object, so the server time is the only
  // difference between the requests.
  settings->setData(ServiceParams::START_SERVER_TIME, "1699999000000");
  Heard stamped;
  run(std::make_shared<UserDetailsSaveNetworkCall>(profile, stamped.callback()), stamped);

  const auto requests = backend.requestsTo("User/Details/Save");
  ASSERT_EQ(requests.size(), 2u);
  const auto first = BackendStandIn::bodyOf(requests[0]);
  EXPECT_FALSE(first.contains("ts"));
  // Fields that were never filled in add nothing to the signed texts, which leaves the name, the
  // address and the flag as "1".
  EXPECT_EQ(first["sign"], BackendStandIn::sign({"Ann", "a@b.example", "1"}));
  EXPECT_EQ(first["city"], nullptr);  // sent as null, signed as empty
  const auto second = BackendStandIn::bodyOf(requests[1]);
  EXPECT_EQ(second["ts"], "1699999000000");
  // The time goes last. The token is sent too but is not among the signed texts.
  EXPECT_EQ(second["sign"], BackendStandIn::sign({"Ann", "a@b.example", "1", "1699999000000"}));
  EXPECT_EQ(second["subscriptionFlag"], 1);
  EXPECT_EQ(second["userAuthToken"], "token");
}

TEST(CallContractTest, IdsCountUpAndHashesEscapeCommas) {
  const ProbeCall first("A/B", {});
  const ProbeCall second("A/B", {});
  // Holds because no other call is constructed between these two; the ids come from one running
  // count.
  EXPECT_EQ(second.uniqueId(), first.uniqueId() + 1);
  EXPECT_EQ(ProbeCall("Misc/GetServerTime", {}).hash(), "Misc/GetServerTime");
  // A null keeps its empty place between the commas, so leaving out y cannot look like a shorter
  // list.
  ProbeCall withNull("A/B", {{"x", "a"}, {"y", nullptr}, {"z", 1}});
  EXPECT_EQ(withNull.hash(), "A/B,a,,1");
  // Joined without escaping, both lists would read A/B,a,b,c, and two different calls would share
  // one hash.
  ProbeCall left("A/B", {{"x", "a,b"}, {"y", "c"}});
  ProbeCall right("A/B", {{"x", "a"}, {"y", "b,c"}});
  EXPECT_NE(left.hash(), right.hash());
  EXPECT_EQ(ProbeCall("ABTest/UserGroup/Get", {}).batchMethodName(), "ABTestUserGroupGet");
}

// The base class is executed without settings or runtime, so the answer has to come from inside
// execute itself.
TEST(CallContractTest, ABareCallEndsAtOnceWithBadResult) {
  Heard heard;
  const auto call = std::make_shared<AbstractNetworkCall>("Bare", std::vector<KeyValuePair>{}, heard.callback());
  call->execute();
  ASSERT_EQ(heard.count, 1);
  EXPECT_EQ(heard.result->ErrorCode, ServiceErrorCodes::BAD_RESULT);
  call->stop();
  EXPECT_EQ(heard.count, 1);  // finishes once
}

}  // namespace
}  // namespace pelloria::networking
