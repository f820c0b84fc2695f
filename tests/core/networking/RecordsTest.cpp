/*
 * Checks the value types and text helpers of the networking layer on fixed inputs, with no server,
 * runtime or clock. JSON values go into the field readers and the records, and the tests compare
 * what comes out, above all for null, empty, wrongly typed or incomplete input. Server times,
 * signatures, item lists and reply envelopes are checked the same way. Tests build their own data,
 * so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "core/networking/networkManager/BatchCallResult.h"
#include "core/networking/networkManager/Locale.h"
#include "core/networking/networkManager/NetworkCallTypes.h"
#include "core/networking/networkManager/NetworkManagerEvent.h"
#include "core/networking/networkManager/NetworkManagerUtil.h"
#include "core/networking/networkManager/ServiceParams.h"
#include "core/networking/networkManager/UserDetails.h"
#include "platform/events/EventDispatcher.h"

namespace pelloria::networking {
namespace {

using platform::json::Value;

TEST(NetworkCallTypesTest, HoldsDistinctPathsAndBareNames) {
  // A set drops duplicates, so 172 is the number of distinct values in ALL. Adding a call type
  // changes it, and the 140 below as well if the value has a slash; the other 32 are bare names.
  std::set<std::string> values(NetworkCallTypes::ALL.begin(), NetworkCallTypes::ALL.end());
  EXPECT_EQ(values.size(), 172u);
  const auto paths = std::count_if(values.begin(), values.end(), [](const auto& v) { return v.find('/') != std::string::npos; });
  EXPECT_EQ(paths, 140);
  EXPECT_STREQ(NetworkCallTypes::BATCH_CALL, "Misc/BatchExecute");
  EXPECT_STREQ(NetworkCallTypes::GET_INVENTORY, "User/Inventory/GetAll");
  EXPECT_STREQ(NetworkCallTypes::GET_USER_INFO, "GetUserInfo");
  EXPECT_TRUE(values.count("Misc/Ping"));
}

TEST(ServiceParamsTest, UnsetKeysReadNoneAndKeysCompareExactly) {
  ServiceParams params;
  EXPECT_FALSE(params.getData(ServiceParams::LOGIN));
  // The second write replaces the first, and lookup is case-sensitive: Login stays unset although
  // login holds a value.
  params.setData("login", "ann");
  params.setData("login", "bea");
  EXPECT_EQ(params.getData("login"), "bea");
  EXPECT_FALSE(params.getData("Login"));
}

TEST(ServerTimeTest, ReadsDigitsAndZoneOffsets) {
  struct Case {
    const char* text;
    std::optional<double> ms;
  };
  // The signed zone shifts the time in its own direction: +0100 is 100 / 100 = 1 hour, so 1000
  // becomes 3601000, and +0530 adds 5.3 * 3600000 = 19080000. Text without digits gives no value
  // rather than 0, so a missing time can be told from the epoch.
  const Case cases[] = {
      {"1500000000000", 1500000000000.0},
      {"/Date(1500000000000+0000)/", 1500000000000.0},
      {"1000+0100", 1000 + 3600000.0},
      {"1000-0200", 1000 - 7200000.0},
      {"0+0530", 19080000.0},  // hhmm read as hours / 100
      {"-1000", 1000.0},       // a leading minus is not read
      {"12+", 12.0},
      {"no digits", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(NetworkManagerUtil::msFromServerTime(c.text), c.ms) << c.text;
  EXPECT_EQ(NetworkManagerUtil::leadingDigits("/Date(1700+0100)/"), "1700");
  EXPECT_FALSE(NetworkManagerUtil::leadingDigits("none"));
}

TEST(SignatureTest, SkipsAbsentAndNullTextsAndSignsNumbersShortest) {
  const std::optional<std::string> key = "k3y";
  // A null and the text null add nothing, the number 5 adds 5 and the flag adds true, so the list
  // signs like the single text a5true.
  EXPECT_EQ(NetworkManagerUtil::createSignature({"a", nullptr, "null", 5, true}, key),
            NetworkManagerUtil::createSignature({"a5true"}, key));
  EXPECT_EQ(NetworkManagerUtil::createSignature({7}, key), NetworkManagerUtil::createSignature({"7"}, key));
  // 7.0 is written without a fraction, and 7 followed directly by 0.5 is the text 70.5.
  EXPECT_EQ(NetworkManagerUtil::createSignature({7.0, 0.5}, key), NetworkManagerUtil::createSignature({"70.5"}, key));
  // md5("anull"), lower-case hex
  EXPECT_EQ(NetworkManagerUtil::createSignature({"a"}, std::nullopt), "676c109dd1647f63f4d8f15b9f354c77");
}

TEST(BaseEntityTest, FieldReaders) {
  EXPECT_FALSE(BaseEntity::parseAsString(nullptr));
  EXPECT_EQ(BaseEntity::parseAsString(12), "12");
  for (const char* text : {"true", "TRUE", "tRuE"}) EXPECT_TRUE(BaseEntity::parseAsBoolean(text)) << text;
  // The text 1 reads as false here, unlike SubscriptionFlag in UserDetails, where it means
  // subscribed.
  for (const Value& value : {Value("yes"), Value("1"), Value(nullptr), Value("")})
    EXPECT_FALSE(BaseEntity::parseAsBoolean(value));
  EXPECT_TRUE(BaseEntity::parseAsBoolean(true));
  EXPECT_FALSE(BaseEntity::parseAsUnixData(""));
  EXPECT_FALSE(BaseEntity::parseAsUnixData("never"));
  EXPECT_EQ(BaseEntity::parseAsUnixData("/Date(86400000)/"), 86400000.0);
  // Digits are read up to the first other character, and fractions are cut off, not rounded. Text
  // with no digits gives 0, so a caller can't tell it from a real zero.
  EXPECT_EQ(BaseEntity::parseAsInteger("42abc"), 42);
  EXPECT_EQ(BaseEntity::parseAsInteger("abc"), 0);
  EXPECT_EQ(BaseEntity::parseAsInteger(7.9), 7);
}

TEST(UserDetailsTest, ReadsTheProfileAndSubscriptionFollowsTheFlag) {
  const UserDetails empty(nullptr);
  EXPECT_EQ(empty.userId, 0);
  EXPECT_FALSE(empty.login);
  EXPECT_FALSE(empty.isSubscribed());

  // Ids may come as text or as numbers. The empty DateEntered must come out absent, not 0, and
  // LocaleId sets only the number and leaves locale unset.
  const UserDetails details(Value{{"UserId", "17"}, {"Login", "ann"}, {"Email", "a@b.example"},
                                  {"SubscriptionFlag", 0}, {"DateEntered", ""}, {"DateChanged", "/Date(5000)/"},
                                  {"LocaleId", "3"}, {"Birthday", "1990-01-02"}});
  EXPECT_EQ(details.userId, 17);
  EXPECT_EQ(details.login, "ann");
  EXPECT_FALSE(details.isSubscribed());
  EXPECT_FALSE(details.dateEntered);
  EXPECT_EQ(details.dateChanged, 5000.0);
  EXPECT_EQ(details.localeId, 3);
  EXPECT_EQ(details.birthday, "1990-01-02");
  EXPECT_FALSE(details.locale);
  EXPECT_TRUE(UserDetails(Value{{"SubscriptionFlag", "1"}}).isSubscribed());

  const Locale locale(Value{{"LocaleId", 2}, {"Key", "en-US"}});
  EXPECT_EQ(locale.localeId, 2);
  EXPECT_EQ(locale.key, "en-US");
  EXPECT_FALSE(locale.nativeName);
}

TEST(PlatformCallResultTest, ReadsTheEnvelope) {
  // With no envelope the code is 201 and ts is 0. An envelope without fields, tested below,
  // differs: its code is 0 and its ts is NaN.
  const PlatformCallResult none;
  EXPECT_EQ(none.ErrorCode, 201);
  EXPECT_EQ(none.ts, 0);

  const Value envelope{{"ErrorCode", "7"}, {"ErrorMessage", "no"}, {"Result", 5}, {"sign", "s"}, {"ts", 12}};
  const PlatformCallResult full(&envelope);
  EXPECT_EQ(full.ErrorCode, 7);
  EXPECT_EQ(full.ErrorMessage, "no");
  EXPECT_EQ(full.Result, 5);
  EXPECT_EQ(full.sign, "s");
  EXPECT_EQ(full.ts, 12);

  const Value bare = Value::object();
  const PlatformCallResult empty(&bare);
  EXPECT_EQ(empty.ErrorCode, 0);
  EXPECT_TRUE(std::isnan(empty.ts));
  for (const Value& code : {Value("abc"), Value(2.9)}) {
    const Value e{{"ErrorCode", code}};
    EXPECT_EQ(PlatformCallResult(&e).ErrorCode, code.is_string() ? 0 : 2);
  }
  // A reply that is not an object counts as no envelope, hence 201 again.
  const Value scalar = 5;
  EXPECT_EQ(PlatformCallResult(&scalar).ErrorCode, 201);
}

TEST(BatchCallResultTest, OneResultPerElement) {
  // One element has a reply, one lacks MethodResult and one has it null. The last two still fill
  // their places with code 201, so an index in results matches the element sent.
  const Value envelope{{"Result", Value::array({Value{{"MethodResult", {{"Result", 1}}}}, Value{{"Other", 1}},
                                                Value{{"MethodResult", nullptr}}})}};
  const BatchCallResult batch(&envelope);
  // Both checks end the test on failure, because the lines below dereference results and index up
  // to 2.
  ASSERT_TRUE(batch.results);
  ASSERT_EQ(batch.results->size(), 3u);
  EXPECT_EQ((*batch.results)[0]->ErrorCode, 0);
  EXPECT_EQ((*batch.results)[0]->Result, 1);
  EXPECT_EQ((*batch.results)[1]->ErrorCode, 201);
  EXPECT_EQ((*batch.results)[2]->ErrorCode, 201);
  const Value notList{{"Result", 3}};
  EXPECT_FALSE(BatchCallResult(&notList).results);
}

TEST(NetworkManagerEventTest, CarriesDataAndClones) {
  NetworkManagerEvent event(NetworkManagerEvent::CHECK_CONNECTION, Value{{"quality", "good"}});
  const auto copy = event.clone();
  EXPECT_EQ(copy.type(), "checkConnection");
  EXPECT_EQ(copy.data()["quality"], "good");
  EXPECT_FALSE(copy.bubbles());
  EXPECT_EQ(event.toString(),
            "[NetworkManagerEvent type=\"checkConnection\" data={\"quality\":\"good\"} bubbles=false "
            "cancelable=false eventPhase=0]");
}

TEST(ItemListTextTest, WritesAndReadsKeyLists) {
  // The second item has no key of any kind and is left out. The third is named by its SKU and has
  // no SaleKey, so its entry ends after the quantity.
  const Value items = Value::array({Value{{"Key", "a"}, {"Quantity", 2}, {"SaleKey", "s"}},
                                    Value{{"Quantity", 1}},
                                    Value{{"SKU", "c"}, {"Quantity", 3}}});
  const auto text = NetworkManagerUtil::serializeKeyQuantitySaleKeyList(items);
  EXPECT_EQ(text, "a,2,s;c,3;");
  const auto back = NetworkManagerUtil::deserializeKeyQuantitySaleKeyList(text);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0]["Quantity"], 2);
  EXPECT_EQ(back[0]["SaleKey"], "s");
  EXPECT_FALSE(back[1].contains("SaleKey"));
  // This reader leaves Quantity as text, while the one with sale keys above turns it into a
  // number.
  EXPECT_EQ(NetworkManagerUtil::deserializeKeyAndQuantityList("a,1;b,2;")[1]["Quantity"], "2");
  // Id also serves as the key, and a quantity of 0 is written, not dropped.
  EXPECT_EQ(NetworkManagerUtil::serializeKeyAndQuantityList(Value::array({Value{{"Id", "x"}, {"Quantity", 0}}})), "x,0;");
  EXPECT_EQ(NetworkManagerUtil::serializeKeyAndIncrementList(Value::array({Value{{"Key", "k"}, {"Increment", 4}}})), "k,4;");
}

TEST(ForeignAnswerTest, WrapsValuesIntoAReply) {
  // A plain value is wrapped as Result.Value with code 0 and message OK. An object becomes Result
  // unchanged and its error_code and error_message are copied to the envelope, so 7 and bad appear
  // twice.
  EXPECT_EQ(NetworkManagerUtil::createResultData("hi"), R"({"ErrorCode":0,"ErrorMessage":"OK","Result":{"Value":"hi"}})");
  EXPECT_EQ(NetworkManagerUtil::createResultData(Value{{"error_code", 7}, {"error_message", "bad"}}),
            R"({"ErrorCode":7,"ErrorMessage":"bad","Result":{"error_code":7,"error_message":"bad"}})");
  EXPECT_TRUE(NetworkManagerUtil::isRelativePath("assets/a.png"));
  EXPECT_FALSE(NetworkManagerUtil::isRelativePath("https://x.example/a"));
}

TEST(PercentEncodeTest, EscapesAllButUnreserved) {
  // The input is escaped byte by byte: é is two bytes in UTF-8 and gives %C3%A9. A space becomes
  // %20, not a plus.
  EXPECT_EQ(NetworkManagerUtil::percentEncode("a b&c=d/é~._-"), "a%20b%26c%3Dd%2F%C3%A9~._-");
}

}  // namespace
}  // namespace pelloria::networking
