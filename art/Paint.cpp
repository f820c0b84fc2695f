/*
 * Turns colours, shapes and faces into cairo calls for the rest of the art. roundedRect, circle,
 * star and heart just add to the current path and leave the painting to the caller; fillVertical
 * paints but keeps the path, and the larger helpers use theirs up. They build on one another:
 * panel lays a dropShadow under a bubbleBody, which ends with a gloss, and faceTile adds eyes and
 * a smile to a bubbleBody. Apart from text, which restores the context's settings, most painters
 * leave their colour and line settings behind, so callers set their own.
 */
#include "art/Paint.h"

#include "art/Palette.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace pelloria::assetgen::paint {

namespace {
constexpr double kPi = std::numbers::pi;
const Rgb kInk = {0.17, 0.10, 0.20};

// Opens the font on the first call and reuses it afterwards. The FreeType handles are static
// because the cairo face goes on using them after the lambda returns. If opening fails, the throw
// leaves the static unset and the next call tries again.
cairo_font_face_t* boldFace() {
  static cairo_font_face_t* face = [] {
    static FT_Library library;
    static FT_Face ftFace;
    if (FT_Init_FreeType(&library) || FT_New_Face(library, boldFontFile().c_str(), 0, &ftFace))
      throw std::runtime_error("cannot open " + boldFontFile());
    return cairo_ft_font_face_create_for_ft_face(ftFace, 0);
  }();
  return face;
}
}  // namespace

const std::string& boldFontFile() {
  static const std::string file = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  return file;
}

Rgb rgb(std::uint32_t hex) {
  // Splits 0xRRGGBB into fractions of 1: 0xFF9A1F becomes about 1.0, 0.604 and 0.122.
  return {((hex >> 16) & 0xFF) / 255.0, ((hex >> 8) & 0xFF) / 255.0, (hex & 0xFF) / 255.0};
}
// t = 0 gives a and t = 1 gives b; t is not clamped, so values outside that range overshoot.
Rgb mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb lighter(Rgb c, double t) { return mix(c, {1, 1, 1}, t); }
Rgb darker(Rgb c, double t) { return mix(c, {0, 0, 0}, t); }
void set(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Limits the radius to half the shorter side, so the corners cannot overlap: 100 x 40 with r =
  // 30 gets 20, a pill.
  r = std::min({r, w / 2, h / 2});
  // A new sub-path stops the first arc from being joined to an earlier point. The straight sides
  // are the lines cairo adds between one arc and the next.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_close_path(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    // Corners alternate between tip and notch, half a point apart: 36 degrees for five points.
    // Subtracting a quarter turn puts the first tip straight up.
    const double a = turn - kPi / 2 + i * kPi / points;
    const double r = i % 2 ? inner : outer;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void heart(cairo_t* cr, double cx, double cy, double size) {
  const double s = size / 2;
  cairo_new_sub_path(cr);
  // Starts at the bottom tip, goes up the left side to the notch and down the right. For size 40
  // the tip is 19 below cy and the notch 9 above.
  cairo_move_to(cr, cx, cy + s * 0.95);
  cairo_curve_to(cr, cx - s * 1.1, cy + s * 0.15, cx - s * 1.05, cy - s * 0.95, cx, cy - s * 0.45);
  cairo_curve_to(cr, cx + s * 1.05, cy - s * 0.95, cx + s * 1.1, cy + s * 0.15, cx, cy + s * 0.95);
  cairo_close_path(cr);
}

void fillVertical(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, double alpha) {
  // y0 and y1 are positions in the drawing, not fractions of the shape, so callers pass its top
  // and bottom; beyond them the end colours carry on.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
}

void gloss(cairo_t* cr, double x, double y, double w, double h, double r, double alpha) {
  const double inset = std::min(w, h) * 0.08;
  // For a 200 x 100 body the inset is 8, so the shine is 184 wide and 42 high, starting 5.6 below
  // the top. It fades to 2% white at 48.
  roundedRect(cr, x + inset, y + inset * 0.7, w - 2 * inset, h * 0.42, r * 0.8);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h * 0.48);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.02);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void bubbleBody(cairo_t* cr, double x, double y, double w, double h, double r, Rgb fill, Rgb rim,
                double rimWidth) {
  roundedRect(cr, x, y, w, h, r);
  set(cr, rim);
  cairo_fill(cr);
  // The face sits a little higher than the rim, so the bottom edge reads as depth.
  const double b = rimWidth;
  // With a rim of 5 this leaves 4 px above, 5 at the sides and 9 below.
  roundedRect(cr, x + b, y + b * 0.8, w - 2 * b, h - b * 2.6, std::max(1.0, r - b));
  fillVertical(cr, lighter(fill, 0.28), fill, y, y + h * 0.9);
  // Drops the face's path, which gloss would otherwise fill with white along with its own strip.
  cairo_new_path(cr);
  gloss(cr, x + b, y + b, w - 2 * b, h - 2 * b, std::max(1.0, r - b));
}

void dropShadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread,
                double alpha) {
  const int steps = 6;
  // Six faint layers, largest first, add up towards the middle. With alpha 0.35 the outermost edge
  // gets about 0.06 and the area under all six about 0.30.
  for (int i = steps; i >= 1; --i) {
    const double grow = spread * i / steps;
    roundedRect(cr, x - grow, y - grow, w + 2 * grow, h + 2 * grow, r + grow);
    cairo_set_source_rgba(cr, 0.1, 0.05, 0.15, alpha / steps);
    cairo_fill(cr);
  }
}

void panel(cairo_t* cr, double x, double y, double w, double h, double r, Rgb face, Rgb rim) {
  // The shadow grows by 5 but stays 1 px inside the left, right and bottom edges, so callers can
  // pass the whole image as the box.
  dropShadow(cr, x + 6, y + 8, w - 12, h - 14, r, 5, 0.35);
  bubbleBody(cr, x + 4, y + 3, w - 8, h - 10, r, face, rim, 5);
}

void faceTile(cairo_t* cr, double x, double y, double w, double h, int colour) {
  const double r = std::min(w, h) * 0.3;
  // colour indexes the palette's four-entry tables unchecked, so it must be 0 to 3.
  bubbleBody(cr, x, y, w, h, r, rgb(palette::kTileFill[colour]), rgb(palette::kTileStroke[colour]), 2.5);
  // Features follow the shorter side, so a 48 x 24 tile has the same size of face as a 24 x 24
  // one.
  const double e = std::min(w, h) * 0.3;
  eyeOpen(cr, x + w / 2 - e * 0.75, y + h * 0.45, e);
  eyeOpen(cr, x + w / 2 + e * 0.75, y + h * 0.45, e);
  smile(cr, x + w / 2, y + h * 0.68, e * 1.1, e * 0.35, e * 0.16);
}

void bubbleTail(cairo_t* cr, double w, double h, double inside, Rgb fill, Rgb edge, double edgeWidth) {
  auto outline = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.17, 0);
    cairo_line_to(cr, w * 0.89, 0);
    cairo_curve_to(cr, w * 0.72, h * 0.36, w * 0.55, h * 0.68, w * 0.17, h * 0.96);
    cairo_curve_to(cr, w * 0.28, h * 0.6, w * 0.22, h * 0.32, w * 0.17, 0);
    cairo_close_path(cr);
  };
  outline();
  set(cr, fill);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, edgeWidth);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  set(cr, edge);
  cairo_stroke(cr);
  cairo_save(cr);
  // The stroke used up the path, so it is traced again as a clip. Refilling the top rows inside it
  // hides the outline where the tail meets the bubble.
  outline();
  cairo_clip(cr);
  cairo_rectangle(cr, 0, 0, w, inside);
  set(cr, fill);
  cairo_fill(cr);
  cairo_restore(cr);
}

void text(cairo_t* cr, const std::string& s, double size, double cx, double cy, Rgb fill,
          Rgb outline, double outlineWidth) {
  cairo_save(cr);
  cairo_set_font_face(cr, boldFace());
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  cairo_new_path(cr);
  // Centres the visible ink, not the advance width. With width 20, bearing 2 and cx 100, the pen
  // starts at 88 and the ink covers 90 to 110.
  cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
  cairo_text_path(cr, s.c_str());
  if (outlineWidth > 0) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Doubled because the fill covers the inner half of the line: a width of 2.5 is stroked at 5
    // and shows 2.5 outside.
    cairo_set_line_width(cr, outlineWidth * 2);
    set(cr, outline);
    cairo_stroke_preserve(cr);
  }
  set(cr, fill);
  cairo_fill(cr);
  cairo_restore(cr);
}

