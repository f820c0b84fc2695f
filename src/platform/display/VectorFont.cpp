/*
 * Lays out text with FreeType and draws it into an RGBA buffer. draw picks a pixel size, wraps the
 * text at that size, repeats with a smaller one if asked to fit, then places and draws each line.
 * Measuring and drawing share advance, so a line is drawn with the widths it was wrapped by. The
 * face holds the current size and the last loaded glyph, so setSize must come before measuring,
 * and drawLine relies on the glyph advance has just loaded.
 */
#include "platform/display/VectorFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/json/Utf8.h"
#include "platform/events/PlatformLog.h"

namespace pelloria::platform {

struct VectorFont::Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  int pixels = 0;
  // The face belongs to the library and has to be freed first. Either pointer may still be null
  // when opening the font failed halfway.
  ~Face() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

namespace {

constexpr int kMinimumSize = 4;

std::u32string decode(std::string_view text) {
  std::u32string codes;
  for (std::size_t i = 0; i < text.size();) codes.push_back(Utf8::next(text, i));
  return codes;
}

}  // namespace

// Fonts are cached by path and owned by the map, so callers must not delete the pointer. A failure
// is cached as null too: the file is reported once and not tried again.
VectorFont* VectorFont::get(const std::string& file) {
  static std::map<std::string, std::unique_ptr<VectorFont>> loaded;
  if (const auto found = loaded.find(file); found != loaded.end()) return found->second.get();
  auto face = std::make_unique<Face>();
  std::unique_ptr<VectorFont> font;
  if (FT_Init_FreeType(&face->library) == 0 && FT_New_Face(face->library, file.c_str(), 0, &face->face) == 0)
    font.reset(new VectorFont(std::move(face)));
  else
    PlatformLog::report("TextField: the font file cannot be read: " + file);
  return loaded.emplace(file, std::move(font)).first->second.get();
}

VectorFont::VectorFont(std::unique_ptr<Face> face) : _face(std::move(face)) {}

VectorFont::~VectorFont() = default;

void VectorFont::setSize(int pixels) {
  if (_face->pixels == pixels) return;
  FT_Set_Pixel_Sizes(_face->face, 0, static_cast<FT_UInt>(pixels));
  _face->pixels = pixels;
}

// Distance from the pen to the next character in whole pixels, including kerning against
// `previous`, where 0 means the start of a line. FreeType counts in 1/64 pixel, hence the shifts:
// 650 >> 6 is 10. A character the font lacks maps to glyph 0, the font's missing-glyph shape.
int VectorFont::advance(char32_t previous, char32_t code) {
  const FT_UInt glyph = FT_Get_Char_Index(_face->face, code);
  int width = 0;
  if (FT_Load_Glyph(_face->face, glyph, FT_LOAD_DEFAULT) == 0) width = static_cast<int>(_face->face->glyph->advance.x >> 6);
  if (previous && FT_HAS_KERNING(_face->face)) {
    FT_Vector kern{};
    FT_Get_Kerning(_face->face, FT_Get_Char_Index(_face->face, previous), glyph, FT_KERNING_DEFAULT, &kern);
    width += static_cast<int>(kern.x >> 6);
  }
  return width;
}

int VectorFont::measure(std::u32string_view text) {
  int width = 0;
  char32_t previous = 0;
  for (const char32_t code : text) {
    width += advance(previous, code);
    previous = code;
  }
  return width;
}

std::vector<VectorFont::Line> VectorFont::wrap(const std::u32string& text, int width) {
  std::vector<Line> lines;
  std::size_t start = 0;
  // The comparison includes the end of the text, so empty text gives one empty line and "a\n"
  // gives two.
  while (start <= text.size()) {
    const std::size_t breakAt = std::min(text.find(U'\n', start), text.size());
    const std::u32string paragraph = text.substr(start, breakAt - start);
    Line line;
    std::size_t word = 0;
    // Greedy filling, word by word. With words 40 wide, spaces 10 and a width of 100, two words
    // make 90 and stay together; a third would make 140, so it starts the next line. Kerning is
    // left out of these figures.
    while (word <= paragraph.size()) {
      const std::size_t end = std::min(paragraph.find(U' ', word), paragraph.size());
      const std::u32string candidate =
          line.text.empty() ? paragraph.substr(word, end - word) : line.text + U' ' + paragraph.substr(word, end - word);
      const int candidateWidth = measure(candidate);
      // A word too wide on its own is still accepted on an empty line and is not broken, so a
      // line's width can exceed the limit; draw checks for that.
      if (candidateWidth > width && !line.text.empty()) {
        lines.push_back(std::move(line));
        line = Line{paragraph.substr(word, end - word), 0};
        line.width = measure(line.text);
      } else {
        line = Line{candidate, candidateWidth};
      }
      word = end + 1;
    }
    lines.push_back(std::move(line));
    start = breakAt + 1;
  }
  return lines;
}

void VectorFont::drawLine(const Line& line, int penX, int baseline, const Box& box, std::vector<std::uint8_t>& rgba) {
  char32_t previous = 0;
  for (const char32_t code : line.text) {
    const int step = advance(previous, code);
    // advance returned the glyph's own width plus kerning; the difference is the kerning, which
    // shifts this glyph before it is drawn.
    const int kern = previous ? step - static_cast<int>(_face->face->glyph->advance.x >> 6) : 0;
    previous = code;
    // A glyph that cannot be rendered still takes up its width.
    if (FT_Render_Glyph(_face->face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
      penX += step;
      continue;
    }
    const FT_GlyphSlot slot = _face->face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    for (unsigned row = 0; row < bitmap.rows; ++row)
      for (unsigned column = 0; column < bitmap.width; ++column) {
        const int x = penX + kern + slot->bitmap_left + static_cast<int>(column);
        // bitmap_top counts upwards from the baseline while rows run downwards: baseline 20 and
        // bitmap_top 12 put the first row at y = 8.
        const int y = baseline - slot->bitmap_top + static_cast<int>(row);
        if (x < 0 || y < 0 || x >= box.width || y >= box.height) continue;
        const std::uint8_t coverage = bitmap.buffer[row * bitmap.pitch + column];
        std::uint8_t& alpha = rgba[(static_cast<std::size_t>(y) * box.width + x) * 4 + 3];
        // Where neighbouring glyphs overlap, the stronger coverage stays, so the empty corner of
        // one bitmap does not erase its neighbour.
        alpha = std::max(alpha, coverage);
      }
    penX += step;
  }
}

float VectorFont::draw(std::string_view text, float size, bool autoScale, const Box& box,
                       std::vector<std::uint8_t>& rgba) {
  rgba.assign(static_cast<std::size_t>(box.width) * box.height * 4, 0);
  // All pixels start as transparent white, and drawLine writes only alpha, so soft glyph edges
  // carry no dark fringe.
  for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
  const std::u32string codes = decode(text);
  int pixels = std::max(kMinimumSize, static_cast<int>(std::lround(size)));
  std::vector<Line> lines;
  int lineHeight = 0;
  // Each size needs a fresh wrap, since line breaks move with the glyph widths. Shrinking goes one
  // pixel at a time and stops at kMinimumSize even if the text still does not fit.
  for (;; --pixels) {
    setSize(pixels);
    lineHeight = static_cast<int>(_face->face->size->metrics.height >> 6);
    lines = wrap(codes, box.width);
    const bool fits = static_cast<int>(lines.size()) * lineHeight <= box.height &&
                      std::all_of(lines.begin(), lines.end(), [&](const Line& line) { return line.width <= box.width; });
    if (!autoScale || fits || pixels <= kMinimumSize) break;
  }
  const int ascender = static_cast<int>(_face->face->size->metrics.ascender >> 6);
  const int textHeight = static_cast<int>(lines.size()) * lineHeight;
  // The room is negative when text is larger than the box. Centre and end alignment then start
  // outside it, and drawLine skips the pixels beyond the edges.
  const auto offset = [](Align align, int room) { return align == Align::Start ? 0 : align == Align::Centre ? room / 2 : room; };
  int top = offset(box.vertical, box.height - textHeight);
  for (const Line& line : lines) {
    drawLine(line, offset(box.horizontal, box.width - line.width), top + ascender, box, rgba);
    top += lineHeight;
  }
  return static_cast<float>(pixels);
}

}  // namespace pelloria::platform
