/*
 * Builds the text of a level file from a few chosen levels and many plain ones, then parses it.
 * The setters return the fixture, so calls chain up to text() or read(), which write both lists
 * afresh from the stored maps. Children chosen for an index at or past its list's count never
 * reach the text.
 */
#include "data/LevelFileFixture.h"

#include <gtest/gtest.h>

#include "data/LevelFile.h"

namespace pelloria {
namespace {

std::string list(const char* name, int count, const std::map<int, std::string>& chosen) {
  std::string text = std::string("<") + name + ">";
  for (int i = 0; i < count; ++i) {
    auto found = chosen.find(i);
    text += "<Level>";
    // Chosen children replace the plain ones whole, so a level given only a key has no layout and
    // no 20 moves.
    text += found != chosen.end() ? found->second
                                  : std::string("<_nMovesAllowed>20</_nMovesAllowed>") + LevelFileFixture::PLAIN_LAYOUT;
    text += "</Level>\n";
  }
  return text + "</" + name + ">\n";
}

}  // namespace

LevelFileFixture& LevelFileFixture::level(int index, std::string children) {
  _levels[index] = std::move(children);
  return *this;
}

LevelFileFixture& LevelFileFixture::bonusLevel(int index, std::string children) {
  _bonusLevels[index] = std::move(children);
  return *this;
}

LevelFileFixture& LevelFileFixture::counts(int regular, int bonus) {
  _numRegular = regular;
  _numBonus = bonus;
  return *this;
}

std::string LevelFileFixture::text() const {
  std::string text = "<?xml version=\"1.0\"?>\n<!-- key -->\n<data>\n" + list("Levels", _numRegular, _levels);
  // Zero still writes an empty list; a negative count writes none.
  if (_numBonus >= 0) text += list("BonusLevels", _numBonus, _bonusLevels);
  return text + "</data>\n";
}

std::shared_ptr<const LevelFile> LevelFileFixture::read() const {
  LevelFile::ReadResult result = LevelFile::read(text());
  EXPECT_TRUE(result.ok()) << result.error;
  return result.file;
}

LevelDescription LevelFileFixture::levelWith(const std::string& children) {
  std::shared_ptr<const LevelFile> file = LevelFileFixture().level(1, children).read();
  return file ? *file->find(1, false) : LevelDescription{};
}

}  // namespace pelloria
