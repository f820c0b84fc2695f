#include "platform/json/Json.h"

#include <cmath>
#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace pelloria::platform {
namespace {

using testing::HasSubstr;

TEST(JsonOrder, MembersKeepTheOrderTheyWereWrittenIn) {
  json::Value built;
  built["value"] = "%7B%7D";
  built["hash"] = "abc";
  built["a"] = 1;
  EXPECT_EQ(json::stringify(built), R"({"value":"%7B%7D","hash":"abc","a":1})");

  const char* text = R"({"z":1,"currentVersion":-1,"currentGroupID":"","b":{"y":[1,2],"x":null}})";
  json::ParseResult parsed = json::parse(text);
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  EXPECT_EQ(json::stringify(*parsed.value), text);
}

TEST(JsonOrder, ARepeatedMemberKeepsItsFirstPlaceAndLastValue) {
  json::ParseResult parsed = json::parse(R"({"a":1,"b":2,"a":3})");
  ASSERT_TRUE(parsed.ok());
  EXPECT_EQ(json::stringify(*parsed.value), R"({"a":3,"b":2})");
}

TEST(JsonParse, ReportsErrorsInsteadOfThrowing) {
  struct Case {
    const char* text;
    const char* expected;
  };
  for (const Case& c : {Case{"", "unexpected end of input"},
                        Case{"{\"a\":1,}", "line 1, column 8"},
                        Case{"{\n\"a\": tru}", "line 2"},
                        Case{"[1] 2", "unexpected number literal"},
                        Case{"\"\\x\"", "invalid string"}}) {
    json::ParseResult parsed = json::parse(c.text);
    EXPECT_FALSE(parsed.ok()) << c.text;
    EXPECT_THAT(parsed.error, HasSubstr(c.expected)) << c.text;
    EXPECT_THAT(parsed.error, testing::Not(HasSubstr("json.exception"))) << c.text;
  }
}

TEST(JsonParse, RefusesNestingPastTheLimitButNotBracketsInStrings) {
  auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  EXPECT_TRUE(json::parse(nested(json::MAX_DEPTH)).ok());
  json::ParseResult tooDeep = json::parse(nested(json::MAX_DEPTH + 1));
  EXPECT_FALSE(tooDeep.ok());
  EXPECT_THAT(tooDeep.error, HasSubstr("nesting"));
  std::string brackets = "[\"" + std::string(1000, '[') + "\\\"\"]";
  EXPECT_TRUE(json::parse(brackets).ok());
}

TEST(JsonStringify, WritesNumbersAsTheScriptRuntimeDoes) {
  json::Value record = json::Value::object();
  record["whole"] = 5.0;
  record["negative"] = -1.0;
  record["fraction"] = 1.5;
  record["integer"] = 190;
  record["nan"] = std::numeric_limits<double>::quiet_NaN();
  record["infinite"] = std::numeric_limits<double>::infinity();
  record["list"] = json::Value::array({2.0, true, "t"});
  EXPECT_EQ(json::stringify(record),
            R"({"whole":5,"negative":-1,"fraction":1.5,"integer":190,"nan":null,"infinite":null,"list":[2,true,"t"]})");
}

TEST(JsonStringify, ReplacesInvalidUtf8InsteadOfThrowing) {
  json::Value text = std::string("a\xff" "b");
  EXPECT_EQ(json::stringify(text), "\"a\xEF\xBF\xBD" "b\"");
  EXPECT_EQ(json::stringify(json::Value("caf\xC3\xA9 \"q\"")), "\"caf\xC3\xA9 \\\"q\\\"\"");
}

}  // namespace
}  // namespace pelloria::platform
