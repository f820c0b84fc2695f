#pragma once

#include <cmath>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/common/RandomSource.h"

namespace pelloria {

// Random choices, probability tables and list helpers. Every draw comes from a RandomSource,
// the process-wide one unless a caller (a test) passes its own.
class DataUtility {
 public:
  using KeyValues = std::vector<std::pair<std::string, std::string>>;

  // For an ascending list: the index of the last threshold not above the value, 0 below the first.
  static int getItemIndexByBiggerValue(std::span<const double> thresholds, double value);
  // The entry closest to the value; a tie goes to the earlier entry; 0 for an empty list.
  static int getItemIndexByNearestValue(std::span<const double> values, double value);
  // An index drawn in proportion to its weight. A weight of 0 (or not a number) is never drawn;
  // 0 when no weight is positive.
  static int getItemIndexByProbabilityArray(std::span<const double> weights,
                                            RandomSource& random = RandomSource::standard());
  static bool getBooleanByProbability(double percent, RandomSource& random = RandomSource::standard());
  static std::vector<int> getNonZeroProbabilityIndexes(std::span<const double> weights);
  // A whole-number entry at random, else 0 (also for an empty list).
  static int getRandomInt(std::span<const double> values, RandomSource& random = RandomSource::standard());
  static std::size_t getRandomIndex(std::size_t length, RandomSource& random = RandomSource::standard());
  // min + r * (max - min); with randomSign an earlier draw above 0.5 keeps the sign, else negates.
  static double random(double min, double max, bool randomSign = false,
                       RandomSource& random = RandomSource::standard());
  static double getValueByPercent(double a, double b, double t) { return a + (b - a) * t; }
  static std::vector<double> getArrayItemsByPercent(std::span<const double> from,
                                                    std::span<const double> to, double t);
  // "key=value" and the separator for every pair, in order, with nothing between.
  static std::string objectToString(const KeyValues& object, const std::string& separator = ";");
  // Transposes in place a matrix with at least as many rows as columns.
  static void transpose2dArray(std::vector<std::vector<std::string>>& matrix);

  template <class T>
  static int getItemIndex(const T& item, std::span<const T> list) {
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i] == item) return static_cast<int>(i);
    return -1;
  }

  template <class T>
  static std::optional<T> getRandomElement(const std::vector<T>& list,
                                           RandomSource& random = RandomSource::standard()) {
    if (list.empty()) return std::nullopt;
    return list[getRandomIndex(list.size(), random)];
  }

  template <class T>
  static std::optional<T> spliceRandomElement(std::vector<T>& list,
                                              RandomSource& random = RandomSource::standard()) {
    if (list.empty()) return std::nullopt;
    const auto index = static_cast<std::ptrdiff_t>(getRandomIndex(list.size(), random));
    T element = std::move(list[index]);
    list.erase(list.begin() + index);
    return element;
  }

  // Fisher-Yates in place: every order equally likely.
  template <class T>
  static void randomizeArray(std::vector<T>& list, RandomSource& random = RandomSource::standard()) {
    const std::size_t n = list.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
      const std::size_t j = i + getRandomIndex(n - i, random);
      std::swap(list[i], list[j]);
    }
  }

  template <class T>
  static std::vector<T> shuffleArray(const std::vector<T>& list,
                                     RandomSource& random = RandomSource::standard()) {
    std::vector<T> copy = list;
    randomizeArray(copy, random);
    return copy;
  }

  // Destroys every entry in order, then empties the list.
  template <class Pointer>
  static void destroyVectorAndElements(std::vector<Pointer>& list) {
    for (auto& entry : list)
      if (entry) entry->destroy();
    list.clear();
  }
};

}  // namespace pelloria
