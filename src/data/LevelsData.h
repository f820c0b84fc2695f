#pragma once

#include <memory>
#include <vector>

namespace pelloria {

class IStorageManager;
class LevelData;
class LevelFile;

// Every level's record: regular levels 0 (the placeholder) to 150 and the bonus list, with the
// hats counted per zone. A zone's bonus level opens once every regular level of the zone has
// its hat.
class LevelsData {
 public:
  using Records = std::vector<std::shared_ptr<LevelData>>;

  LevelsData(std::shared_ptr<const LevelFile> file, std::shared_ptr<IStorageManager> storage);

  const Records& levels() const { return _levels; }
  const Records& bonusLevels() const { return _bonusLevels; }
  const std::vector<int>& numLevelsInZone() const { return _numLevelsInZone; }
  const std::vector<int>& numHatsEarnedInZone() const { return _numHatsEarnedInZone; }
  const std::shared_ptr<const LevelFile>& levelFile() const { return _file; }

  void updateNumHatsEarnedInZones();
  bool didUnlockBonusLevel(int zone) const;  // false for a zone that does not exist
  bool isLastLevelCompleted() const;
  // Level 1, a won level and the level after a won one can be played.
  bool isPlayable(int levelIndex) const;
  // The last level that can be played, or one past the last level once that is won.
  int highestLevelAccessible() const;
  // 0 (no limit) for a level the lists do not hold.
  int getNumMovesAllowed(int levelIndex, bool isBonus, bool isHardMode) const;

 private:
  std::shared_ptr<const LevelFile> _file;
  Records _levels;
  Records _bonusLevels;
  std::vector<int> _numLevelsInZone;
  std::vector<int> _numHatsEarnedInZone;
};

}  // namespace pelloria
