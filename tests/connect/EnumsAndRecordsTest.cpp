/*
 * Checks the small value types that describe an analytics event: enums whose members are shared
 * objects, a flag type changed in place, records with defaults, and a time span. The tests need no
 * fixture and do not depend on one another. Those with many inputs walk a table and tag a failed
 * check with the row's name or input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "connect/AsyncStatus.h"
#include "connect/EndState.h"
#include "connect/Gender.h"
#include "connect/InputState.h"
#include "connect/PriceInfo.h"
#include "connect/ScreenOrientation.h"
#include "connect/TimeSpan.h"
#include "connect/TransactionResult.h"
#include "connect/ViralType.h"
#include "connect/WindowState.h"
#include "core/analytic/CAInfo.h"

namespace pelloria {
namespace {

TEST(AnalyticsEnums, ClosedMembersAreSharedNumberedZeroAndSentByName) {
  // The members are held by reference because identity is under test: `again` comes from a second
  // call of the same accessor and must be the very object `member` refers to.
  struct Case {
    const EnumBase& member;
    const EnumBase& again;
    const char* name;
  };
  const std::vector<Case> cases = {
      {EndState::Undefined(), EndState::Undefined(), "Undefined"},
      {EndState::Quit(), EndState::Quit(), "Quit"},
      {EndState::Succeeded(), EndState::Succeeded(), "Succeeded"},
      {EndState::Failed(), EndState::Failed(), "Failed"},
      {EndState::Replay(), EndState::Replay(), "Replay"},
      {TransactionResult::Success(), TransactionResult::Success(), "Success"},
      {TransactionResult::FailTechnical(), TransactionResult::FailTechnical(), "FailTechnical"},
      {Gender::Female(), Gender::Female(), "Female"},
      {ViralType::Ticker(), ViralType::Ticker(), "Ticker"},
      {AsyncStatus::Exception(), AsyncStatus::Exception(), "Exception"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(&c.member, &c.again) << c.name;
    EXPECT_EQ(c.member.toString(), c.name);
    // These members all carry the number 0, so the number cannot tell Quit from Failed; the name
    // and the address can.
    EXPECT_EQ(c.member.toInt(), 0) << c.name;
  }
  EXPECT_NE(static_cast<const EnumBase*>(&EndState::Quit()), static_cast<const EnumBase*>(&EndState::Failed()));
}

// Deriving from EndState lets the test pass a new name to its constructor from outside the enum's
// own accessors.
struct LateEndState : EndState {
  LateEndState() : EndState("Late") {}
};

TEST(AnalyticsEnums, AClosedEnumRefusesAMemberMadeAfterItsSet) {
  (void)EndState::Quit();
  // The text of the exception is checked as well as its type, hence a try block instead of
  // EXPECT_THROW.
  try {
    LateEndState late;
    FAIL() << "a late member was made";
  } catch (const AnalyticsException& error) {
    EXPECT_STREQ(error.what(), "The enum is already created.");
  }
}

TEST(AnalyticsEnums, OpenMembersKeepTheirNumbers) {
  // Here a member has a number of its own, and Undefined need not be 0: in WindowState it is 6.
  EXPECT_EQ(WindowState::Undefined().toInt(), 6);
  EXPECT_EQ(WindowState::FullScreenLandscape().toInt(), 1);
  EXPECT_EQ(&WindowState::Undefined(), &WindowState::Undefined());
  EXPECT_EQ(ScreenOrientation::None().toString(), "None");
  EXPECT_EQ(ScreenOrientation::LandscapeFlipped().toInt(), 3);
}

TEST(AnalyticsEnums, InputStateCombinesFlagsInPlace) {
  struct Case {
    // Held by value, since andWith changes the object it is called on.
    InputState first;
    InputState second;
    int number;
    const char* name;
  };
  // Mouse is 1 and Touch is 2, so together they give 3, and repeating a flag changes neither
  // number nor text. Undefined adds nothing to the number, but its name stays when it comes first
  // and is left out when it comes second.
  const std::vector<Case> cases = {
      {InputState::Mouse(), InputState::Touch(), 3, "Mouse|Touch"},
      {InputState::Mouse(), InputState::Mouse(), 1, "Mouse"},
      {InputState::Undefined(), InputState::Touch(), 2, "Undefined|Touch"},
      {InputState::Touch(), InputState::Undefined(), 2, "Touch"},
  };
  // The row is copied because the table is const and andWith writes to its left operand.
  for (auto c : cases) {
    InputState& result = c.first.andWith(c.second);
    EXPECT_EQ(&result, &c.first) << c.name;
    EXPECT_EQ(result.toInt(), c.number) << c.name;
    EXPECT_EQ(result.toString(), c.name);
  }
  auto mouse = InputState::Mouse();
  mouse.andWith(InputState::Touch()).andWith(InputState::Mouse());
  EXPECT_EQ(mouse.toString(), "Mouse|Touch");
  EXPECT_EQ(InputState::Mouse().toString(), "Mouse") << "each access is a new member";
}

TEST(AnalyticsRecords, APriceFromPriceAndAmountHasNoTaxAndDollars) {
  const PriceInfo price{0.99, 100};
  EXPECT_EQ(price.taxAmount, 0);
  EXPECT_EQ(price.currencyCode, "USD");
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ((PriceInfo{1, 2, 0, "EUR"}).currencyCode, "EUR");
}

TEST(AnalyticsRecords, ConnectionDefaultsAndSettingsRecords) {
  const CAInfo connection(nullptr, "http://host/");
  EXPECT_EQ(connection.validationOptions(), ValidationOptions::Silent);
  EXPECT_EQ(connection.settings().idleTimeout(), 300000);
  EXPECT_EQ(connection.inputState().toString(), "Undefined");
  EXPECT_EQ(connection.stage(), nullptr);
  Settings first = Settings::Default();
  first.setFlushTime(5);
  EXPECT_EQ(Settings::Default().flushTime(), 1000u) << "each Default is a record of its own";
  const Settings made(1, 2, 3, ValidationOptions::RaiseErrors);
  // This constructor leaves the idle timeout at 0, not at the 300000 seen in the connection's
  // settings above.
  EXPECT_EQ(made.idleTimeout(), 0);
  EXPECT_EQ(made.environmentCheckTimeout(), 1000);
  // Searching with the line break included pins the whole value: 10 would not match "1\n".
  EXPECT_NE(made.toString().find("offlineMessagesCount: 1\n"), std::string::npos);
  EXPECT_NE(made.toString().find("validationOptions: RaiseErrors\n"), std::string::npos);
  EXPECT_NE(made.toString().find("usePersistentStorage: true\n"), std::string::npos);
}

TEST(TimeSpanTest, ComponentsAreFlooredAndKeepTheSign) {
  struct Case {
    double ms;
    double total, days, hours, minutes, seconds, milliseconds;
  };
  // Quotients are floored while remainders keep their sign: -1500 ms gives -1500 / 1000 = -1.5, so
  // -2 seconds, but -500 milliseconds. The total is floored first, so -1.5 becomes -2. 90061001 is
  // one of each unit: 86400000 + 3600000 + 60000 + 1000 + 1.
  const std::vector<Case> cases = {
      {1500.7, 1500, 0, 0, 0, 1, 500},
      {90061001, 90061001, 1, 1, 1, 1, 1},
      {-1500, -1500, -1, -1, -1, -2, -500},
      {-1.5, -2, -1, -1, -1, -1, -2},
      {0, 0, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const TimeSpan span(c.ms);
    EXPECT_EQ(span.totalMilliseconds(), c.total) << c.ms;
    EXPECT_EQ(span.days(), c.days) << c.ms;
    EXPECT_EQ(span.hours(), c.hours) << c.ms;
    EXPECT_EQ(span.minutes(), c.minutes) << c.ms;
    EXPECT_EQ(span.seconds(), c.seconds) << c.ms;
    EXPECT_EQ(span.milliseconds(), c.milliseconds) << c.ms;
  }
  // Totals keep their fraction but start from the floored 1500 ms, hence 1.5 and not 1.5007.
  EXPECT_EQ(TimeSpan(1500.7).totalSeconds(), 1.5);
  // The result is the second date minus the first, 2000 - 5000.
  EXPECT_EQ(TimeSpan::createFromDates(5000, 2000).totalMilliseconds(), -3000);
  EXPECT_EQ(TimeSpan::createFromMinutes(1.5).totalMilliseconds(), 90000);
  EXPECT_EQ(TimeSpan::createFromDays(1).totalHours(), 24);
}

}  // namespace
}  // namespace pelloria
