#pragma once

#include <string>

namespace pelloria {

// Local-store keys of the per-level records. Bonus records carry the infix "Bonus", so a
// regular level and the bonus level of the same number never share a key.
class SaveDataKeys {
 public:
  static constexpr const char* NUM_CURRENCY = "numCurrency";
  static constexpr const char* TIMESTAMP_WHEN_FULL_LIVES = "timestampWhenFullLives";
  // The sound switch, kept between runs.
  static constexpr const char* IS_MUTED = "isMuted";

  static std::string didCompleteLevel(int levelIndex, bool isBonus);
  static std::string highScore(int levelIndex, bool isBonus);
  static std::string fewestMovesUsed(int levelIndex, bool isBonus);
  static std::string numAchievementsGained(int levelIndex, bool isBonus);
};

}  // namespace pelloria
