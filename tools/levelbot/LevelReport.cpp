/*
 * Turns the raw move counts of a survey into rates and medians, then into CSV text or a list of
 * missed bars. The constructor does all the arithmetic once and stores a row per surveyed level;
 * shortfalls() and csv() just read those rows, so both speak of the same numbers. The helpers
 * above it filter wins, take medians and format values.
 */
#include "LevelReport.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "LevelDesignRules.h"
#include "data/LevelFile.h"

namespace pelloria {
namespace {

constexpr double PERSON_TARGETS[] = {0.9, 0.8, 0.7, 0.6, 0.55, 0.45};
constexpr double PERSON_BONUS_TARGET = 0.85;

// The moves of the wins within `limit` (none: any win).
std::vector<int> winsWithin(const std::vector<int>& moves, int limit) {
  // The marks for lost, scripted and broken games are negative, so `used >= 0` drops them. Sorting
  // is what median() relies on.
  std::vector<int> wins;
  for (int used : moves)
    if (used >= 0 && (limit <= 0 || used <= limit)) wins.push_back(used);
  std::sort(wins.begin(), wins.end());
  return wins;
}

// Needs sorted input. An even count averages the middle two: 8, 10, 13, 20 gives 11.5. Without
// wins the result is 0.
double median(const std::vector<int>& sorted) {
  if (sorted.empty()) return 0;
  const std::size_t half = sorted.size() / 2;
  return sorted.size() % 2 ? sorted[half] : (sorted[half - 1] + sorted[half]) / 2.0;
}

// Rounds to a whole percent for messages; the bars are compared with the unrounded rate.
std::string percent(double rate) { return std::to_string(static_cast<int>(rate * 100 + 0.5)) + " %"; }

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// Adds no escaping, so the text must not hold a quote itself.
std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Both bars include their ends: 19 wins of 20 meet 0.95, and 4 or 12 of 20 still lie within the
// hat range.
bool meetsTarget(const LevelReport::Row& row) { return row.winRate >= row.target; }
bool hatMeetsBar(const LevelReport::Row& row) {
  return row.hatWinRate >= LevelReport::HAT_LOW && row.hatWinRate <= LevelReport::HAT_HIGH;
}

const char* nameOf(LevelBot::Player player) { return player == LevelBot::Player::Strong ? "strong" : "person"; }

}  // namespace

// Zones count from 0 and are clamped to the table, so zone 7 takes the last target, 0.45. A bonus
// level ignores its zone.
double LevelReport::personTarget(int zone, bool isBonus) {
  return isBonus ? PERSON_BONUS_TARGET : PERSON_TARGETS[std::clamp(zone, 0, int(std::size(PERSON_TARGETS)) - 1)];
}

LevelReport::LevelReport(const LevelFile& file, const std::vector<LevelSurvey::Level>& levels,
                         LevelBot::Player player)
    : _player(player) {
  for (const auto& level : levels) {
    // The result of find() is dereferenced unchecked, so the levels must come from a survey of
    // this same file.
    const LevelDescription& description = *file.find(level.index, level.isBonus);
    Row row;
    row.isBonus = level.isBonus;
    row.level = level.index;
    row.name = (level.isBonus ? "bonus " : "") + std::to_string(level.index);
    row.zone = LevelFile::zoneIndex(level.index, level.isBonus);
    row.cols = description.layout ? description.layout->cols() : 0;
    row.rows = description.layout ? description.layout->rows() : 0;
    row.elements = LevelDesignRules::elements(description);
    row.goals = LevelDesignRules::goals(description);
    row.limit = description.numMovesAllowed;
    row.hatLimit = description.numHardMovesAllowed;
    // One scripted seed marks the whole row, which shortfalls() then skips.
    row.isScripted = std::find(level.moves.begin(), level.moves.end(), LevelSurvey::SCRIPTED) != level.moves.end();
    row.target = player == LevelBot::Player::Strong ? STRONG_BAR : personTarget(row.zone, row.isBonus);
    const auto wins = winsWithin(level.moves, row.limit);
    // winsWithin() reads 0 as "no limit", so a hat limit below 1 is raised to 1; otherwise every
    // win would count as a hat win. A level without a limit passes 0 on purpose.
    const auto hatWins = winsWithin(level.moves, row.hasHat() ? std::max(1, row.hatLimit) : 0);
    // Lost and broken seeds stay in the divisor: 18 wins on 20 seeds give 0.9. The minimum of 1
    // avoids dividing by zero when there are no moves.
    const double seeds = std::max<std::size_t>(1, level.moves.size());
    row.winRate = wins.size() / seeds;
    row.hatWinRate = hatWins.size() / seeds;
    row.medianMoves = median(wins);
    row.hatMedianMoves = median(hatWins);
    for (int used : level.moves)
      row.movesBySeed += (row.movesBySeed.empty() ? "" : " ") + (used >= 0 ? std::to_string(used) : std::string("-"));
    _rows.push_back(std::move(row));
  }
}

std::vector<std::string> LevelReport::shortfalls() const {
  std::vector<std::string> found;
  for (const Row& row : _rows) {
    const std::string level = (row.isBonus ? "bonus level " : "level ") + std::to_string(row.level);
    if (row.isScripted) continue;
    const std::string who = _player == LevelBot::Player::Strong ? ": the strong player wins " : ": the person wins ";
    if (!meetsTarget(row))
      found.push_back(level + who + percent(row.winRate) + " within its limit, below " + percent(row.target));
    // A separate test from the one above, so one level can add two messages.
    if (_player == LevelBot::Player::Strong && row.hasHat() && !hatMeetsBar(row))
      found.push_back(level + who + percent(row.hatWinRate) + " within its hat limit, outside 20 to 60 %");
  }
  return found;
}

std::string LevelReport::csv() const {
  std::ostringstream out;
  out << "player,list,level,zone,cols,rows,elements,goals,limit,hat_limit,scripted,target,win_rate,hat_win_rate,"
         "median_moves,hat_median_moves,moves_by_seed\n";
  for (const Row& row : _rows) {
    // The zone is printed from 1 though the row holds it from 0, and a missing limit or hat limit
    // is written as 0.
    out << nameOf(_player) << ',' << (row.isBonus ? "bonus" : "regular") << ',' << row.level << ',' << row.zone + 1 << ',' << row.cols << ','
        << row.rows << ',' << quoted(row.elements) << ',' << quoted(row.goals) << ',' << std::max(0, row.limit)
        << ',' << (row.hasHat() ? row.hatLimit : 0) << ',' << (row.isScripted ? 1 : 0) << ',' << number(row.target) << ',' << number(row.winRate)
        << ',' << number(row.hatWinRate) << ',' << number(row.medianMoves) << ',' << number(row.hatMedianMoves)
        << ',' << quoted(row.movesBySeed) << '\n';
  }
  return out.str();
}

}  // namespace pelloria
