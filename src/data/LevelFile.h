#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/LevelDescription.h"

namespace pelloria {

// The level file "assets/config/levels.xml", read once: the regular levels (position 0 a
// placeholder, then levels 1 to 150) and the bonus levels (a placeholder, then one per zone).
// A file without those lists is refused whole; a level that cannot be built is kept with its
// refusal, so the table still knows its move limits, and listed in faults().
class LevelFile {
 public:
  static constexpr const char* PATH = "assets/config/levels.xml";
  static constexpr int NUM_REGULAR_LEVELS_READ = 151;
  static constexpr int MIN_BONUS_LEVELS = 7;

  struct ReadResult {
    std::shared_ptr<const LevelFile> file;
    std::string error;  // why the whole file is refused, when file is empty
    bool ok() const { return file != nullptr; }
  };

  static ReadResult read(std::string_view text);
  // Bonus level z + 1 belongs to zone z; regular level 0 and bonus entry 0 to none (-1).
  static int zoneIndex(int levelIndex, bool isBonus);

  int numLevels(bool isBonus) const;
  // Null when the list has no such level.
  const LevelDescription* find(int levelIndex, bool isBonus) const;
  // One line per refused level: "level 12: ..." or "bonus level 3: ...".
  const std::vector<std::string>& faults() const { return _faults; }

 private:
  LevelFile(std::vector<LevelDescription> levels, std::vector<LevelDescription> bonusLevels);
  void listFaults(const std::vector<LevelDescription>& list, const char* name);

  std::vector<LevelDescription> _levels;
  std::vector<LevelDescription> _bonusLevels;
  std::vector<std::string> _faults;
};

}  // namespace pelloria
