/*
 * Drives the common service through its public operations, checking what the backend receives and
 * what the callbacks hear. One table of operations with their expected requests feeds both the
 * request test and the trace test. The fixture scripts the startup and transaction id replies and
 * fills the settings; start then initializes the service, waits for its started event and pins the
 * server time, so that stamps and signatures can be worked out in advance. Operations come after
 * that startup. Further tests cover missing settings, signed replies, caching, batching and a
 * disabled service.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BackendStandIn.h"
#include "ProbeCall.h"
#include "core/TraceCapture.h"
#include "core/networking/CommonService.h"
#include "core/networking/networkManager/NetworkManagerEvent.h"
#include "core/networking/networkManager/ServiceErrorCodes.h"
#include "core/networking/networkManager/ServiceParams.h"
#include "core/networking/networkManager/calls/GameDataGetListNetworkCall.h"
#include "core/networking/networkManager/calls/StoreBuyExternalNetworkCall.h"
#include "core/networking/networkManager/calls/UserInventoryGetAllNetworkCall.h"
#include "core/networking/networkManager/calls/UserInventoryGetCategoryNetworkCall.h"
#include "core/networking/networkManager/calls/UserInventoryGetNetworkCall.h"
#include "core/networking/networkManager/calls/UserPlexaDataGetListNetworkCall.h"
#include "core/networking/networkManager/clusters/IABTestCluster.h"
#include "core/networking/networkManager/clusters/IGameDataCluster.h"
#include "core/networking/networkManager/clusters/IGameLeaderBoardCluster.h"
#include "core/networking/networkManager/clusters/IInventoryCluster.h"
#include "core/networking/networkManager/clusters/ILeaderBoardCluster.h"
#include "core/networking/networkManager/clusters/IStoreCluster.h"
#include "core/networking/networkManager/clusters/IUserDataCluster.h"
#include "core/plexa/FakeHostingPage.h"
#include "platform/runtime/HeadlessRuntime.h"
#include "support/NetPump.h"

namespace pelloria::networking {
namespace {

using platform::json::Value;
using test::BackendStandIn;
using test::Heard;
using test::ScriptedReply;

// The server time text that start puts into the settings. The table signs with it as well, so the
// two must stay the same.
constexpr const char* TS = "5000";
// Transaction writes ask here for an id before they are sent. The fixture answers 77, the id found
// in the expected bodies and signatures.
constexpr const char* ID_PATH = "Security/TransactionUniqIdCreate";

// One call of the common service as the platform receives it.
struct Row {
  // Put into the failure trace, since the checks run in a loop and several rows share one path.
  const char* name;
  // Takes the service and a callback, so a row can be run by different tests, each with its own
  // listener.
  std::function<void(CommonService&, CallCallback)> call;
  std::string path;
  std::string method;
  // Compared as exact text, so parameter order and escaping count. It is read for GET rows only;
  // the others are judged by their body.
  std::string query;  // GET
  Value body = {};    // POST: the parameters in list order
};

// The order of the texts matters: they are given as the call signs them, with ts last when there
// is one, and absent parameters are simply left out.
std::string sign(std::initializer_list<std::string> texts) { return BackendStandIn::sign(texts); }

// Builds the rows anew on each call, including their signatures, which rely on the fixture's id 77
// and on TS.
std::vector<Row> callTable() {
  using Time = std::chrono::system_clock::time_point;
  // Values that a row does not pass itself come from the fixture's settings: "units by category"
  // gives a category, a flag and a filter, and externalGameId=game-1 is added from GAME_KEY. An
  // absent argument has two outcomes: the external buy drops its transactionType, while the free
  // items send it as null. Either way it adds nothing to a signature. The leading false of most
  // operations keeps the call out of the batch.
  return {
      {"units by category",
       [](CommonService& s, CallCallback cb) { s.store().callPurchasableUnitGetListByCategoryKey(false, "cat 1", true, "free", cb); },
       "PurchasableUnit/GetListByCategoryKey", "GET", "categoryKey=cat%201&recursive=true&isFreeFilter=free&externalGameId=game-1"},
      {"units by keys", [](CommonService& s, CallCallback cb) { s.store().callPurchasableUnitGetList(false, {{"a", "b", "c"}}, cb); },
       "PurchasableUnit/GetList", "POST", "", {{"keys", "a,b,c"}}},
      {"units without keys", [](CommonService& s, CallCallback cb) { s.store().callPurchasableUnitGetList(false, std::nullopt, cb); },
       "PurchasableUnit/GetList", "POST", "", {{"keys", ""}}},
      {"buy", [](CommonService& s, CallCallback cb) { s.store().callStoreBuy(false, "k,1;", "pay", 5, "type", "comment", std::nullopt, cb); },
       "Store/Buy", "POST", "",
       {{"userSessionKey", "session-1"}, {"keyQuantitySaleKeyList", "k,1;"}, {"paymentKey", "pay"}, {"totalPrice", 5},
        {"transactionType", "type"}, {"transactionComment", "comment"}, {"transactionUniqId", 77}, {"ts", TS},
        {"sign", sign({"k,1;", "pay", "5", "77", TS})}}},
      {"external buy with cents",
       [](CommonService& s, CallCallback cb) {
         // Built directly to send a price with cents. The price must sign as the same text it is
         // sent as, "4.99", while the whole price in the next row signs as "5" without decimals.
         // The discount is signed after the transaction id: k,1; then pay, 4.99, 77, d1 and 5000.
         s.executeCall(std::make_shared<StoreBuyExternalNetworkCall>("k,1;", "pay", 4.99, "type", "comment", "d1", cb));
       },
       "Store/BuyExternal", "POST", "",
       {{"userSessionKey", "session-1"}, {"keyQuantitySaleKeyList", "k,1;"}, {"paymentKey", "pay"}, {"totalPrice", 4.99},
        {"transactionType", "type"}, {"transactionComment", "comment"}, {"discountTypeKeyList", "d1"},
        {"transactionUniqId", 77}, {"ts", TS}, {"sign", sign({"k,1;", "pay", "4.99", "77", "d1", TS})}}},
      {"external buy, whole price",
       [](CommonService& s, CallCallback cb) { s.store().callStoreBuyExternal("k,1;", "pay", 5, std::nullopt, "c", std::nullopt, cb); },
       "Store/BuyExternal", "POST", "",
       {{"userSessionKey", "session-1"}, {"keyQuantitySaleKeyList", "k,1;"}, {"paymentKey", "pay"}, {"totalPrice", 5},
        {"transactionComment", "c"}, {"transactionUniqId", 77}, {"ts", TS}, {"sign", sign({"k,1;", "pay", "5", "77", TS})}}},
      {"free items", [](CommonService& s, CallCallback cb) { s.store().callStoreGetFree(false, "k,2;", std::nullopt, "c", cb); },
       "Store/GetFree", "POST", "",
       {{"keyAndQuantityList", "k,2;"}, {"transactionType", nullptr}, {"transactionComment", "c"},
        {"userSessionKey", "session-1"}, {"transactionUniqId", 77}, {"ts", TS}, {"sign", sign({"k,2;", "77", TS})}}},
      {"unit", [](CommonService& s, CallCallback cb) { s.store().callPurchasableUnitGetNetworkCall(false, "unit", cb); },
       "PurchasableUnit/Get", "GET", "key=unit"},
      {"external promo code",
       [](CommonService& s, CallCallback cb) { s.store().callStorePromoCodeValidateExternalNetworkCall(false, "k,1;", "gold", std::nullopt, cb); },
       "Store/PromoCodeValidateExternal", "POST", "",
       {{"userSessionKey", "session-1"}, {"keyQuantitySaleKeyList", "k,1;"}, {"currencyKey", "gold"}}},
      {"internal promo code",
       [](CommonService& s, CallCallback cb) { s.store().callStorePromoCodeValidateInternalNetworkCall(false, "k,1;", "gold", "P1", cb); },
       "Store/PromoCodeValidateInternal", "POST", "",
       {{"userSessionKey", "session-1"}, {"keyQuantitySaleKeyList", "k,1;"}, {"currencyKey", "gold"}, {"promoCodeKey", "P1"}}},
      {"whole inventory", [](CommonService& s, CallCallback cb) { s.inventory().callUserInventoryGetAll(false, "u2", false, cb); },
       "User/Inventory/GetAll", "GET", "userId=u2&includeEmpty=false&authorizationKey=auth-1"},
      {"inventory save", [](CommonService& s, CallCallback cb) { s.inventory().callUserInventorySaveList(false, "k,3;", "t", "c", cb); },
       "User/Inventory/SaveList", "POST", "",
       {{"keyAndQuantityList", "k,3;"}, {"transactionType", "t"}, {"transactionComment", "c"},
        {"userSessionKey", "session-1"}, {"transactionUniqId", 77}, {"ts", TS}, {"sign", sign({"k,3;", "77", TS})}}},
      {"own category", [](CommonService& s, CallCallback cb) { s.inventory().callUserInventoryGetCategory(false, std::nullopt, "cat", true, cb); },
       "User/Inventory/GetCategory", "GET", "userId=player-1&categoryKey=cat&recursive=true&authorizationKey=auth-1"},
      {"own item", [](CommonService& s, CallCallback cb) { s.inventory().callUserInventoryGet(false, "item", "me", cb); },
       "User/Inventory/Get", "GET", "key=item&userId=player-1&authorizationKey=auth-1"},
      {"another's item", [](CommonService& s, CallCallback cb) { s.inventory().callUserInventoryGet(false, "item", "u3", cb); },
       "User/Inventory/Get", "GET", "key=item&userId=u3&authorizationKey=auth-1"},
      {"user data", [](CommonService& s, CallCallback cb) { s.userData().callUserPlexaDataGetList(false, "k1,k2", "p1", cb); },
       "User/PlexaData/GetList", "POST", "", {{"keys", "k1,k2"}, {"logins", "p1"}, {"authorizationKey", "auth-1"}}},
      {"user data save",
       [](CommonService& s, CallCallback cb) {
         // The date goes out as milliseconds since the clock's epoch, so 1234 ms arrives as 1234
         // and not as 1 second. It is not signed; only key, value and ts are.
         s.userData().callUserPlexaDataSave(false, "key", "value", Time(std::chrono::milliseconds(1234)), "ref", "public", cb);
       },
       "User/PlexaData/Save", "POST", "",
       {{"key", "key"}, {"value", "value"}, {"expirationDate", 1234}, {"referralUserLogin", "ref"}, {"access", "public"},
        {"authorizationKey", "auth-1"}, {"userAuthToken", "session-1"}, {"ts", TS}, {"sign", sign({"key", "value", TS})}}},
      {"user data save without a date",
       [](CommonService& s, CallCallback cb) { s.userData().callUserPlexaDataSave(false, "key", std::nullopt, std::nullopt, std::nullopt, "a", cb); },
       "User/PlexaData/Save", "POST", "",
       {{"key", "key"}, {"value", nullptr}, {"expirationDate", nullptr}, {"referralUserLogin", nullptr}, {"access", "a"},
        {"authorizationKey", "auth-1"}, {"userAuthToken", "session-1"}, {"ts", TS}, {"sign", sign({"key", TS})}}},
      {"universal page",
       [](CommonService& s, CallCallback cb) { s.leaderBoard().callUniversalLeaderboardGetPage(false, "lb", "week", 10, 2, 0, "u1,u2", "d1", cb); },
       "UniversalLeaderboard/GetPage", "POST", "",
       {{"leaderboardKey", "lb"}, {"timeFrame", "week"}, {"pageSize", 10}, {"pageNumber", 2}, {"offset", 0},
        {"userIds", "u1,u2"}, {"userDataKeys", "d1"}, {"authorizationKey", "auth-1"}}},
      {"universal save", [](CommonService& s, CallCallback cb) { s.leaderBoard().callUniversalLeaderboardSavePoints(false, "lb", 12.5, true, cb); },
       "UniversalLeaderboard/SavePoints", "POST", "",
       {{"leaderboardKey", "lb"}, {"value", 12.5}, {"isReplaceValue", true}, {"userSessionKey", "session-1"}, {"ts", TS},
        {"sign", sign({"12.5", "true", TS})}}},
      {"game data, empty division", [](CommonService& s, CallCallback cb) { s.gameData().callGameDataGet(false, "", "k1", cb); },
       "GameData/Get", "GET", "gameDivision=default&key=k1&externalGameId=game-1"},
      {"game data list", [](CommonService& s, CallCallback cb) { s.gameData().callGameDataGetList(false, "div", "k1,k2", cb); },
       "GameData/GetList", "POST", "", {{"gameDivision", "div"}, {"keys", "k1,k2"}, {"externalGameId", "game-1"}}},
      {"assign to group", [](CommonService& s, CallCallback cb) { s.abTest().callABTestAssignUserToGroupNetworkCall(false, "t1", "g1", cb); },
       "ABTest/AssignUserToGroup", "POST", "", {{"testKey", "t1"}, {"groupKey", "g1"}, {"userSessionKey", "session-1"}}},
      {"tests", [](CommonService& s, CallCallback cb) { s.abTest().callABTestGetListNetworkCall(false, cb); }, "ABTest/GetList", "GET", ""},
      {"test", [](CommonService& s, CallCallback cb) { s.abTest().callABTestGetNetworkCall(false, "t1", cb); }, "ABTest/Get", "GET", "key=t1"},
      {"user group", [](CommonService& s, CallCallback cb) { s.abTest().callABTestUserGroupGetNetworkCall(false, "t1", true, cb); },
       "ABTest/UserGroup/Get", "POST", "", {{"testKey", "t1"}, {"autoAssign", true}, {"userSessionKey", "session-1"}}},
      {"user tests", [](CommonService& s, CallCallback cb) { s.abTest().callABTestUserTestGetListNetworkCall(false, cb); },
       "ABTest/UserTest/GetList", "GET", "userSessionKey=session-1"},
      {"game page, no division",
       [](CommonService& s, CallCallback cb) { s.gameLeaderBoard().callGameLeaderboardGetPageNetworkCall(false, "g", std::nullopt, "all", 5, 1, 0, "p1", cb); },
       "GameLeaderboard/GetPage", "POST", "",
       {{"gameKey", "g"}, {"gameDivision", "default"}, {"timeFrame", "all"}, {"pageSize", 5}, {"pageNumber", 1},
        {"offset", 0}, {"logins", "p1"}, {"authorizationKey", "auth-1"}}},
      {"game save", [](CommonService& s, CallCallback cb) { s.gameLeaderBoard().callGameLeaderboardSave(false, "g", "div", 5, false, cb); },
       "GameLeaderboard/Save", "POST", "",
       {{"gameKey", "g"}, {"gameDivision", "div"}, {"value", 5}, {"isReplaceValue", false}, {"ts", TS},
        {"userAuthToken", "session-1"}, {"sign", sign({"5", "false", TS})}}},
  };
}

class CommonServiceTest : public ::testing::Test {
 protected:
  // Everything the startup needs is in place before start runs: scripted replies, settings, and
  // the listener whose flag start waits for.
  CommonServiceTest() {
    // Answers the time request made during startup. start later overwrites the learnt value, so
    // this number does not show up in the expected requests.
    backend.answerEnvelope("Misc/GetServerTime", {{"Result", "1700000000000"}});
    backend.answerEnvelope(ID_PATH, {{"Result", 77}});
    // The texts reappear under other names in the requests: the session token as userSessionKey or
    // userAuthToken, the authorization key as authorizationKey, the login wherever a player id is
    // absent or "me", and the game key as externalGameId.
    settings->setData(ServiceParams::USER_AUTH_TOKEN, "session-1");
    settings->setData(ServiceParams::AUTHORIZATION_KEY, "auth-1");
    settings->setData(ServiceParams::LOGIN, "player-1");
    settings->setData(ServiceParams::GAME_KEY, "game-1");
    // Registered before the service is initialized, because a started event sent earlier than this
    // would be missed and the wait in start would run out.
    service->addEventListener(NetworkManagerEvent::NETWORK_MANAGER_INITIATED, _onStarted);
  }

  // A disabled service is not waited for; that test only needs the operation's immediate answer.
  void start(bool enabled = true) {
    service->initialize(enabled, 3600, settings, false);
    if (enabled) {
      ASSERT_TRUE(test::pumpUntil(runtime, [&] { return started; }));
    }
    // Written after the started event so that it replaces the time learnt at startup. The service
    // holds the same settings object, so later calls stamp and sign with this text.
    settings->setData(ServiceParams::START_SERVER_TIME, TS);
  }

  // Runs one operation and waits for its one answer.
  void run(const std::function<void(CommonService&, CallCallback)>& call, Heard& heard) {
    // The listener belongs to the caller and is still there after the wait, so the test can look
    // at the result and count.
    call(*service, heard.callback());
    ASSERT_TRUE(test::pumpUntil(runtime, [&] { return heard.count > 0; }));
  }

  // Declared before the service that is built on it, so it is also destroyed after it.
  platform::HeadlessRuntime runtime;
  BackendStandIn backend;
  std::shared_ptr<ServiceParams> settings = backend.settings();
  // Created but not initialized here, which lets a test exchange the settings or script other
  // replies before startup.
  std::shared_ptr<CommonService> service = std::make_shared<CommonService>(runtime);
  // Set by the listener below and polled by the waits for startup.
  bool started = false;

 private:
  // Member initializers run before the constructor body, so the listener exists by the time the
  // body registers it.
  platform::Listener _onStarted = platform::makeListener([this](platform::Event&) { started = true; });
};

TEST_F(CommonServiceTest, EveryCallSendsItsPathMethodParametersAndSignature) {
  start();
  for (const auto& row : callTable()) {
    SCOPED_TRACE(row.name);
    // Several rows go to the same path, for example both saves to User/PlexaData/Save, so the test
    // looks for one request more than before instead of a fixed total. That also shows that the
    // two PurchasableUnit/GetList rows, whose keys differ, do not answer each other from the
    // cache.
    const auto before = backend.requestsTo(row.path).size();
    Heard heard;
    run(row.call, heard);
    const auto requests = backend.requestsTo(row.path);
    ASSERT_EQ(requests.size(), before + 1);
    const auto& request = requests.back();
    EXPECT_EQ(request.method, row.method);
    if (row.method == "GET")
      EXPECT_EQ(request.query, row.query);
    else
      EXPECT_EQ(BackendStandIn::bodyOf(request), row.body);
  }
  // The three transaction writes took their id with the session token and no settings text.
  const auto idCalls = backend.requestsTo(ID_PATH);
  // Guards the call to back below, which is undefined on an empty vector.
  ASSERT_FALSE(idCalls.empty());
  EXPECT_EQ(BackendStandIn::bodyOf(idCalls.back()), Value({{"settings", nullptr}, {"userSessionKey", "session-1"}}));
}

TEST_F(CommonServiceTest, UnsetSettingsLeaveTheirParametersOutAndSignAnEmptyTs) {
  // Starts over with an object that lacks login, session, authorization and game key, so the
  // parameters drawn from them should vanish from the requests.
  settings = std::make_shared<ServiceParams>();
  // These three are the minimum: address and tenant form the URL, and the third is needed for
  // signing. The dereference relies on the backend having set each of them.
  for (const char* key : {ServiceParams::PLEXA_COMMON_SERVICE, ServiceParams::PLEXA_KEY, ServiceParams::MD_5_SIGN})
    settings->setData(key, *backend.settings()->getData(key));
  backend.answerEnvelope("Misc/GetServerTime", {{"ErrorCode", 0}});  // no server time learnt
  // start is not used, as it would write TS into the settings and put a ts in the signed bodies.
  service->initialize(true, 3600, settings, false);
  ASSERT_TRUE(test::pumpUntil(runtime, [&] { return started; }));
  // The signatures here cover the values alone, "3" and "false" in the first case, since there is
  // no time to append. A division that is empty or absent is sent as default in both, just as it
  // is when the settings are complete.
  const struct {
    std::function<void(CommonService&, CallCallback)> call;
    std::string path;
    Value body;
  } cases[] = {
      {[](CommonService& s, CallCallback cb) { s.leaderBoard().callUniversalLeaderboardSavePoints(false, "lb", 3, false, cb); },
       "UniversalLeaderboard/SavePoints",
       {{"leaderboardKey", "lb"}, {"value", 3}, {"isReplaceValue", false}, {"sign", sign({"3", "false"})}}},
      {[](CommonService& s, CallCallback cb) { s.gameLeaderBoard().callGameLeaderboardSave(false, "g", "", 1.5, true, cb); },
       "GameLeaderboard/Save",
       {{"gameKey", "g"}, {"gameDivision", "default"}, {"value", 1.5}, {"isReplaceValue", true}, {"sign", sign({"1.5", "true"})}}},
      {[](CommonService& s, CallCallback cb) { s.abTest().callABTestUserGroupGetNetworkCall(false, "t", false, cb); },
       "ABTest/UserGroup/Get", {{"testKey", "t"}, {"autoAssign", false}}},
      {[](CommonService& s, CallCallback cb) { s.gameData().callGameDataGetList(false, std::nullopt, "k", cb); },
       "GameData/GetList", {{"gameDivision", "default"}, {"keys", "k"}}},
      // No login to stand in for the player: the null id keeps its first place.
      {[](CommonService& s, CallCallback cb) {
         // The authorization key is unset too and drops out of the query, unlike the player id.
         // With a login, the table's own category row sends userId=player-1 in this place.
         s.executeCall(std::make_shared<UserInventoryGetCategoryNetworkCall>(std::nullopt, "c", false, cb));
       },
       "User/Inventory/GetCategory", Value()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    Heard heard;
    run(c.call, heard);
    // The cases have no method column, so the recorded request decides what is compared. Only the
    // inventory read is a GET, which is why its body is left null.
    const auto request = backend.requestsTo(c.path).back();
    if (request.method == "GET")
      EXPECT_EQ(request.query, "userId=&categoryKey=c&recursive=false");
    else
      EXPECT_EQ(BackendStandIn::bodyOf(request), c.body);
  }
}

// Runs each signed read against the same six replies, so that all of them accept and refuse on
// equal terms.
TEST_F(CommonServiceTest, SignedReadsCheckTheirReplyFields) {
  start();
  using Make = std::function<std::shared_ptr<INetworkCall>(CallCallback)>;
  // One entry serves two kinds of read, because each signs only its own fields: game data takes
  // Key and Value and gets k and 12, inventory takes Key and Quantity and gets k and 2.5. Numbers
  // sign as their decimal text.
  const Value entry = {{"Key", "k"}, {"Value", 12}, {"PrivatePayload", nullptr}, {"Quantity", 2.5}};
  // The game data list shows how absent and null differ: its second entry has no Value and signs
  // the word undefined, whereas the null payload in the inventory entries leaves no text.
  const struct {
    const char* path;
    // Builds a new call for each reply, as a call finishes only once and carries its own callback.
    Make make;
    Value result;
    std::initializer_list<std::string> texts;  // what the reply signs, before its ts
  } calls[] = {
      {"GameData/Get", [](CallCallback cb) { return std::make_shared<GameDataGetNetworkCall>("d", "k", cb, false); },
       entry, {"k", "12"}},
      {"GameData/GetList", [](CallCallback cb) { return std::make_shared<GameDataGetListNetworkCall>("d", "k", cb, false); },
       Value::array({entry, {{"Key", "j"}}}), {"k", "12", "j", "undefined"}},
      {"User/PlexaData/GetList",
       [](CallCallback cb) { return std::make_shared<UserPlexaDataGetListNetworkCall>("k", "p", cb, false); },
       Value::array({entry}), {"k", "12"}},
      {"User/Inventory/Get", [](CallCallback cb) { return std::make_shared<UserInventoryGetNetworkCall>("k", "me", cb, false); },
       entry, {"k", "2.5"}},  // the null payload signs as nothing
      {"User/Inventory/GetAll",
       [](CallCallback cb) { return std::make_shared<UserInventoryGetAllNetworkCall>("u", true, cb, false); },
       Value::array({entry, entry}), {"k", "2.5", "k", "2.5"}},
      {"User/Inventory/GetCategory",
       [](CallCallback cb) { return std::make_shared<UserInventoryGetCategoryNetworkCall>("u", "c", true, cb, false); },
       Value::array({entry}), {"k", "2.5"}},
  };
  for (const auto& call : calls) {
    // The texts are joined without separators, so the two game data entries become k12jundefined.
    std::string joined;
    for (const auto& text : call.texts) joined += text;
    // A proper signature of the same texts except for the ts. It has to be refused, which proves
    // that the time is part of what is signed.
    const std::string withoutTs = BackendStandIn::md5(joined + BackendStandIn::SIGNING_KEY);
    // The ts stands between the texts and the key: for a single game data entry the hashed text is
    // k12, then 42, then the key.
    const std::string signedGood = BackendStandIn::md5(joined + "42" + BackendStandIn::SIGNING_KEY);
    // "ts 0" pairs a signature made for 42 with a zero time and is refused. The last two replies
    // carry no signature and still succeed, because with no result or an empty list there is
    // nothing to check.
    const struct {
      const char* name;
      Value envelope;
      int code;
    } replies[] = {
        {"good", {{"Result", call.result}, {"sign", signedGood}, {"ts", 42}}, 0},
        {"wrong", {{"Result", call.result}, {"sign", withoutTs}, {"ts", 42}}, ServiceErrorCodes::INVALID_SIGNATURE},
        {"unsigned", {{"Result", call.result}, {"ts", 42}}, ServiceErrorCodes::INVALID_SIGNATURE},
        {"ts 0", {{"Result", call.result}, {"sign", signedGood}, {"ts", 0}}, ServiceErrorCodes::INVALID_SIGNATURE},
        {"no result", {{"ErrorCode", 0}}, 0},
        {"empty list", {{"Result", Value::array()}}, 0},
    };
    for (const auto& reply : replies) {
      SCOPED_TRACE(std::string(call.path) + ", " + reply.name);
      // Replaces the previous script for this path, so it must happen before the call is executed.
      backend.answerEnvelope(call.path, reply.envelope);
      Heard heard;
      service->executeCall(call.make(heard.callback()));  // off the cache, so each reply is read anew
      ASSERT_TRUE(test::pumpUntil(runtime, [&] { return heard.count > 0; }));
      ASSERT_TRUE(heard.result);
      EXPECT_EQ(heard.result->ErrorCode, reply.code);
    }
  }
}

TEST_F(CommonServiceTest, RepeatedReadsComeFromTheCacheAndWritesAlwaysReachThePlatform) {
  start();
  // A success without a Result: the signature check is skipped then, so the signed reads among
  // these paths need no signature in their scripted reply.
  for (const auto& path : {"GameData/Get", "GameData/GetList", "Store/GetFree", "User/Inventory/SaveList",
                           "User/PlexaData/Save", "UniversalLeaderboard/SavePoints", "GameLeaderboard/Save",
                           "ABTest/AssignUserToGroup", "Store/Buy", "Store/PromoCodeValidateExternal"})
    backend.answerEnvelope(path, {{"ErrorCode", 0}});
  // Both runs of a case pass the same arguments, so a count of 1 means the second answer came from
  // the cache, and 2 means that both runs reached the backend.
  const struct {
    const char* path;
    std::function<void(CommonService&, CallCallback)> call;
    std::size_t sent;  // after the same operation twice, with its default flags
  } cases[] = {
      {"GameData/Get", [](CommonService& s, CallCallback cb) { s.gameData().callGameDataGet(false, "d", "k", cb); }, 1},
      {"GameData/GetList", [](CommonService& s, CallCallback cb) { s.gameData().callGameDataGetList(false, "d", "k", cb); }, 1},
      {"Store/GetFree", [](CommonService& s, CallCallback cb) { s.store().callStoreGetFree(false, "k,1;", "t", "c", cb); }, 2},
      {"User/Inventory/SaveList", [](CommonService& s, CallCallback cb) { s.inventory().callUserInventorySaveList(false, "k,1;", "t", "c", cb); }, 2},
      {"User/PlexaData/Save", [](CommonService& s, CallCallback cb) { s.userData().callUserPlexaDataSave(false, "k", "v", std::nullopt, "r", "a", cb); }, 2},
      {"UniversalLeaderboard/SavePoints", [](CommonService& s, CallCallback cb) { s.leaderBoard().callUniversalLeaderboardSavePoints(false, "lb", 1, true, cb); }, 2},
      {"GameLeaderboard/Save", [](CommonService& s, CallCallback cb) { s.gameLeaderBoard().callGameLeaderboardSave(false, "g", "d", 1, true, cb); }, 2},
      {"ABTest/AssignUserToGroup", [](CommonService& s, CallCallback cb) { s.abTest().callABTestAssignUserToGroupNetworkCall(false, "t", "g", cb); }, 2},
      {"Store/Buy", [](CommonService& s, CallCallback cb) { s.store().callStoreBuy(false, "k,1;", "p", 1, "t", "c", std::nullopt, cb); }, 2},
      {"Store/PromoCodeValidateExternal", [](CommonService& s, CallCallback cb) { s.store().callStorePromoCodeValidateExternalNetworkCall(false, "k", "g", "p", cb); }, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // Separate listeners make sure the second run is answered through its own callback, not just
    // by the first one's.
    Heard first, second;
    // Waits for the first answer before repeating the operation, so the second run meets a stored
    // result and not a request still under way.
    run(c.call, first);
    run(c.call, second);
    EXPECT_EQ(backend.requestsTo(c.path).size(), c.sent);
    // An answer from the cache must bring a complete result, just as one from the backend does.
    ASSERT_TRUE(second.result);
    EXPECT_EQ(second.result->ErrorCode, 0);
  }
  Heard other;  // another key is another read
  run([](CommonService& s, CallCallback cb) { s.gameData().callGameDataGet(false, "d", "other", cb); }, other);
  // One request from the repeated pair and one for the new key.
  EXPECT_EQ(backend.requestsTo("GameData/Get").size(), 2u);
}

TEST_F(CommonServiceTest, TheBatchFlagQueuesAndThePagePurchaseAndExternalBuyRunAtOnce) {
  start();
  // One listener for each operation, so the queued call can be seen waiting while the others
  // finish.
  Heard batched, direct, external, purchase;
  // The leading true asks for the batch, so this call stays queued until the flush further down.
  service->abTest().callABTestGetNetworkCall(true, "t1", batched.callback());
  service->store().callStoreBuyExternal("k,1;", "pay", 3, "t", "c", std::nullopt, external.callback());
  service->store().callPurchaseItem("item", "", purchase.callback());  // no page here: 1005 once the id came
  // The batched call is left out of the condition, since it cannot finish before the flush and
  // would keep the wait from ending.
  ASSERT_TRUE(test::pumpUntil(runtime, [&] { return external.count > 0 && purchase.count > 0; }));
  // Checked only after both direct calls have been answered, so frames have passed and the queued
  // call is still held back.
  EXPECT_TRUE(service->ifBatchHasCalls());
  EXPECT_EQ(batched.count, 0);
  EXPECT_TRUE(backend.requestsTo("Misc/BatchExecute").empty());
  EXPECT_EQ(purchase.result->ErrorCode, ServiceErrorCodes::NETWORK_ERROR);

  // Sends the queue as one request; the batched listener hears its answer once that request has
  // returned.
  service->flushBatch();
  ASSERT_TRUE(test::pumpUntil(runtime, [&] { return batched.count > 0; }));
  const auto batch = backend.requestsTo("Misc/BatchExecute");
  ASSERT_EQ(batch.size(), 1u);
  // Inside a batch the path ABTest/Get becomes the method name ABTestGet, and parameters turn into
  // Name and Value pairs instead of a query.
  EXPECT_EQ(BackendStandIn::bodyOf(batch[0])["methods"],
            Value::array({{{"MethodName", "ABTestGet"}, {"Params", Value::array({{{"Name", "key"}, {"Value", "t1"}}})}}}));

  // A transaction write asked for the batch is sent alone, with its id and signature.
  Heard write;
  service->store().callStoreGetFree(true, "k,1;", "t", "c", write.callback());
  ASSERT_TRUE(test::pumpUntil(runtime, [&] { return write.count > 0; }));
  // The flush emptied the queue, so a false here shows that the write did not enter it despite its
  // flag.
  EXPECT_FALSE(service->ifBatchHasCalls());
  // The id is the 77 scripted for the id path, so that request was answered before the write went
  // out.
  EXPECT_EQ(BackendStandIn::bodyOf(backend.requestsTo("Store/GetFree").back())["transactionUniqId"], 77);
}

TEST_F(CommonServiceTest, ADisabledServiceAnswersNoneBeforeTheOperationReturns) {
  start(false);
  Heard heard;
  service->gameData().callGameDataGet(false, "d", "k", heard.callback());
  // No frame is pumped in between: the callback has already run when the operation returns.
  EXPECT_EQ(heard.count, 1);
  // The callback receives no result at all, not one with an error code, so callers have to test
  // for presence before reading the code.
  EXPECT_FALSE(heard.result);
  EXPECT_TRUE(backend.requestsTo("GameData/Get").empty());
}

TEST_F(CommonServiceTest, TheTraceShowsNoSecretAddressOrQuery) {
  // These settings are not given by the fixture. They are set before start so that lines traced
  // during startup are searched for them as well.
  settings->setData(ServiceParams::FB_APP_ACCESSTOKEN, "dummy-fb-token");
  settings->setData(ServiceParams::PLEXA7_KEY, "dummy-plexa7-key");
  settings->setData(ServiceParams::PRODUCT_PAGE_URL, "https://shop.example/product");
  settings->setData(ServiceParams::RUNTIME_ID, "runtime-1");
  // Provides a hosting page, so the purchase below gets as far as its page call. Without one, as
  // in the batch test, it ends with an error.
  test::InstalledPage hosting;
  // Starts capturing ahead of start, so the startup lines are among those searched.
  testing::TraceCapture trace;
  start();
  // The rows run again only for the lines they trace; their requests are already checked
  // elsewhere.
  for (const auto& row : callTable()) {
    Heard heard;
    run(row.call, heard);
  }
  Heard purchase;
  service->store().callPurchaseItem("item", "sale", purchase.callback());
  // Waits for the call to reach the page, not for the purchase to finish, as the page answers only
  // at the end of the test.
  ASSERT_TRUE(test::pumpUntil(runtime, [&] { return !hosting.page->calls.empty(); }));
  // Proves that the capture records lines. With an empty trace the search below would pass without
  // having looked at anything.
  EXPECT_TRUE(trace.contains("NETWORK INFO: Executing Javascript Call: purchaseItem"));
  const std::vector<std::string> secrets = {BackendStandIn::SIGNING_KEY, BackendStandIn::TENANT, "session-1", "auth-1",
                                            "dummy-fb-token", "dummy-plexa7-key", "shop.example", backend.address(),
                                            "127.0.0.1", "?"};
  for (const auto& line : trace.lines)
    for (const auto& secret : secrets) EXPECT_EQ(line.find(secret), std::string::npos) << line;
  // Completes the open purchase while its listener and the page are both still in scope.
  hosting.page->answer("purchaseItemCallback", nullptr);
}

}  // namespace
}  // namespace pelloria::networking
