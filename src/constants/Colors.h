#pragma once

#include <cstdint>
#include <string>

namespace pelloria {

// Tile colour ids (0 sand, which never matches, then green, yellow and pink) and the tints the
// board's effects take from them. Colours are 0xRRGGBB.
class Colors {
 public:
  static constexpr int SAND = 0;
  static constexpr int GREEN = 1;
  static constexpr int YELLOW = 2;
  static constexpr int PINK = 3;
  static constexpr int ID_TOXIN = 4;

  // Sizes past the end of a colour's list take its last entry. An unknown id gives 0 (no
  // colour) and the name "" instead of reading outside the tables.
  static std::uint32_t getTileFill(int colorId, int size);
  static std::uint32_t getTileStroke(int colorId, int size);
  static std::uint32_t getScoreBurstFill(int colorId);
  static std::uint32_t getGridSpaceBackHighlightFill(int colorId);
  static std::string getColorName(int colorId);
};

}  // namespace pelloria
