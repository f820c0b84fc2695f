/*
 * Builds the keys of the per-level records: each public method hands its own prefix to one helper.
 */
#include "constants/SaveDataKeys.h"

namespace pelloria {
namespace {

std::string key(const char* prefix, int levelIndex, bool isBonus) {
  // Level 12 gives "highScoreLevel_12" and its bonus level "highScoreLevel_Bonus12". Records
  // already saved are found only while this form stays the same.
  return std::string(prefix) + (isBonus ? "Bonus" : "") + std::to_string(levelIndex);
}

}  // namespace

std::string SaveDataKeys::didCompleteLevel(int levelIndex, bool isBonus) {
  return key("didCompleteLevel_", levelIndex, isBonus);
}

std::string SaveDataKeys::highScore(int levelIndex, bool isBonus) {
  return key("highScoreLevel_", levelIndex, isBonus);
}

std::string SaveDataKeys::fewestMovesUsed(int levelIndex, bool isBonus) {
  return key("fewestMovesUsedLevel_", levelIndex, isBonus);
}

std::string SaveDataKeys::numAchievementsGained(int levelIndex, bool isBonus) {
  return key("numAchievementsGained_", levelIndex, isBonus);
}

}  // namespace pelloria
