/*
 * Picks indexes and values from lists of numbers, by threshold, distance or chance, and blends or
 * reshapes lists. No state is kept here: the random functions draw from the RandomSource passed
 * in, so scripted draws give repeatable results. The functions that look up or draw an index fall
 * back to 0, so a caller must check for an empty list before indexing with the answer.
 */
#include "core/common/DataUtility.h"

namespace pelloria {

namespace {

bool isDrawable(double weight) { return weight > 0; }  // false for 0, negatives and NaN

}  // namespace

int DataUtility::getItemIndexByBiggerValue(std::span<const double> thresholds, double value) {
  // Writing i + 1 < size keeps an empty list from wrapping the unsigned size. For {0, 10, 20}, 15
  // gives 1 from the second pair, 25 gives 2 through the last-pair case, and -5 gives 0.
  for (std::size_t i = 0; i + 1 < thresholds.size(); ++i) {
    const double a = thresholds[i];
    const double b = thresholds[i + 1];
    if (a <= value && value < b) return static_cast<int>(i);
    if (i + 2 == thresholds.size() && value >= b) return static_cast<int>(i + 1);
    if (i == 0 && value < a) return 0;
  }
  return 0;
}

int DataUtility::getItemIndexByNearestValue(std::span<const double> values, double value) {
  int best = 0;
  for (std::size_t i = 1; i < values.size(); ++i)
    if (std::abs(values[i] - value) < std::abs(values[best] - value)) best = static_cast<int>(i);
  return best;
}

int DataUtility::getItemIndexByProbabilityArray(std::span<const double> weights, RandomSource& random) {
  double total = 0;
  for (double weight : weights)
    if (isDrawable(weight)) total += weight;
  // Each drawable weight owns the span (sum, sum + weight], so a draw of exactly 0 still lands
  // on the first positive weight, never on a zero one.
  const double draw = random.next() * total;
  double sum = 0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    if (!isDrawable(weights[i])) continue;
    sum += weights[i];
    // With weights {0, 1, 3} and a source value of 0.5, the draw is 2: the sum is 1 at index 1 and
    // 4 at index 2, so 2 is returned.
    if (draw <= sum) return static_cast<int>(i);
  }
  return 0;
}

bool DataUtility::getBooleanByProbability(double percent, RandomSource& random) {
  return random.next() * 100 <= percent;
}

std::vector<int> DataUtility::getNonZeroProbabilityIndexes(std::span<const double> weights) {
  std::vector<int> indexes;
  for (std::size_t i = 0; i < weights.size(); ++i)
    if (weights[i] != 0 && !std::isnan(weights[i])) indexes.push_back(static_cast<int>(i));
  return indexes;
}

int DataUtility::getRandomInt(std::span<const double> values, RandomSource& random) {
  if (values.empty()) return 0;
  const double value = values[getRandomIndex(values.size(), random)];
  // A fractional entry such as 2.5 gives 0, and so does NaN, which equals nothing.
  return std::trunc(value) == value ? static_cast<int>(value) : 0;
}

std::size_t DataUtility::getRandomIndex(std::size_t length, RandomSource& random) {
  const auto index = static_cast<std::size_t>(random.next() * static_cast<double>(length));
  // The cap covers a product rounded up to length; the zero test keeps length - 1 from wrapping.
  return length == 0 ? 0 : std::min(index, length - 1);
}

double DataUtility::random(double min, double max, bool randomSign, RandomSource& random) {
  // The sign takes its draw first, and only with randomSign, so a scripted source must then supply
  // two values.
  const double sign = randomSign && random.next() <= 0.5 ? -1.0 : 1.0;
  return sign * (min + random.next() * (max - min));
}

std::vector<double> DataUtility::getArrayItemsByPercent(std::span<const double> from,
                                                        std::span<const double> to, double t) {
  std::vector<double> result;
  result.reserve(from.size());
  // Entries missing from `to` count as 0: {10, 20} towards {20} at 0.5 gives {15, 10}.
  for (std::size_t i = 0; i < from.size(); ++i)
    result.push_back(getValueByPercent(from[i], i < to.size() ? to[i] : 0.0, t));
  return result;
}

std::string DataUtility::objectToString(const KeyValues& object, const std::string& separator) {
  std::string text;
  for (const auto& [key, value] : object) text += key + "=" + value + separator;
  return text;
}

void DataUtility::transpose2dArray(std::vector<std::vector<std::string>>& matrix) {
  if (matrix.empty()) return;
  const std::size_t columns = matrix.front().size();
  std::vector<std::vector<std::string>> transposed(columns, std::vector<std::string>(matrix.size()));
  for (std::size_t i = 0; i < matrix.size(); ++i)
    for (std::size_t j = 0; j < columns && j < matrix[i].size(); ++j)
      transposed[j][i] = std::move(matrix[i][j]);
  matrix = std::move(transposed);
}

}  // namespace pelloria
