/*
 * Holds StringUtility's helpers to exact results for numbers, times, trimming, macros, e-mail
 * addresses, paths and prices. The tests share no state. Where many inputs go through one helper
 * they form a local table, and the input is streamed into the failure message so that a failing
 * row can be told from the others.
 */
#include "core/common/StringUtility.h"

#include <gtest/gtest.h>

namespace pelloria {
namespace {

TEST(StringUtility, AddCommasGroupsTheWholePartOnly) {
  struct Case { double number; const char* text; };
  for (const auto& c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"}, Case{1000000, "1,000,000"},
                        Case{1234567.5, "1,234,567.5"}, Case{-1234, "-1,234"}, Case{0.5, "0.5"},
                        Case{12345.6789, "12,345.6789"}, Case{-999, "-999"}})
    EXPECT_EQ(StringUtility::addCommas(c.number), c.text) << c.number;
}

// 3725 is 1 * 3600 + 2 * 60 + 5, hence 01:02:05, while 65 has no hour part to show. Fractions are
// cut, not rounded, and a negative time counts as zero.
TEST(StringUtility, SecondsToTime) {
  struct Case { double seconds; const char* text; };
  for (const auto& c : {Case{3725, "01:02:05"}, Case{65, "01:05"}, Case{59.9, "00:59"}, Case{360000, "100:00:00"},
                        Case{0, "00:00"}, Case{-5, "00:00"}})
    EXPECT_EQ(StringUtility::secondsToTime(c.seconds), c.text) << c.seconds;
}

TEST(StringUtility, FormatScore) {
  EXPECT_EQ(StringUtility::formatScore(12.345), "12.34");
  EXPECT_EQ(StringUtility::formatScore(1234567), "1,234,567");
  // The second argument is a least number of digits, filled with zeros before grouping: 42 becomes
  // 00042, then 00,042.
  EXPECT_EQ(StringUtility::formatScore(42, 5), "00,042");
  EXPECT_EQ(StringUtility::formatScore(42, 7), "0,000,042");
  EXPECT_EQ(StringUtility::formatScore(42, 1), "42");
}

TEST(StringUtility, TrimAndReplace) {
  EXPECT_EQ(StringUtility::trim("   "), "");
  EXPECT_EQ(StringUtility::trim("  a b  "), "a b");
  // The second argument is a set of characters, not a prefix, so trimming stops at the first
  // character outside it.
  EXPECT_EQ(StringUtility::trimFront("xxaxx", "xyz"), "axx");
  EXPECT_EQ(StringUtility::trimBack("xxaxx", "x"), "xxa");
  EXPECT_EQ(StringUtility::trim("abc", ""), "abc");
  EXPECT_EQ(StringUtility::replace("a-b-c", "-", "+"), "a+b+c");
  EXPECT_EQ(StringUtility::replace("abc", "", "."), "a.b.c");
  // An empty search text puts the replacement between characters, not bytes; a dot inside the
  // two-byte accented letter would break the UTF-8.
  EXPECT_EQ(StringUtility::replace("\xC3\xA9t\xC3\xA9", "", "."), "\xC3\xA9.t.\xC3\xA9");
  EXPECT_EQ(StringUtility::stringToCharacter("\xC3\xA9t\xC3\xA9"), "\xC3\xA9");
}

TEST(StringUtility, ReplaceMacros) {
  const std::map<std::string, std::string> macros{{"name", "Bob"}, {"empty", ""}};
  EXPECT_EQ(StringUtility::replaceMacros("Hello %name%!", macros), "Hello Bob!");
  // An unknown macro leaves its bare name, a known but empty one leaves nothing.
  EXPECT_EQ(StringUtility::replaceMacros("%who% and %empty%", macros), "who and empty");
  EXPECT_EQ(StringUtility::replaceMacros("odd % left", macros), "odd  left");
  // The first occurrence anywhere is replaced, even one before the macro.
  EXPECT_EQ(StringUtility::replaceMacros("name: %name%", macros), "Bob: name");
  EXPECT_EQ(StringUtility::replaceMacros("", macros), "");
}

TEST(StringUtility, EmailValidation) {
  struct Case { const char* text; bool valid; };
  for (const auto& c : {Case{"a@b.co", true}, Case{"a@bco", false}, Case{"a@b.c", false}, Case{"a@b.comx", false},
                        Case{"a@b..co", false}, Case{"a b@c.de", false}, Case{" a@b.co", true}, Case{"@b.co", false},
                        Case{"a@b@c.de", false}, Case{"a@.co", false}})
    EXPECT_EQ(StringUtility::isValidEmailAddress(c.text), c.valid) << c.text;
}

TEST(StringUtility, PathsAndPrices) {
  EXPECT_EQ(StringUtility::getFileExtention("Image.PNG"), "png");
  EXPECT_EQ(StringUtility::getFileExtention("a.b.c"), "b");
  EXPECT_EQ(StringUtility::getFileExtention("none"), "");
  EXPECT_EQ(StringUtility::getAssetNameFromUrl("assets/textures/bg_1.png"), "bg_1");
  EXPECT_EQ(StringUtility::getAssetNameFromUrl("C:\\art\\my%20tile.atf"), "my tile");
  // With nothing before the dot there is no name at all, which is told apart from an empty one.
  EXPECT_EQ(StringUtility::getAssetNameFromUrl("dir/.hidden"), std::nullopt);
  const auto price = StringUtility::splitSpecialSymbol("1.99\xC2\xA0USD");
  EXPECT_EQ(price.price, "1.99");
  EXPECT_EQ(price.currency, "USD");
  EXPECT_EQ(StringUtility::splitSpecialSymbol("").price, "");
}

}  // namespace
}  // namespace pelloria
