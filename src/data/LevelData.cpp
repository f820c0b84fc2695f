/*
 * Keeps one level's progress in memory and writes each change to the store at once. The
 * constructor reads the four stored values; the win methods then replace them only when the result
 * is better. The count of achievements tells which reward is still due: at 0 the one for the
 * level, at 1 the one for the hat.
 */
#include "data/LevelData.h"

#include "constants/SaveDataKeys.h"
#include "data/LevelFile.h"
#include "core/storage/IStorageManager.h"
#include "core/storage/StoredValue.h"
#include "platform/xml/Number.h"

namespace pelloria {

LevelData::LevelData(int levelIndex, int numMovesAllowed, int numHardMovesAllowed, bool isBonus,
                     std::shared_ptr<IStorageManager> storage)
    : _levelIndex(levelIndex),
      _zoneIndex(LevelFile::zoneIndex(levelIndex, isBonus)),
      _isBonusLevel(isBonus),
      _numMovesAllowed(numMovesAllowed),
      _numHardMovesAllowed(numHardMovesAllowed),
      _storage(std::move(storage)) {
  // A key without a stored value leaves the member's default, so a new level starts as not
  // completed with zeros. The parameter has been moved from by now; _storage holds the manager and
  // must not be null.
  auto load = [&](const std::string& key) { return _storage->loadData(key); };
  // The store is a file a user can edit: values of the wrong kind are converted, never trusted.
  if (auto stored = load(SaveDataKeys::didCompleteLevel(levelIndex, isBonus)))
    _didCompleteLevel = StoredValue::asBoolean(*stored);
  if (auto stored = load(SaveDataKeys::highScore(levelIndex, isBonus))) _highScore = StoredValue::asInteger(*stored);
  if (auto stored = load(SaveDataKeys::fewestMovesUsed(levelIndex, isBonus))) _fewestMovesUsed = StoredValue::asInteger(*stored);
  if (auto stored = load(SaveDataKeys::numAchievementsGained(levelIndex, isBonus)))
    _numAchievementsGained = StoredValue::asInteger(*stored);
}

bool LevelData::didCompleteHardMode() const {
  // With limits of 20 and 15, a best of 14 earns the hat and 16 does not. A best of 0 means no win
  // yet and must not pass as the lowest count.
  return _fewestMovesUsed > 0 && (_fewestMovesUsed <= _numHardMovesAllowed || _numMovesAllowed <= 0);
}

// Stays true until gainAchievementForCompletingLevel raises the count. A win that earns both
// rewards therefore reports the level first and the hat after that call.
bool LevelData::isFirstTimeCompletingLevel() const { return _didCompleteLevel && _numAchievementsGained == 0; }

bool LevelData::isFirstTimeCompletingHardMode() const { return didCompleteHardMode() && _numAchievementsGained == 1; }

void LevelData::onWonLevel(double score) {
  if (!_didCompleteLevel) {
    _didCompleteLevel = true;
    _storage->saveData(SaveDataKeys::didCompleteLevel(_levelIndex, _isBonusLevel), true);
  }
  // Compared as the whole number that is stored, so an equal score causes no write.
  const std::int32_t whole = platform::number::toInt32(score);
  if (_highScore < whole) {
    _highScore = whole;
    _storage->saveData(SaveDataKeys::highScore(_levelIndex, _isBonusLevel), std::int64_t{whole});
  }
}

void LevelData::onFulfilledAllCriteria(int numMovesMade) {
  // A count of 0 or less is no win yet; a negative one can only come from an edited store.
  if (_fewestMovesUsed > 0 && _fewestMovesUsed <= numMovesMade) return;
  // Reached by the first win or a lower count: with 12 stored, 15 returns above and 10 is saved.
  _fewestMovesUsed = numMovesMade;
  _storage->saveData(SaveDataKeys::fewestMovesUsed(_levelIndex, _isBonusLevel), std::int64_t{numMovesMade});
}

void LevelData::gainAchievementForCompletingLevel() {
  // Adding 1.0 makes the sum a double, which avoids signed integer overflow at the largest value.
  _numAchievementsGained = platform::number::toInt32(_numAchievementsGained + 1.0);  // an edited store may hold the top
  _storage->saveData(SaveDataKeys::numAchievementsGained(_levelIndex, _isBonusLevel),
                     std::int64_t{_numAchievementsGained});
}

}  // namespace pelloria
