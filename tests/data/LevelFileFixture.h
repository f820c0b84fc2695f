#pragma once

#include <map>
#include <memory>
#include <string>

namespace pelloria {

class LevelFile;
struct LevelDescription;

// A level file of plain 6 x 6 levels with 20 moves, in which chosen levels get their own
// children. Enough regular and bonus levels for the game unless told otherwise.
class LevelFileFixture {
 public:
  static constexpr const char* PLAIN_LAYOUT =
      "<_gLayout>\n\t......\n\t......\n\t......\n\t......\n\t......\n\t......\n</_gLayout>";

  LevelFileFixture& level(int index, std::string children);
  LevelFileFixture& bonusLevel(int index, std::string children);
  LevelFileFixture& counts(int regular, int bonus);  // bonus -1 leaves the list out

  std::string text() const;
  std::shared_ptr<const LevelFile> read() const;  // fails the test when the file is refused

  // Reads a file whose level 1 has exactly these children.
  static LevelDescription levelWith(const std::string& children);

 private:
  std::map<int, std::string> _levels;
  std::map<int, std::string> _bonusLevels;
  int _numRegular = 151;
  int _numBonus = 7;
};

}  // namespace pelloria
