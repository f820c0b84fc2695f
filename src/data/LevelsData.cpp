/*
 * Builds one record per level from the level file and works out from those records which levels
 * and bonus zones are open. Regular records are indexed by level number, so slot 0 has to stay in
 * the list. The level totals per zone are counted once in the constructor, while the hat counts
 * are a snapshot: updateNumHatsEarnedInZones must run after a hard mode win before
 * didUnlockBonusLevel can see it.
 */
#include "data/LevelsData.h"

#include <algorithm>

#include "constants/GameProperties.h"
#include "data/LevelData.h"
#include "data/LevelFile.h"

namespace pelloria {
namespace {

LevelsData::Records makeRecords(const LevelFile& file, bool isBonus, int count,
                                const std::shared_ptr<IStorageManager>& storage) {
  LevelsData::Records records;
  for (int i = 0; i < count; ++i) {
    const LevelDescription* level = file.find(i, isBonus);
    records.push_back(
        std::make_shared<LevelData>(i, level->numMovesAllowed, level->numHardMovesAllowed, isBonus, storage));
  }
  return records;
}

}  // namespace

// _file is declared before the lists, so it is set when they are built through it; the parameter
// has been moved from by then.
LevelsData::LevelsData(std::shared_ptr<const LevelFile> file, std::shared_ptr<IStorageManager> storage)
    : _file(std::move(file)),
      _levels(makeRecords(*_file, false, GameProperties::NUM_LEVELS + 1, storage)),
      _bonusLevels(makeRecords(*_file, true, _file->numLevels(true), storage)),
      _numLevelsInZone(GameProperties::NUM_ZONES, 0),
      _numHatsEarnedInZone(GameProperties::NUM_ZONES, 0) {
  for (const auto& level : _levels)
    if (level->zoneIndex() >= 0) ++_numLevelsInZone[level->zoneIndex()];
  updateNumHatsEarnedInZones();
}

void LevelsData::updateNumHatsEarnedInZones() {
  // Counting restarts from zero, so repeated calls do not count a hat twice.
  std::fill(_numHatsEarnedInZone.begin(), _numHatsEarnedInZone.end(), 0);
  for (int i = 1; i <= GameProperties::NUM_LEVELS; ++i)
    if (_levels[i]->didCompleteHardMode()) ++_numHatsEarnedInZone[_levels[i]->zoneIndex()];
}

bool LevelsData::didUnlockBonusLevel(int zone) const {
  if (zone < 0 || zone >= GameProperties::NUM_ZONES) return false;
  return _numHatsEarnedInZone[zone] >= _numLevelsInZone[zone];
}

bool LevelsData::isLastLevelCompleted() const { return _levels[GameProperties::NUM_LEVELS]->didCompleteLevel(); }

bool LevelsData::isPlayable(int levelIndex) const {
  if (levelIndex <= 1) return true;
  if (levelIndex > GameProperties::NUM_LEVELS) return false;
  // A won level stays open even when the one before it is not won.
  return _levels[levelIndex]->didCompleteLevel() || _levels[levelIndex - 1]->didCompleteLevel();
}

int LevelsData::highestLevelAccessible() const {
  if (isLastLevelCompleted()) return GameProperties::NUM_LEVELS + 1;
  int highest = 1;
  // Scans to the end because wins may have gaps: with only levels 1, 2 and 7 won, level 8 is the
  // result.
  for (int level = 2; level <= GameProperties::NUM_LEVELS; ++level)
    if (isPlayable(level)) highest = level;
  return highest;
}

int LevelsData::getNumMovesAllowed(int levelIndex, bool isBonus, bool isHardMode) const {
  const Records& records = isBonus ? _bonusLevels : _levels;
  if (levelIndex < 0 || levelIndex >= static_cast<int>(records.size())) return 0;
  const LevelData& level = *records[levelIndex];
  return isHardMode ? level.numHardMovesAllowed() : level.numMovesAllowed();
}

}  // namespace pelloria
