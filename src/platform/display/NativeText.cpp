/*
 * Rasterises text once into a NativePicture and draws that picture from then on. rebuild() runs at
 * construction and when setText() brings a different text; it sizes a pixel buffer and fills a
 * square for each set glyph bit. Size and drawing both come from the picture, so without one the
 * text measures zero and draws nothing.
 */
#include "platform/display/NativeText.h"

#include <algorithm>
#include <vector>

#include "platform/display/NativePicture.h"
#include "platform/display/PixelFont.h"

namespace pelloria::platform {

namespace {

std::vector<std::string> linesOf(const std::string& text) {
  // Starts with one line, so an empty text gives one empty line and "a\n" gives two.
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\n') lines.emplace_back();
    else lines.back() += c;
  }
  return lines;
}

}  // namespace

std::shared_ptr<NativeText> NativeText::create(std::string text, int pixelSize, std::uint32_t rgb) {
  return std::shared_ptr<NativeText>(new NativeText(std::move(text), std::max(1, pixelSize), rgb));
}

NativeText::NativeText(std::string text, int pixelSize, std::uint32_t rgb)
    : _text(std::move(text)), _pixelSize(pixelSize), _color(rgb & 0xFFFFFF) {
  rebuild();
}

void NativeText::setText(std::string text) {
  if (text == _text) return;
  _text = std::move(text);
  rebuild();
}

float NativeText::contentWidth() const { return _picture ? _picture->contentWidth() : 0; }

float NativeText::contentHeight() const { return _picture ? _picture->contentHeight() : 0; }

void NativeText::rebuild() {
  const auto lines = linesOf(_text);
  std::size_t longest = 0;
  for (const auto& line : lines) longest = std::max(longest, line.size());
  _picture.reset();
  // Reached for an empty text and for one of newlines alone; the old picture is already dropped,
  // so the change still has to be noted.
  if (longest == 0) return noteChange();
  const int columns = static_cast<int>(longest) * PixelFont::ADVANCE - 1;
  // The last line takes only HEIGHT rows: two lines need LINE_HEIGHT + HEIGHT.
  const int rows = static_cast<int>(lines.size()) * PixelFont::LINE_HEIGHT - (PixelFont::LINE_HEIGHT - PixelFont::HEIGHT);
  const int width = columns * _pixelSize;
  const int height = rows * _pixelSize;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
  const auto fill = [&](int column, int row) {
    for (int dy = 0; dy < _pixelSize; ++dy)
      for (int dx = 0; dx < _pixelSize; ++dx) {
        // Byte offset of the pixel, four bytes each: at pixelSize 2, font pixel (1, 0) covers
        // columns 2 and 3 of rows 0 and 1.
        const std::size_t at =
            (static_cast<std::size_t>(row * _pixelSize + dy) * width + column * _pixelSize + dx) * 4;
        rgba[at] = static_cast<std::uint8_t>(_color >> 16);
        rgba[at + 1] = static_cast<std::uint8_t>(_color >> 8);
        rgba[at + 2] = static_cast<std::uint8_t>(_color);
        rgba[at + 3] = 0xFF;
      }
  };
  for (std::size_t line = 0; line < lines.size(); ++line)
    for (std::size_t index = 0; index < lines[line].size(); ++index) {
      const auto& glyph = PixelFont::glyph(lines[line][index]);
      // The highest of a row's WIDTH bits is its leftmost column.
      for (int row = 0; row < PixelFont::HEIGHT; ++row)
        for (int column = 0; column < PixelFont::WIDTH; ++column)
          if (glyph[row] & (1 << (PixelFont::WIDTH - 1 - column)))
            fill(static_cast<int>(index) * PixelFont::ADVANCE + column,
                 static_cast<int>(line) * PixelFont::LINE_HEIGHT + row);
    }
  _picture = NativePicture::create(width, height, std::move(rgba));
  noteChange();
}

void NativeText::drawContent(Painter& painter) {
  if (_picture) _picture->draw(painter);
}

void NativeText::centreIn(float left, float width, float y) {
  // this->width() is the scaled width, so set the scale before centring.
  setX(left + (width - this->width()) / 2);
  setY(y);
}

}  // namespace pelloria::platform
