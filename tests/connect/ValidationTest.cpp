/*
 * Checks which messages a validating queue lets through to its store and how text lengths are
 * measured. A table of cases goes through BreakingValidationQueue, which throws the text of the
 * failed check, while SilentValidationQueue drops the message and traces instead. In both tests a
 * MemoryQueue underneath tells what got through. Lengths count UTF-16 units, not bytes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "AnalyticsFixtures.h"
#include "connect/BreakingValidationQueue.h"
#include "connect/MemoryQueue.h"
#include "connect/SilentValidationQueue.h"
#include "connect/Utf16Text.h"
#include "core/TraceCapture.h"

namespace pelloria {
namespace {

using platform::json::Value;

// The count is of copies, not bytes: 50 copies of a two-byte letter make 100 bytes.
std::string units(std::size_t count, const std::string& unit = "a") {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += unit;
  return text;
}

struct Case {
  const char* rule;
  std::string name;
  Value payload;
  const char* error;  // nullptr: accepted
  // Short enough to pass, so a case sets it just to test the AppId limit.
  std::string appId = "app";
};

// The limits are inclusive: names and keys pass at 50 units and fail at 51, values pass at 255 and
// fail at 256. So 128 emoji make 256 units and fail, while 127 and one letter make 255 and pass. A
// list's JSON text adds two brackets and two quotes, which turns 252 into 256 and 251 into 255.
std::vector<Case> cases() {
  return {
      {"name of exactly the limit", units(50), Value::object(), nullptr},
      {"name one over", units(51), Value::object(), "Event names must be less than 50 characters."},
      {"blank name", "   ", Value::object(), "EventName must not be null."},
      {"empty name", "", Value::object(), "EventName must not be null."},
      {"empty key", "E", {{"", 1}}, "Key must not be null."},
      {"blank key", "E", {{" \t", 1}}, "Key must not be null."},
      {"key of the limit", "E", {{units(50), 1}}, nullptr},
      {"key one over", "E", {{units(51), 1}}, "Key must be less than 50 characters."},
      {"value of the limit", "E", {{"Level", units(255)}}, nullptr},
      {"value one over", "E", {{"Level", units(256)}}, "Value for Level must be less than 255 characters."},
      {"null value", "E", {{"Level", nullptr}}, nullptr},
      {"null payload", "E", Value(), nullptr},
      {"name reported before a bad key", units(51), {{"", 1}}, "Event names must be less than 50 characters."},
      {"app id over", "E", Value::object(), "Value for AppId must be less than 255 characters.", units(256)},
      // Two UTF-16 units per character outside the basic plane, one per invalid byte.
      {"emoji count twice",
       "E",
       {{"Level", units(128, "\xF0\x9F\x98\x80")}},
       "Value for Level must be less than 255 characters."},
      {"emoji at the limit", "E", {{"Level", units(127, "\xF0\x9F\x98\x80") + "a"}}, nullptr},
      {"accented letters count once", units(50, "\xC3\xA9"), Value::object(), nullptr},
      {"invalid bytes count once each", units(51, "\xFF"), Value::object(),
       "Event names must be less than 50 characters."},
      {"a list counts by its JSON text",
       "E",
       {{"List", Value::array({units(252)})}},
       "Value for List must be less than 255 characters."},
      {"a list within the limit", "E", {{"List", Value::array({units(251)})}}, nullptr},
  };
}

TEST(ValidationTest, BreakingQueueRaisesTheFirstFailedCheck) {
  for (const auto& c : cases()) {
    auto inner = std::make_unique<MemoryQueue>();
    // The queue takes over the store, and this pointer stays valid while the queue lives. A fresh
    // pair for each case keeps the count at 0 or 1.
    auto* store = inner.get();
    BreakingValidationQueue queue(std::move(inner), Settings::Default());
    auto made = testing::message("id", 0, c.payload);
    made->eventName = c.name;
    made->appId = c.appId;
    if (c.error) {
      try {
        queue.enqueue(made);
        // Reached only when enqueue() returns normally, that is, when a bad message was accepted.
        ADD_FAILURE() << c.rule << ": accepted";
      } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), c.error) << c.rule;
      }
      EXPECT_EQ(store->count(), 0) << c.rule;
    } else {
      EXPECT_NO_THROW(queue.enqueue(made)) << c.rule;
      EXPECT_EQ(store->count(), 1) << c.rule;
    }
  }
}

TEST(ValidationTest, NumbersAndTruthValuesAreMeasuredAsText) {
  for (const auto& [value, length] : std::vector<std::pair<Value, std::size_t>>{{42, 2}, {true, 4}, {0.5, 3}}) {
    EXPECT_EQ(Utf16Text::length(platform::json::stringify(value)), length) << value.dump();
  }
}

TEST(ValidationTest, TextsAreCutBetweenCharacters) {
  // A character that would cross the limit is left out whole: "a" and an emoji need 3 units, so a
  // limit of 2 keeps just "a".
  const std::string smile = "\xF0\x9F\x98\x80";
  const std::vector<std::tuple<std::string, std::size_t, std::string>> cases = {
      {"a" + smile + "b", 2, "a"},         {"a" + smile + "b", 3, "a" + smile}, {smile + smile, 3, smile},
      {"\xC3\xA9\xC3\xA9", 1, "\xC3\xA9"}, {"\xFF\xFFz", 2, "\xFF\xFF"},        {"short", 255, "short"},
  };
  for (const auto& [text, limit, start] : cases) EXPECT_EQ(Utf16Text::prefix(text, limit), start) << limit;
}

TEST(ValidationTest, SilentQueueDropsAndTraces) {
  testing::TraceCapture trace;
  auto inner = std::make_unique<MemoryQueue>();
  auto* store = inner.get();
  SilentValidationQueue queue(std::move(inner), Settings::Default());
  auto bad = testing::message("id");
  bad->eventName = " ";
  EXPECT_NO_THROW(queue.enqueue(bad));
  // A good message after the bad one shows that the queue still works; the count of 1 is this
  // message.
  queue.enqueue(testing::message("good"));
  EXPECT_EQ(store->count(), 1);
  EXPECT_TRUE(trace.contains("SilentValidationQueue => enqueue :: ArgumentError: EventName must not be null."));
}

}  // namespace
}  // namespace pelloria
