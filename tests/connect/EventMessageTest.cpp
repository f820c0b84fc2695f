/*
 * Checks how event messages and batches become JSON, how a message is read back and compared by
 * age, and how local times are written. Most tests start from the valid message that sample()
 * builds and change one thing about it. JSON is produced in two ways, as a tree and directly as
 * text, and the last test holds the two together. The time zone is process-wide state, so the date
 * test changes it only through a scope object.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "connect/DateUtils.h"
#include "connect/EventMessage.h"
#include "connect/EventMessageBatch.h"
#include "platform/runtime/LocalTime.h"

namespace pelloria {
namespace {

using platform::json::Value;

// Pins the device's zone for one test.
class ZoneScope {
 public:
  // setSource hands back the source it replaces, so this one call both installs the fixed zone and
  // saves the old one.
  explicit ZoneScope(int offsetMinutes)
      : _previous(platform::LocalTime::setSource(platform::LocalTime::fixedOffset(offsetMinutes))) {}
  // Restoring in the destructor keeps the pinned zone from leaking into the next case or test.
  ~ZoneScope() { platform::LocalTime::setSource(std::move(_previous)); }

 private:
  platform::LocalTime::Source _previous;
};

constexpr std::int64_t AT_07_07_03_UTC = 1418972823000;  // 2014-12-19T07:07:03Z

TEST(DateUtilsTest, LocalClockWithTheZonesWholeHours) {
  struct Case {
    int offsetMinutes;
    const char* text;
  };
  // The clock moves by the full offset, but the suffix carries whole hours only, cut toward zero:
  // 570 minutes turns 07:07 into 16:37 with "+09:00", and -210 gives 03:37 with "-03:00". Offset 0
  // is written "-00:00", and -480 crosses into the previous day.
  const std::vector<Case> cases = {
      {120, "2014-12-19T09:07:03+02:00"},  {0, "2014-12-19T07:07:03-00:00"},    {570, "2014-12-19T16:37:03+09:00"},
      {-210, "2014-12-19T03:37:03-03:00"}, {600, "2014-12-19T17:07:03+10:00"},  {330, "2014-12-19T12:37:03+05:00"},
      {-300, "2014-12-19T02:07:03-05:00"}, {-480, "2014-12-18T23:07:03-08:00"},
  };
  for (const auto& c : cases) {
    ZoneScope zone(c.offsetMinutes);
    // The extra 999 ms must be dropped, not rounded up to second 04.
    EXPECT_EQ(DateUtils::getTimeUtc(AT_07_07_03_UTC + 999), c.text) << c.offsetMinutes;
  }
}

// sentTime is left unset, and the payload mixes text, a number and a null so that each kind passes
// through the JSON.
EventMessage sample() {
  EventMessage message;
  message.eventName = "PageView";
  message.eventId = "0A1B2C3D-0000-4000-8000-00000000000A";
  message.appId = "app";
  message.hostId = "host";
  message.SDK = "Android.Analytics.SDK v.1.4.33.0";
  message.payload = {{"PageName", "GamePanel"}, {"Step", 0}, {"GamePlayId", nullptr}};
  message.eventTime = "2014-12-19T09:07:03+02:00";
  message.createTimeNumber = AT_07_07_03_UTC;
  return message;
}

TEST(EventMessageTest, JsonHasTheNineMembersAndReadsBack) {
  const Value json = sample().toJson();
  // Eight members are set by sample(); the ninth is sentTime, written as null instead of being
  // left out.
  ASSERT_EQ(json.size(), 9u);
  EXPECT_TRUE(json.at("sentTime").is_null());
  EXPECT_TRUE(json.contains("SDK"));
  EXPECT_TRUE(json.at("createTimeNumber").is_number_integer());
  const auto back = EventMessage::fromJson(json);
  ASSERT_TRUE(back);
  // Comparing the JSON again covers all nine members in one check.
  EXPECT_EQ(back->toJson(), json);
}

TEST(EventMessageTest, ReadingBackRefusesMissingOrWrongMembers) {
  // Each row spoils one member of an otherwise valid message. A null is accepted for sentTime but
  // not for eventId or payload, the creation time must be an integer, and an unknown member is
  // refused too.
  const std::vector<std::pair<const char*, Value>> broken = {
      {"eventName", 5},          {"eventId", nullptr},     {"sentTime", 1},      {"appId", Value::array()},
      {"payload", "text"},       {"payload", nullptr},     {"eventTime", false}, {"createTimeNumber", "1"},
      {"createTimeNumber", 1.5}, {"SDK", Value::object()}, {"extra", 1},
  };
  for (const auto& [member, value] : broken) {
    Value json = sample().toJson();
    json[member] = value;
    EXPECT_FALSE(EventMessage::fromJson(json)) << member << " = " << value.dump();
  }
  Value missing = sample().toJson();
  missing.erase("hostId");
  EXPECT_FALSE(EventMessage::fromJson(missing));
  EXPECT_FALSE(EventMessage::fromJson(Value("text")));
}

TEST(EventMessageTest, ComparesByCreationTimeOldestFirst) {
  EventMessage early = sample(), late = sample();
  // One millisecond is enough to order two messages; a positive result means the first argument is
  // the younger.
  late.createTimeNumber += 1;
  EXPECT_EQ(EventMessage::compareByCreateTime(late, early), 1);
  EXPECT_EQ(EventMessage::compareByCreateTime(early, late), -1);
  EXPECT_EQ(EventMessage::compareByCreateTime(early, sample()), 0);
}

TEST(EventMessageTest, BatchCarriesItsMessagesInOrderAndItsSentTime) {
  EventMessageBatch batch;
  for (const char* name : {"A", "B", "C"}) {
    auto message = std::make_shared<EventMessage>(sample());
    message->eventName = name;
    message->sentTime = "2014-12-19T09:07:04+02:00";
    batch.eventMessages.push_back(message);
  }
  batch.sentTime = "2014-12-19T09:07:04+02:00";
  const Value json = batch.toJson();
  ASSERT_EQ(json.at("eventMessages").size(), 3u);
  EXPECT_EQ(json.at("eventMessages")[2].at("eventName"), "C");
  // The time was set separately on the messages and on the batch; both places in the JSON must
  // show the same text.
  EXPECT_EQ(json.at("eventMessages")[1].at("sentTime"), json.at("sentTime"));
}

// The texts posted are written without the tree; they must be the tree's text to the byte.
TEST(EventMessageTest, TheWrittenTextIsTheTreesText) {
  // Gathers values on which two writers easily disagree: escapes, a byte that is not valid UTF-8,
  // a whole number held as a double, NaN, which JSON has no number for, and nested lists and
  // objects.
  EventMessage odd = sample();
  odd.sentTime.reset();
  odd.eventName = "na\"me\n\xC3\xA9\xFF";  // a quote, a line break, é and a stray byte
  odd.payload = Value::object();
  odd.payload["whole"] = 12.0;
  odd.payload["fraction"] = 0.25;
  odd.payload["nan"] = std::numeric_limits<double>::quiet_NaN();
  odd.payload["nested"] = {{"list", {1.0, 2.5, "x"}}, {"flag", true}, {"none", nullptr}};
  for (const EventMessage& message : {sample(), odd})
    EXPECT_EQ(message.toJsonText(), platform::json::stringify(message.toJson()));
  EventMessageBatch batch;
  EXPECT_EQ(batch.toJsonText(), platform::json::stringify(batch.toJson())) << "empty, no sent time";
  batch.eventMessages = {std::make_shared<EventMessage>(sample()), std::make_shared<EventMessage>(odd)};
  batch.sentTime = "2014-12-19T09:07:04+02:00";
  EXPECT_EQ(batch.toJsonText(), platform::json::stringify(batch.toJson()));
}

}  // namespace
}  // namespace pelloria
