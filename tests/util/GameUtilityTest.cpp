/*
 * Pins the text, shuffle and colour helpers to exact results, with tables of inputs and expected
 * texts for the formatting functions.
 */
#include "util/GameUtility.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/common/ScriptedRandom.h"

namespace pelloria {
namespace {

TEST(GameUtility, AddCommasLeavesTheFractionAlone) {
  struct Case { double number; const char* text; };
  // Only the whole part is grouped: the five decimals of 1000.12345 stay together, and a minus
  // sign gets no comma after it.
  for (const auto& c : {Case{0, "0"}, Case{100000, "100,000"}, Case{12345.5, "12,345.5"}, Case{999, "999"},
                        Case{1000.12345, "1,000.12345"}, Case{-12500, "-12,500"}})
    EXPECT_EQ(GameUtility::addCommas(c.number), c.text) << c.number;
}

TEST(GameUtility, CountdownTexts) {
  struct Case { double seconds; const char* text; };
  // Minutes do not roll over into hours, so 3600 reads 60:00, and negative times read as zero.
  for (const auto& c : {Case{0, "0:00"}, Case{5, "0:05"}, Case{59, "0:59"}, Case{61, "1:01"}, Case{600, "10:00"},
                        Case{1799, "29:59"}, Case{3600, "60:00"}, Case{-5, "0:00"}})
    EXPECT_EQ(GameUtility::secondsToTime(c.seconds), c.text) << c.seconds;

  struct MsCase { double ms; const char* text; };
  // Part seconds are cut off, not rounded: 59999 ms is still 0:59.
  for (const auto& c : {MsCase{60000, "1:00"}, MsCase{59999, "0:59"}, MsCase{999, "0:00"}, MsCase{1799999, "29:59"}})
    EXPECT_EQ(GameUtility::millisecondsToTime(c.ms), c.text) << c.ms;
}

TEST(GameUtility, ShuffleCopiesAndObjectText) {
  // A scripted value in place of chance makes the order predictable.
  test::ScriptedRandom random{0.999};
  const std::vector<int> list{1, 2, 3};
  EXPECT_THAT(GameUtility::shuffleArray(list, random), ::testing::ElementsAre(3, 1, 2));
  EXPECT_THAT(list, ::testing::ElementsAre(1, 2, 3));
  EXPECT_EQ(GameUtility::objectToString({{"a", "1"}}), "a=1;");
}

TEST(GameUtility, ColorTransformsByName) {
  const auto orange = GameUtility::getColorTransform("orange");
  EXPECT_DOUBLE_EQ(orange.greenMultiplier, 0.5);
  EXPECT_DOUBLE_EQ(orange.greenOffset, 0.5);
  // A name that is not known still gives a usable transform, with multiplier 1 and offset 1.
  const auto unknown = GameUtility::getColorTransform("mauve");
  EXPECT_DOUBLE_EQ(unknown.redMultiplier, 1);
  EXPECT_DOUBLE_EQ(unknown.blueOffset, 1);
}

}  // namespace
}  // namespace pelloria
