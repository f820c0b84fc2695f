#pragma once

#include <cstdint>
#include <string>

namespace pelloria {

// How a UIText or a UIButton writes its text.
struct UITextFormat {
  UITextFormat(std::int32_t width, std::int32_t height, std::string text, std::string fontName = "Verdana",
               double fontSize = 12, std::uint32_t color = 0, std::string align = "left", bool bold = false)
      : width(width), height(height), text(std::move(text)), fontName(std::move(fontName)), fontSize(fontSize),
        color(color), align(std::move(align)), bold(bold) {}

  std::int32_t width;
  std::int32_t height;
  std::string text;
  std::string fontName;
  double fontSize;
  std::uint32_t color;  // 0xRRGGBB
  std::string align;    // "left", "center" or "right"
  bool bold;
};

}  // namespace pelloria
