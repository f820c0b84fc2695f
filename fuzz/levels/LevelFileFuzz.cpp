// Any text as the level file: reading it must never crash or read out of bounds, and every
// level it accepts must be safe to walk over its whole grid. Inputs starting with an odd byte
// become the children of level 0 of an otherwise empty file, so the fuzzer reaches the level
// checks without having to invent 158 levels first.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/LevelFile.h"

namespace {

int walk(const pelloria::LevelDescription& level) {
  if (!level.canBeBuilt()) return 0;
  int sum = 0;
  const pelloria::LevelGrid& layout = *level.layout;
  for (int col = 0; col < layout.cols(); ++col)
    for (int row = 0; row < layout.rows(); ++row) sum += layout.at(col, row) + level.glassStrengthAt(col, row);
  return sum;
}

std::string asFirstLevel(std::string_view children) {
  std::string text = "<data><Levels><Level>" + std::string(children) + "</Level>";
  for (int i = 1; i < pelloria::LevelFile::NUM_REGULAR_LEVELS_READ; ++i) text += "<Level/>";
  text += "</Levels><Bonus>";
  for (int i = 0; i < pelloria::LevelFile::MIN_BONUS_LEVELS; ++i) text += "<Level/>";
  return text + "</Bonus></data>";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  auto result = pelloria::LevelFile::read((data[0] & 1) ? asFirstLevel(input) : std::string(input));
  if (!result.ok()) return 0;
  volatile int sink = 0;
  for (bool isBonus : {false, true})
    for (int i = 0; i < result.file->numLevels(isBonus); ++i) sink = sink + walk(*result.file->find(i, isBonus));
  return 0;
}
