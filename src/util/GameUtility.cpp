/*
 * Formats numbers and durations as display text and looks up colour transforms by name;
 * millisecondsToTime reduces its input to whole seconds and leaves the rest to secondsToTime.
 */
#include "util/GameUtility.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "core/common/StringUtility.h"

namespace pelloria {

std::string GameUtility::addCommas(double number) { return StringUtility::addCommas(number); }

std::string GameUtility::secondsToTime(double seconds) {
  // A countdown whose target already passed (a clock set back) shows 0:00, not "-1:-5".
  const double s = std::max(0.0, seconds);
  const std::string minutes = StringUtility::numberToString(std::floor(s / 60));
  const std::string rest = StringUtility::numberToString(std::fmod(s, 60));
  return minutes + (rest.size() < 2 ? ":0" : ":") + rest;
}

std::string GameUtility::millisecondsToTime(double milliseconds) {
  // Truncating drops the part second before formatting: 61999 ms becomes 61 and shows as 1:01.
  return secondsToTime(std::trunc(milliseconds * 0.001));
}

GameUtility::ColorTransform GameUtility::getColorTransform(const std::string& colorName) {
  static const std::map<std::string, std::array<double, 4>> TABLE = {
      {"red", {1, 0, 0, 1}},     {"green", {0, 1, 0, 1}},   {"blue", {0, 0, 1, 1}},
      {"cyan", {0, 1, 1, 1}},    {"magenta", {1, 0, 1, 1}}, {"yellow", {1, 1, 0, 1}},
      {"orange", {1, 0.5, 0, 1}}, {"white", {1, 1, 1, 1}},  {"black", {0.3, 0.3, 0.3, 1}},
  };
  const auto found = TABLE.find(colorName);
  // An unknown name falls back to the row for "white". The row's four values serve as multipliers
  // and again as offsets, so "orange" gives 1, 0.5, 0, 1 twice.
  const std::array<double, 4> m = found == TABLE.end() ? std::array<double, 4>{1, 1, 1, 1} : found->second;
  return ColorTransform{m[0], m[1], m[2], m[3], m[0], m[1], m[2], m[3]};
}

}  // namespace pelloria
