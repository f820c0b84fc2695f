/*
 * Turns a font file into glyph pictures in an atlas and an XML description with metrics and
 * kerning. The constructor opens the face through FreeType and wraps it for cairo; render() then
 * measures, draws and describes each character in one pass. Because the pictures only join the
 * atlas there, render() has to run before the atlas is written.
 */
#include "assetgen/BitmapFont.h"

#include "assetgen/Atlas.h"
#include "assetgen/WriteIfChanged.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace pelloria::assetgen {

namespace {
constexpr int kFirstCode = 32;
constexpr int kLastCode = 126;

// Splits 0xRRGGBB into cairo's 0 to 1 channels: 0xFF8000 gives 1, about 0.5 and 0.
void setColor(cairo_t* cr, std::uint32_t rgb, double alpha) {
  cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                        (rgb & 0xFF) / 255.0, alpha);
}
}  // namespace

struct BitmapFont::Library {
  FT_Library ft = nullptr;
  FT_Face face = nullptr;
  cairo_font_face_t* cairoFace = nullptr;

  // Releases in reverse order of creation, as the cairo face uses the FreeType face and that
  // belongs to the library. The checks cover a constructor that threw halfway.
  ~Library() {
    if (cairoFace) cairo_font_face_destroy(cairoFace);
    if (face) FT_Done_Face(face);
    if (ft) FT_Done_FreeType(ft);
  }
};

BitmapFont::BitmapFont(const std::string& fontFile) : _library(std::make_unique<Library>()) {
  // FreeType returns 0 on success, so the face is opened only if the library started.
  if (FT_Init_FreeType(&_library->ft) || FT_New_Face(_library->ft, fontFile.c_str(), 0, &_library->face))
    throw std::runtime_error("cannot open font " + fontFile);
  _library->cairoFace = cairo_ft_font_face_create_for_ft_face(_library->face, 0);
}

BitmapFont::~BitmapFont() = default;

