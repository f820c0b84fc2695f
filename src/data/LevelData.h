#pragma once

#include <cstdint>
#include <memory>

namespace pelloria {

class IStorageManager;

// One level's record: its zone, the move limits of the normal and the hat variant, and the
// player's progress on it, kept in the local store under the level's SaveDataKeys. A move
// limit of 0 or less means no limit.
class LevelData {
 public:
  LevelData(int levelIndex, int numMovesAllowed, int numHardMovesAllowed, bool isBonus,
            std::shared_ptr<IStorageManager> storage);

  int levelIndex() const { return _levelIndex; }
  int zoneIndex() const { return _zoneIndex; }
  bool isBonusLevel() const { return _isBonusLevel; }
  int numMovesAllowed() const { return _numMovesAllowed; }
  int numHardMovesAllowed() const { return _numHardMovesAllowed; }
  bool didCompleteLevel() const { return _didCompleteLevel; }
  std::int32_t highScore() const { return _highScore; }
  std::int32_t fewestMovesUsed() const { return _fewestMovesUsed; }
  std::int32_t numAchievementsGained() const { return _numAchievementsGained; }

  // The hat: a win within the hard limit in either variant, or any win without a move limit.
  bool didCompleteHardMode() const;
  bool isFirstTimeCompletingLevel() const;
  bool isFirstTimeCompletingHardMode() const;

  void onWonLevel(double score);
  // Fewer moves only ever improve the record.
  void onFulfilledAllCriteria(int numMovesMade);
  void gainAchievementForCompletingLevel();

 private:
  int _levelIndex;
  int _zoneIndex;
  bool _isBonusLevel;
  int _numMovesAllowed;
  int _numHardMovesAllowed;
  bool _didCompleteLevel = false;
  std::int32_t _highScore = 0;
  std::int32_t _fewestMovesUsed = 0;
  std::int32_t _numAchievementsGained = 0;
  std::shared_ptr<IStorageManager> _storage;
};

}  // namespace pelloria
