#pragma once

#include <array>
#include <cstdint>

namespace pelloria::platform {

// The overlay's built-in font: 5 x 7 pixel capitals, digits and common punctuation, so the
// runtime's own list can write without any asset. Lower-case letters draw as capitals; a
// character the font lacks draws as a box.
class PixelFont {
 public:
  static constexpr int WIDTH = 5;
  static constexpr int HEIGHT = 7;
  static constexpr int ADVANCE = WIDTH + 1;  // one blank column between characters
  static constexpr int LINE_HEIGHT = HEIGHT + 2;

  // Rows top to bottom; bit 4 is the leftmost column.
  using Glyph = std::array<std::uint8_t, HEIGHT>;
  static const Glyph& glyph(char c);
};

}  // namespace pelloria::platform