void BitmapFont::render(const FontStyle& style, Atlas& atlas, const std::string& descriptionPath) const {
  // The one-pixel image exists only to give cairo a context to measure with.
  Image probe("probe", 1, 1);
  cairo_t* measure = cairo_create(probe.surface());
  cairo_set_font_face(measure, _library->cairoFace);
  cairo_set_font_size(measure, style.size);
  cairo_font_extents_t fontExtents;
  cairo_font_extents(measure, &fontExtents);
  const int ascent = int(std::lround(fontExtents.ascent));
  const int lineHeight = int(std::lround(fontExtents.ascent + fontExtents.descent));
  // Room for the outline plus one pixel for soft edges: an outline of 2.5 gives 4.
  const int pad = int(std::ceil(style.outlineWidth)) + 1;

  // Gathered apart from the file, because the count is written ahead of the entries.
  std::ostringstream chars;
  int count = 0;
  for (int code = kFirstCode; code <= kLastCode; ++code) {
    const char text[2] = {char(code), 0};
    cairo_text_extents_t e;
    cairo_text_extents(measure, text, &e);
    const int left = int(std::floor(e.x_bearing));
    // The bearing is negative above the baseline, so flooring moves it up to a whole pixel.
    const int top = int(std::floor(e.y_bearing));
    // Half the outline width is added so that outlined letters do not crowd each other: 12.2 with
    // an outline of 2.5 gives 13.
    const int xadvance = int(std::lround(e.x_advance + style.outlineWidth * 0.5));
    const int xoffset = left - pad;
    // Measured from the top of the line: ascent 30, top -22 and pad 4 give 4.
    const int yoffset = ascent + top - pad;
    ++count;
    chars << "    <char id=\"" << code << "\" x=\"0\" y=\"0\" xoffset=\"" << xoffset << "\" yoffset=\""
          << yoffset << "\" xadvance=\"" << xadvance << "\" page=\"0\" chnl=\"15\"";
    if (code == ' ') {
      // A blank has no picture; the layout only needs its advance.
      chars << " width=\"0\" height=\"0\"/>\n";
      continue;
    }
    // The extra 2 covers what flooring the bearing cuts off. A glyph 10.3 wide with pad 4 and
    // shadow 2 gets 11 + 2 + 8 + 2 = 23.
    const int width = int(std::ceil(e.width)) + 2 + 2 * pad + style.shadowX;
    const int height = int(std::ceil(e.height)) + 2 + 2 * pad + style.shadowY;
    chars << " width=\"" << width << "\" height=\"" << height << "\"/>\n";
    // Puts the glyph's ink pad pixels inside the picture; the offsets above subtract the same pad,
    // so the letter lands where the font wants it.
    const double originX = pad - left;
    const double originY = pad - top;
    // The region is named after face and code, such as the face followed by _65 for A. The atlas
    // rejects repeated names, so a face can be rendered into it only once.
    atlas.draw(style.face + "_" + std::to_string(code), width, height, [&](cairo_t* cr) {
      cairo_set_font_face(cr, _library->cairoFace);
      cairo_set_font_size(cr, style.size);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      auto glyphPath = [&](double dx, double dy) {
        cairo_new_path(cr);
        cairo_move_to(cr, originX + dx, originY + dy);
        cairo_text_path(cr, text);
      };
      if (style.shadowAlpha > 0) {
        glyphPath(style.shadowX, style.shadowY);
        setColor(cr, 0x000000, style.shadowAlpha);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, style.outlineWidth * 2);
        if (style.outlineWidth > 0) cairo_stroke(cr);
      }
      glyphPath(0, 0);
      if (style.outlineWidth > 0) {
        // A stroke is centred on the path, so twice the width leaves the full outline outside the
        // letter; the fill drawn afterwards covers the inner half.
        cairo_set_line_width(cr, style.outlineWidth * 2);
        setColor(cr, style.outlineColor, style.outlineAlpha);
        cairo_stroke_preserve(cr);
      }
      // The gradient is tied to the baseline and not to the glyph's own height, so all letters of
      // a line shade alike. Parts below the baseline keep the bottom colour.
      cairo_pattern_t* fill = cairo_pattern_create_linear(0, originY - ascent * 0.75, 0, originY);
      auto stop = [&](double at, std::uint32_t rgb) {
        cairo_pattern_add_color_stop_rgb(fill, at, ((rgb >> 16) & 0xFF) / 255.0,
                                         ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
      };
      stop(0, style.fillTop);
      stop(1, style.fillBottom);
      cairo_set_source(cr, fill);
      cairo_fill(cr);
      cairo_pattern_destroy(fill);
    });
  }
  cairo_destroy(measure);

  std::ostringstream kernings;
  int kerningCount = 0;
  FT_Face face = _library->face;
  // Kerning is scaled to the face's current size, so the size must be set first; fonts without a
  // kerning table skip the section.
  if (FT_HAS_KERNING(face) && FT_Set_Pixel_Sizes(face, 0, FT_UInt(style.size)) == 0) {
    for (int first = kFirstCode; first <= kLastCode; ++first)
      for (int second = kFirstCode; second <= kLastCode; ++second) {
        FT_Vector delta;
        FT_Get_Kerning(face, FT_Get_Char_Index(face, first), FT_Get_Char_Index(face, second),
                       FT_KERNING_DEFAULT, &delta);
        // FreeType reports 64ths of a pixel: -128 becomes -2. Pairs that round to 0 are left out.
        const long amount = std::lround(delta.x / 64.0);
        if (amount == 0) continue;
        ++kerningCount;
        kernings << "    <kerning first=\"" << first << "\" second=\"" << second << "\" amount=\""
                 << amount << "\"/>\n";
      }
  }

  std::ostringstream out;
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<font>\n"
      << "  <info face=\"" << style.face << "\" size=\"" << style.size
      << "\" bold=\"1\" italic=\"0\" charset=\"\" unicode=\"1\" stretchH=\"100\" smooth=\"1\" aa=\"1\""
      << " padding=\"0,0,0,0\" spacing=\"1,1\" outline=\"" << int(std::ceil(style.outlineWidth)) << "\"/>\n"
      << "  <common lineHeight=\"" << lineHeight << "\" base=\"" << ascent
      << "\" scaleW=\"1\" scaleH=\"1\" pages=\"1\" packed=\"0\"/>\n"
      << "  <pages>\n    <page id=\"0\" file=\"gameatlas.atf\"/>\n  </pages>\n"
      << "  <chars count=\"" << count << "\">\n" << chars.str() << "  </chars>\n";
  if (kerningCount > 0)
    out << "  <kernings count=\"" << kerningCount << "\">\n" << kernings.str() << "  </kernings>\n";
  out << "</font>\n";
  writeIfChanged(descriptionPath, out.str());
}

}  // namespace pelloria::assetgen
