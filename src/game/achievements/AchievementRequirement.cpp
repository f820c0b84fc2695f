/*
 * Cuts a requirement into left side, sign and right side once, then looks both sides up afresh in
 * the counters and event data at each check.
 */
#include "game/achievements/AchievementRequirement.h"

namespace pelloria {

namespace {

// The two-character signs stand before their one-character beginnings, so that ">=" is tried
// before ">".
const std::vector<std::string_view> COMPARISONS = {"==", ">=", ">", "<=", "<"};

}  // namespace

AchievementRequirement::AchievementRequirement(std::string_view item) {
  const auto parts = split(item, COMPARISONS);
  if (parts.size() != 3) return;
  _counterName = parts[0];
  _counterOperation = parts[1];
  _counterValue = parts[2];
}

bool AchievementRequirement::check(const AchievementCounters& counters, const std::any& data) const {
  if (_counterOperation.empty()) return false;
  const double left = getNumber(counters, data, _counterName);
  const double right = getNumber(counters, data, _counterValue);
  // Sides that differ as numbers, or are NaN, can still be equal as text.
  if (_counterOperation == "==")
    return left == right || getString(counters, data, _counterName) == getString(counters, data, _counterValue);
  if (_counterOperation == ">=") return left >= right;
  if (_counterOperation == ">") return left > right;
  if (_counterOperation == "<=") return left <= right;
  return left < right;
}

}  // namespace pelloria
