/*
 * Checks a level's goals against the fixed score and tile generation and writes one line for each
 * that is out of reach.
 */
#include "engine/utils/UnmeetableGoals.h"

#include "core/common/StringUtility.h"
#include "engine/model/TileValue.h"

namespace pelloria {

std::vector<std::string> UnmeetableGoals::of(const LevelDescription::Goals& goals) {
  const auto plain = [](double number) { return StringUtility::numberToString(number); };
  std::vector<std::string> faults;
  if (goals.score > 0)
    faults.push_back("a score goal of " + plain(goals.score) + " is never met: the level score stays 0");
  // Strictly greater: a goal equal to the first generation is already met by every tile and is not
  // reported.
  if (goals.minTileScore > TileValue::FIRST_GENERATION)
    faults.push_back("a lowest tile value goal of " + plain(goals.minTileScore) + " is never met: every tile stays at " +
                     std::to_string(TileValue::FIRST_GENERATION));
  return faults;
}

}  // namespace pelloria
