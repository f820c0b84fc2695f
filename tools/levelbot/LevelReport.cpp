#include "LevelReport.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "LevelDesignRules.h"
#include "data/LevelData.h"
#include "data/LevelFile.h"

namespace pelloria {
namespace {

constexpr double REGULAR_BAR = 0.8;
constexpr double HAT_LOW = 0.2;
constexpr double HAT_HIGH = 0.6;

// The moves of the wins within `limit` (none: any win).
std::vector<int> winsWithin(const std::vector<int>& moves, int limit) {
  std::vector<int> wins;
  for (int used : moves)
    if (used >= 0 && (limit <= 0 || used <= limit)) wins.push_back(used);
  std::sort(wins.begin(), wins.end());
  return wins;
}

double median(const std::vector<int>& sorted) {
  if (sorted.empty()) return 0;
  const std::size_t half = sorted.size() / 2;
  return sorted.size() % 2 ? sorted[half] : (sorted[half - 1] + sorted[half]) / 2.0;
}

std::string percent(double rate) { return std::to_string(static_cast<int>(rate * 100 + 0.5)) + " %"; }

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

bool meetsRegularBar(const LevelReport::Row& row) { return row.winRate >= REGULAR_BAR; }
bool hatMeetsBar(const LevelReport::Row& row) { return row.hatWinRate >= HAT_LOW && row.hatWinRate <= HAT_HIGH; }

}  // namespace

LevelReport::LevelReport(const LevelFile& file, const std::vector<LevelSurvey::Level>& levels) {
  for (const auto& level : levels) {
    const LevelDescription& description = *file.find(level.index, level.isBonus);
    Row row;
    row.isBonus = level.isBonus;
    row.level = level.index;
    row.name = (level.isBonus ? "bonus " : "") + std::to_string(level.index);
    row.zone = LevelData::getZoneIndex(level.index, level.isBonus);
    row.cols = description.layout ? description.layout->cols() : 0;
    row.rows = description.layout ? description.layout->rows() : 0;
    row.elements = LevelDesignRules::elements(description);
    row.goals = LevelDesignRules::goals(description);
    row.limit = description.numMovesAllowed;
    row.hatLimit = description.numHardMovesAllowed;
    row.isScripted = std::find(level.moves.begin(), level.moves.end(), LevelSurvey::SCRIPTED) != level.moves.end();
    const auto wins = winsWithin(level.moves, row.limit);
    const auto hatWins = winsWithin(level.moves, row.hasHat() ? std::max(1, row.hatLimit) : 0);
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
    if (!meetsRegularBar(row))
      found.push_back(level + ": the bot wins " + percent(row.winRate) + " within its limit");
    if (row.hasHat() && !hatMeetsBar(row))
      found.push_back(level + ": the bot wins " + percent(row.hatWinRate) + " within its hat limit");
  }
  return found;
}

std::string LevelReport::csv() const {
  std::ostringstream out;
  out << "list,level,zone,cols,rows,elements,goals,limit,hat_limit,scripted,win_rate,hat_win_rate,median_moves,"
         "hat_median_moves,moves_by_seed\n";
  for (const Row& row : _rows) {
    out << (row.isBonus ? "bonus" : "regular") << ',' << row.level << ',' << row.zone + 1 << ',' << row.cols << ','
        << row.rows << ',' << quoted(row.elements) << ',' << quoted(row.goals) << ',' << std::max(0, row.limit)
        << ',' << (row.hasHat() ? row.hatLimit : 0) << ',' << (row.isScripted ? 1 : 0) << ',' << number(row.winRate)
        << ',' << number(row.hatWinRate) << ',' << number(row.medianMoves) << ',' << number(row.hatMedianMoves)
        << ',' << quoted(row.movesBySeed) << '\n';
  }
  return out.str();
}

std::string LevelReport::markdown(int seeds, const std::string& plotName) const {
  std::ostringstream out;
  int played = 0;
  int regularOk = 0;
  int hats = 0;
  int hatsOk = 0;
  for (const Row& row : _rows) {
    if (row.isScripted) continue;
    ++played;
    regularOk += meetsRegularBar(row);
    hats += row.hasHat();
    hatsOk += row.hasHat() && hatMeetsBar(row);
  }
  out << "# The shipped levels\n\n"
      << "Made by `levelbot --all --seeds " << seeds << "` from assets/config/levels.xml: the bot plays every level "
      << "on seeds 1 to " << seeds << " until its goals are met (see docs/levels-design.md for how the levels and "
      << "their limits are made). A game's moves answer for both limits, since neither the rules nor the bot's "
      << "choices depend on the limit.\n\n"
      << "- " << regularOk << " of " << played << " played levels are won in at least 80 % of seeds within their "
      << "move limit; " << hatsOk << " of " << hats << " hats in 20 to 60 %.\n"
      << "- Levels that only their tutorial's script ends are marked \"scripted\" and not played.\n\n"
      << "![difficulty across the levels](" << plotName << ")\n\n"
      << "One column per level, 1 to 150 on the six zone bands, then the bonus levels (\"b\"): the pale bar "
      << "is the move limit, the dark bar the hat limit, the black mark the bot's median moves of a win.\n\n";
  const auto missed = shortfalls();
  if (!missed.empty()) {
    out << "Outside the aims (where the bot's games tie, no hat limit splits the seeds 20 to 60 %):\n\n";
    for (const auto& shortfall : missed) out << "- " << shortfall << "\n";
    out << "\n";
  }
  out << "| level | zone | board | elements | goals | limit | hat limit | win | hat win | median moves | hat median |\n"
      << "|---|---|---|---|---|---|---|---|---|---|---|\n";
  for (const Row& row : _rows) {
    out << "| " << row.name << " | " << row.zone + 1 << " | " << row.cols << " x " << row.rows << " | "
        << row.elements << " | " << (row.goals.empty() ? "none" : row.goals) << " | "
        << (row.limit > 0 ? std::to_string(row.limit) : "none") << " | "
        << (row.hasHat() ? std::to_string(row.hatLimit) : "none") << " | ";
    if (row.isScripted) {
      out << "scripted | scripted | | |\n";
      continue;
    }
    out << percent(row.winRate) << " | " << percent(row.hatWinRate) << " | " << number(row.medianMoves) << " | "
        << number(row.hatMedianMoves) << " |\n";
  }
  return out.str();
}

}  // namespace pelloria
