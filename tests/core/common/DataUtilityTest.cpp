/*
 * Fixes the results of the list, random and text helpers on small inputs worked out by hand.
 * Functions that need chance take the random source as an argument, and a script of prepared draws
 * makes each outcome exact. Several helpers return index 0 when nothing fits or the list is empty,
 * so a caller cannot tell that result from a real first entry.
 */
#include "core/common/DataUtility.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "core/common/ScriptedRandom.h"

namespace pelloria {
namespace {

using test::ScriptedRandom;

TEST(DataUtility, IndexByBiggerValueFindsTheLastThresholdNotAbove) {
  const std::vector<double> thresholds{10, 20, 30};
  // A value below the first threshold also gives 0, and a value equal to a threshold belongs to
  // it: 30 gives index 2.
  for (const auto& [value, expected] : std::vector<std::pair<double, int>>{{5, 0}, {10, 0}, {25, 1}, {30, 2}, {99, 2}})
    EXPECT_EQ(DataUtility::getItemIndexByBiggerValue(thresholds, value), expected) << value;
  EXPECT_EQ(DataUtility::getItemIndexByBiggerValue(std::vector<double>{7}, 99), 0);
}

TEST(DataUtility, NearestValueTieGoesToTheEarlierEntry) {
  EXPECT_EQ(DataUtility::getItemIndexByNearestValue(std::vector<double>{1, 3}, 2), 0);
  // The distances are 1.6, 0.4 and 0.1, so the last entry wins; the list need not be sorted.
  EXPECT_EQ(DataUtility::getItemIndexByNearestValue(std::vector<double>{1, 3, 2.5}, 2.6), 2);
  EXPECT_EQ(DataUtility::getItemIndexByNearestValue({}, 2), 0);
}

TEST(DataUtility, ProbabilityPickNeverChoosesAZeroWeight) {
  const std::vector<double> weights{0, 0, 5};
  // A draw of 0 is the critical one, because the running sum is still 0 after the first two
  // weights. Those must be skipped, or index 0 would be chosen.
  for (double draw : {0.0, 0.3, 0.999999}) {
    ScriptedRandom random{draw};
    EXPECT_EQ(DataUtility::getItemIndexByProbabilityArray(weights, random), 2) << draw;
  }
  // The zero and the NaN add nothing, so the total is 4. A draw of 0.25 gives 1, the end of the
  // first weight, and 0.2501 gives 1.0004, which falls to index 3.
  const std::vector<double> gaps{1, 0, NAN, 3};
  struct Case { double draw; int index; };
  // A draw that meets a running sum exactly belongs to the weight that ends there.
  for (const auto& c : {Case{0.0, 0}, Case{0.2499, 0}, Case{0.25, 0}, Case{0.2501, 3}, Case{0.99, 3}}) {
    ScriptedRandom random{c.draw};
    EXPECT_EQ(DataUtility::getItemIndexByProbabilityArray(gaps, random), c.index) << c.draw;
  }
  ScriptedRandom random{0.5};
  // With no usable weight the result falls back to index 0.
  EXPECT_EQ(DataUtility::getItemIndexByProbabilityArray(std::vector<double>{0, 0}, random), 0);
}

TEST(DataUtility, NonZeroProbabilityIndexesSkipZeroAndNaN) {
  // A negative weight counts as nonzero here.
  EXPECT_THAT(DataUtility::getNonZeroProbabilityIndexes(std::vector<double>{0, 2, NAN, -1, 0.5}),
              ::testing::ElementsAre(1, 3, 4));
}

TEST(DataUtility, RandomPicksFollowTheDraw) {
  ScriptedRandom random{0.0, 0.99, 0.5};
  const std::vector<int> list{10, 20, 30};
  // The index is the draw times the length, rounded down: 0 x 3 = 0, then 0.99 x 3 = 2.97 gives 2.
  EXPECT_EQ(DataUtility::getRandomElement(list, random), 10);
  EXPECT_EQ(DataUtility::getRandomElement(list, random), 30);
  EXPECT_EQ(DataUtility::getRandomElement(std::vector<int>{}, random), std::nullopt);
  EXPECT_EQ(DataUtility::getRandomInt(std::vector<double>{1.5, 4}, random), 4);
  // A list without whole numbers gives 0, not a truncated 1.
  EXPECT_EQ(DataUtility::getRandomInt(std::vector<double>{1.5}, random), 0);

  std::vector<int> splice{1, 2, 3};
  // 0.5 x 3 = 1.5 gives index 1, so 2 is returned and also removed from the caller's list.
  EXPECT_EQ(DataUtility::spliceRandomElement(splice, random), 2);
  EXPECT_THAT(splice, ::testing::ElementsAre(1, 3));
  std::vector<int> empty;
  EXPECT_EQ(DataUtility::spliceRandomElement(empty, random), std::nullopt);
}

TEST(DataUtility, RandomRangeAndSign) {
  // The first draw decides the sign and the second the place in the range: 10 + 0.5 x 10 = 15. A
  // sign draw of 0.6 keeps the value and exactly 0.5 negates it. Without a sign, one draw is
  // enough.
  ScriptedRandom keep{0.6, 0.5};
  EXPECT_DOUBLE_EQ(DataUtility::random(10, 20, true, keep), 15);
  ScriptedRandom negate{0.5, 0.5};
  EXPECT_DOUBLE_EQ(DataUtility::random(10, 20, true, negate), -15);
  ScriptedRandom plain{0.25};
  EXPECT_DOUBLE_EQ(DataUtility::random(0, 8, false, plain), 2);
  ScriptedRandom boundary{0.5, 0.25};
  // The chance is in percent and its boundary is included: a draw of 0.5 meets 50, while 0.25 is
  // above 24.
  EXPECT_TRUE(DataUtility::getBooleanByProbability(50, boundary));
  EXPECT_FALSE(DataUtility::getBooleanByProbability(24, boundary));
}

TEST(DataUtility, ShuffleIsAFisherYatesOverTheInjectedDraws) {
  // Draws of 0 always swap an entry with itself; the last draws pick the far end each time.
  ScriptedRandom identity{0.0};
  const std::vector<int> list{1, 2, 3, 4};
  EXPECT_EQ(DataUtility::shuffleArray(list, identity), list);
  ScriptedRandom farEnd{0.999};
  // Each position swaps with one from itself to the end: 1 2 3 4 becomes 4 2 3 1, then 4 1 3 2,
  // then 4 1 2 3. The check after it shows that the source list is untouched.
  EXPECT_THAT(DataUtility::shuffleArray(list, farEnd), ::testing::ElementsAre(4, 1, 2, 3));
  EXPECT_THAT(list, ::testing::ElementsAre(1, 2, 3, 4));
  EXPECT_TRUE(DataUtility::shuffleArray(std::vector<int>{}, farEnd).empty());
  EXPECT_THAT(DataUtility::shuffleArray(std::vector<int>{7}, farEnd), ::testing::ElementsAre(7));
}

TEST(DataUtility, ShuffleReachesEveryOrderEvenly) {
  // Scripted draws at the centres of each bucket enumerate all 3! paths exactly once.
  std::map<std::vector<int>, int> seen;
  // Three choices for the first position and two for the second give six runs. Six different
  // orders from them mean that none came up twice.
  for (double first : {1.0 / 6, 3.0 / 6, 5.0 / 6})
    for (double second : {0.25, 0.75}) {
      ScriptedRandom random{first, second};
      std::vector<int> list{1, 2, 3};
      DataUtility::randomizeArray(list, random);
      ++seen[list];
    }
  EXPECT_EQ(seen.size(), 6u);
}

TEST(DataUtility, ListHelpers) {
  // The first of two equal entries is reported. The temporary vector lives until the end of the
  // full expression, so the span over it is valid during the call.
  EXPECT_EQ(DataUtility::getItemIndex(3, std::span<const int>(std::vector<int>{1, 3, 3})), 1);
  EXPECT_EQ(DataUtility::getItemIndex(9, std::span<const int>(std::vector<int>{1})), -1);
  EXPECT_EQ(DataUtility::objectToString({{"a", "1"}}), "a=1;");
  // The separator follows each entry, the last one included.
  EXPECT_EQ(DataUtility::objectToString({{"a", "1"}, {"b", "x"}}, "&"), "a=1&b=x&");
  // Goes halfway between each pair: 0 to 10 gives 5, and 10 to 20 gives 15.
  EXPECT_THAT(DataUtility::getArrayItemsByPercent(std::vector<double>{0, 10}, std::vector<double>{10, 20}, 0.5),
              ::testing::ElementsAre(5, 15));

  std::vector<std::vector<std::string>> matrix{{"a", "b"}, {"c", "d"}, {"e", "f"}};
  // Works in place and changes the shape from 3 x 2 to 2 x 3, so the input must not be assumed
  // square.
  DataUtility::transpose2dArray(matrix);
  EXPECT_EQ(matrix, (std::vector<std::vector<std::string>>{{"a", "c", "e"}, {"b", "d", "f"}}));
}

// Writes its id to a log it does not own, so the order of destroy calls can be read afterwards.
// The log must outlive the object.
struct Destroyable {
  std::vector<int>* log;
  int id;
  void destroy() { log->push_back(id); }
};

TEST(DataUtility, DestroyVectorAndElementsDestroysInOrderAndEmpties) {
  std::vector<int> log;
  std::vector<std::shared_ptr<Destroyable>> list{std::make_shared<Destroyable>(Destroyable{&log, 1}),
                                                 std::make_shared<Destroyable>(Destroyable{&log, 2})};
  DataUtility::destroyVectorAndElements(list);
  EXPECT_TRUE(list.empty());
  EXPECT_THAT(log, ::testing::ElementsAre(1, 2));
}

}  // namespace
}  // namespace pelloria