void eyeOpen(cairo_t* cr, double cx, double cy, double size, double lookX, double lookY) {
  const double rx = size * 0.40, ry = size * 0.46;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  circle(cr, 0, 0, 1);
  // Restored before the stroke, so the scale that makes the ellipse does not distort the line's
  // width.
  cairo_restore(cr);
  set(cr, {1, 1, 1});
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, size * 0.07);
  set(cr, kInk);
  cairo_stroke(cr);
  const double pr = size * 0.25;
  // The gaze is a fraction of size: at size 36 the default lookY of 0.12 lowers the pupil by about
  // 4.3 px. The highlight below moves with it.
  circle(cr, cx + lookX * size, cy + lookY * size, pr);
  set(cr, kInk);
  cairo_fill(cr);
  circle(cr, cx + lookX * size - pr * 0.35, cy + lookY * size - pr * 0.4, pr * 0.38);
  set(cr, {1, 1, 1});
  cairo_fill(cr);
}

void eyeClosed(cairo_t* cr, double cx, double cy, double size) {
  cairo_new_path(cr);
  // Running backwards from 0.85 to 0.15 pi passes through the bottom, so the lid sags.
  cairo_arc_negative(cr, cx, cy - size * 0.2, size * 0.34, kPi * 0.85, kPi * 0.15);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, size * 0.13);
  set(cr, kInk);
  cairo_stroke(cr);
}

void eyeSquint(cairo_t* cr, double cx, double cy, double size, bool pointsRight) {
  // Mirrors the chevron: true gives the shape of >, false that of <.
  const double d = pointsRight ? 1 : -1;
  cairo_new_path(cr);
  cairo_move_to(cr, cx - d * size * 0.28, cy - size * 0.26);
  cairo_line_to(cr, cx + d * size * 0.26, cy);
  cairo_line_to(cr, cx - d * size * 0.28, cy + size * 0.26);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, size * 0.13);
  set(cr, kInk);
  cairo_stroke(cr);
}

void smile(cairo_t* cr, double cx, double cy, double width, double depth, double lineWidth) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - width / 2, cy - depth / 2);
  // The curve dips to 0.625 of depth below cy: with depth 14 the corners are 7 above and the
  // lowest point 8.75 below.
  cairo_curve_to(cr, cx - width / 4, cy + depth, cx + width / 4, cy + depth, cx + width / 2, cy - depth / 2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, lineWidth);
  set(cr, kInk);
  cairo_stroke(cr);
}

void grin(cairo_t* cr, double cx, double cy, double width, double height, Rgb lip) {
  auto mouthPath = [&] {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - width / 2, cy - height * 0.4);
    cairo_curve_to(cr, cx - width * 0.15, cy - height * 0.52, cx + width * 0.15, cy - height * 0.52,
                   cx + width / 2, cy - height * 0.4);
    cairo_curve_to(cr, cx + width * 0.45, cy + height * 0.55, cx - width * 0.45, cy + height * 0.55,
                   cx - width / 2, cy - height * 0.4);
    cairo_close_path(cr);
  };
  mouthPath();
  set(cr, {0.35, 0.06, 0.12});
  cairo_fill_preserve(cr);
  cairo_save(cr);
  // Keeps the tongue and teeth inside the mouth, as both shapes reach past its edge.
  cairo_clip(cr);
  circle(cr, cx, cy + height * 0.42, width * 0.26);
  set(cr, {1.0, 0.45, 0.55});
  cairo_fill(cr);
  cairo_rectangle(cr, cx - width / 2, cy - height * 0.6, width, height * 0.22);
  set(cr, {1, 1, 1});
  cairo_fill(cr);
  cairo_restore(cr);
  // Traced again because the clip used up the path. The lip comes after the restore, or its outer
  // half would be cut off, and it covers the edges of teeth and tongue.
  mouthPath();
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, std::max(1.5, height * 0.09));
  set(cr, lip);
  cairo_stroke(cr);
}

}  // namespace pelloria::assetgen::paint
