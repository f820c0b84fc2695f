/*
 * Paints glossy buttons in normal and pressed states, and the white or coloured icons that go on
 * them. addButton registers the pictures with the atlas, and paintButton layers each one as halo,
 * body and icon. The icon is a callback that receives the button's width and height. Icons measure
 * themselves in fractions of the shorter side, or of a size or radius passed in, so one drawing
 * serves many button sizes. Many end in strokeWhite, which uses up the path built before it.
 */
#include "art/Buttons.h"

#include "art/Palette.h"
#include "assetgen/Atlas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pelloria::assetgen {

using namespace paint;

namespace {
constexpr double kPi = std::numbers::pi;
const Rgb kWhite = {1, 1, 1};

// Strokes the path the caller has built and clears it. Round ends and joins soften the corners,
// and these line settings stay in force afterwards, until changed or restored.
void strokeWhite(cairo_t* cr, double width) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, width);
  set(cr, kWhite);
  cairo_stroke(cr);
}
}  // namespace

void paintButton(cairo_t* cr, const ButtonLook& look, bool pressed) {
  const double w = look.width, h = look.height;
  const double shift = pressed ? 2.5 : 0;
  // Round uses half the shorter side, which makes a square button a circle; otherwise the corner
  // radius is 0.42 of the height.
  const double r = look.shape == ButtonShape::Round ? std::min(w, h) / 2 : h * 0.42;
  Rgb fill = rgb(look.fill), rim = rgb(look.rim);
  if (pressed) {
    fill = darker(fill, 0.15);
    rim = darker(rim, 0.1);
  }
  // A dark halo keeps every button readable on any background.
  roundedRect(cr, 1, 2, w - 2, h - 3, r);
  cairo_set_source_rgba(cr, 0.12, 0.06, 0.18, 0.35);
  cairo_fill(cr);
  const double inset = 3;
  // The 2.5 px taken off the height is room for the pressed shift: the body covers y 3 to h - 5.5
  // when up and 5.5 to h - 3 when pressed. The halo stays put. Subtracting the inset from the
  // radius keeps the body's corners in line with the halo's. The last value is 6 for a 100 px
  // button and stops falling at 3, reached at 50 px.
  bubbleBody(cr, inset, inset + shift, w - 2 * inset, h - 2 * inset - 2.5, r - inset, fill, rim,
             std::max(3.0, std::min(w, h) * 0.06));
  // Calling an empty std::function throws, so a look without an icon ends here.
  if (!look.icon) return;
  cairo_save(cr);
  // Moves the icon with the body and lifts it by 2% of the height. At 100 px that is 2 px up, or
  // 0.5 px down when pressed. The save and restore around it also undo line settings the icon
  // changes.
  cairo_translate(cr, 0, shift - h * 0.02);
  look.icon(cr, w, h);
  cairo_restore(cr);
}

// An empty pressedStates yields just the "_up" picture. Several states give identical pressed
// pictures under different names. The painters refer to look, so they must not outlive this call.
void addButton(Atlas& atlas, const std::string& name, const ButtonLook& look,
               const std::vector<std::string>& pressedStates) {
  atlas.draw(name + "_up", look.width, look.height, [&](cairo_t* cr) { paintButton(cr, look, false); });
  for (const auto& state : pressedStates)
    atlas.draw(name + "_" + state, look.width, look.height,
               [&](cairo_t* cr) { paintButton(cr, look, true); });
}

namespace icon {

void play(cairo_t* cr, double w, double h) {
  const double s = std::min(w, h);
  // The tip is further from the centre (0.24) than the back edge (0.14), because a triangle's
  // weight lies towards its back. Its centroid ends up about 0.01 s from the middle.
  cairo_move_to(cr, w / 2 - s * 0.14, h / 2 - s * 0.22);
  cairo_line_to(cr, w / 2 + s * 0.24, h / 2);
  cairo_line_to(cr, w / 2 - s * 0.14, h / 2 + s * 0.22);
  cairo_close_path(cr);
  set(cr, kWhite);
  cairo_fill_preserve(cr);
  // Stroking the preserved outline rounds the corners and adds 0.03 s all round.
  strokeWhite(cr, s * 0.06);
}

void pause(cairo_t* cr, double w, double h) {
  const double s = std::min(w, h);
  // Each bar is a thick line, 0.12 s wide, which leaves a gap of 0.10 s. Round ends add 0.06 s at
  // top and bottom.
  for (double dx : {-0.11, 0.11}) {
    cairo_move_to(cr, w / 2 + dx * s, h / 2 - s * 0.18);
    cairo_line_to(cr, w / 2 + dx * s, h / 2 + s * 0.18);
  }
  strokeWhite(cr, s * 0.12);
}

// An arc ending in an arrowhead that points along the arc's direction at its start.
void curvedArrow(cairo_t* cr, double cx, double cy, double r, double from, double to, double s) {
  // cairo_arc joins itself to a current point with a straight line, so the path has to start
  // empty.
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, from, to);
  strokeWhite(cr, s * 0.09);
  // Angles grow clockwise on screen and the head sits at the start, so the arrow points
  // counter-clockwise. With from = 0 the start is the rightmost point and the tip lies straight
  // above it.
  const double tx = cx + r * std::cos(from), ty = cy + r * std::sin(from);
  // The tangent at the start, pointing backwards along the arc.
  const double dx = std::sin(from), dy = -std::cos(from), nx = std::cos(from), ny = std::sin(from);
  const double len = s * 0.13, half = s * 0.12;
  // Tip first, then the two base corners, spread along the radius on either side of the line's
  // middle. The base is 0.24 s wide against a line of 0.09 s.
  cairo_move_to(cr, tx + dx * len, ty + dy * len);
  cairo_line_to(cr, tx + nx * half, ty + ny * half);
  cairo_line_to(cr, tx - nx * half, ty - ny * half);
  cairo_close_path(cr);
  set(cr, kWhite);
  cairo_fill_preserve(cr);
  strokeWhite(cr, s * 0.04);
}

void undo(cairo_t* cr, double w, double h) {
  const double s = std::min(w, h);
  // Sweeps 1.55 pi, about 279 degrees, starting at the left with the head pointing down.
  curvedArrow(cr, w / 2, h / 2 + s * 0.03, s * 0.19, kPi * 1.05, kPi * 2.6, s);
}

void replay(cairo_t* cr, double w, double h) {
  const double s = std::min(w, h);
  // Sweeps 1.7 pi, about 306 degrees, starting at the upper right with the head pointing up and
  // left.
  curvedArrow(cr, w / 2, h / 2, s * 0.2, -kPi * 0.3, kPi * 1.4, s);
}

void menu(cairo_t* cr, double w, double h) {
  const double s = std::min(w, h);
  // Rows lie 0.14 s apart and are 0.09 s thick, so the gaps are 0.05 s. All three are stroked at
  // once after the loop.
  for (int row = -1; row <= 1; ++row) {
    cairo_move_to(cr, w / 2 - s * 0.2, h / 2 + row * s * 0.14);
    cairo_line_to(cr, w / 2 + s * 0.2, h / 2 + row * s * 0.14);
  }
  strokeWhite(cr, s * 0.09);
}

void cross(cairo_t* cr, double w, double h) {
  // Here s is already the half-width of the cross, not the button's shorter side, so the line
  // width goes back to the full size.
  const double s = std::min(w, h) * 0.17;
  cairo_move_to(cr, w / 2 - s, h / 2 - s);
  cairo_line_to(cr, w / 2 + s, h / 2 + s);
  cairo_move_to(cr, w / 2 + s, h / 2 - s);
  cairo_line_to(cr, w / 2 - s, h / 2 + s);
  strokeWhite(cr, std::min(w, h) * 0.12);
}

void plus(cairo_t* cr, double w, double h) {
  const double s = std::min(w, h) * 0.22;
  cairo_move_to(cr, w / 2 - s, h / 2);
  cairo_line_to(cr, w / 2 + s, h / 2);
  cairo_move_to(cr, w / 2, h / 2 - s);
  cairo_line_to(cr, w / 2, h / 2 + s);
  strokeWhite(cr, std::min(w, h) * 0.14);
}

void arrow(cairo_t* cr, double w, double h, bool left) {
  // d mirrors the chevron about the centre: the tip is at +0.14 s for right and -0.14 s for left.
  // The path stays open, so no back edge is drawn.
  const double s = std::min(w, h), d = left ? -1 : 1;
  cairo_move_to(cr, w / 2 - d * s * 0.12, h / 2 - s * 0.22);
  cairo_line_to(cr, w / 2 + d * s * 0.14, h / 2);
  cairo_line_to(cr, w / 2 - d * s * 0.12, h / 2 + s * 0.22);
  strokeWhite(cr, s * 0.13);
}

void speaker(cairo_t* cr, double w, double h, bool muted) {
  // The speaker sits 0.08 s left to make room for the waves. It then starts 0.26 s left of the
  // centre, and the outer wave ends about 0.27 s right of it.
  const double s = std::min(w, h), cx = w / 2 - s * 0.08, cy = h / 2;
  cairo_move_to(cr, cx - s * 0.18, cy - s * 0.08);
  cairo_line_to(cr, cx - s * 0.06, cy - s * 0.08);
  cairo_line_to(cr, cx + s * 0.08, cy - s * 0.2);
  cairo_line_to(cr, cx + s * 0.08, cy + s * 0.2);
  cairo_line_to(cr, cx - s * 0.06, cy + s * 0.08);
  cairo_line_to(cr, cx - s * 0.18, cy + s * 0.08);
  cairo_close_path(cr);
  set(cr, kWhite);
  cairo_fill_preserve(cr);
  strokeWhite(cr, s * 0.04);
  // A muted speaker gets a small cross where the waves would be, and returns before they are
  // drawn.
  if (muted) {
    const double x = cx + s * 0.24, d = s * 0.09;
    cairo_move_to(cr, x - d, cy - d);
    cairo_line_to(cr, x + d, cy + d);
    cairo_move_to(cr, x + d, cy - d);
    cairo_line_to(cr, x - d, cy + d);
    strokeWhite(cr, s * 0.07);
    return;
  }
  for (double r : {0.16, 0.27}) {
    cairo_new_path(cr);
    // Quarter circles, 45 degrees above and below the horizontal, share one centre near the cone's
    // mouth.
    cairo_arc(cr, cx + s * 0.05, cy, s * r, -kPi / 4, kPi / 4);
    strokeWhite(cr, s * 0.06);
  }
}

void gamepad(cairo_t* cr, double w, double h, bool signIn) {
  // The pad is 0.04 s below the middle to leave space for the arrow above it.
  const double s = std::min(w, h), cx = w / 2, cy = h / 2 + s * 0.04;
  roundedRect(cr, cx - s * 0.26, cy - s * 0.12, s * 0.52, s * 0.26, s * 0.12);
  set(cr, kWhite);
  cairo_fill(cr);
  const Rgb ink = rgb(palette::kInk);
  cairo_move_to(cr, cx - s * 0.19, cy);
  cairo_line_to(cr, cx - s * 0.09, cy);
  cairo_move_to(cr, cx - s * 0.14, cy - s * 0.05);
  cairo_line_to(cr, cx - s * 0.14, cy + s * 0.05);
  cairo_set_line_width(cr, s * 0.04);
  set(cr, ink);
  cairo_stroke(cr);
  circle(cr, cx + s * 0.12, cy - s * 0.02, s * 0.03);
  circle(cr, cx + s * 0.18, cy + s * 0.04, s * 0.03);
  // Fills both round buttons together, in the ink still set from the direction cross.
  cairo_fill(cr);
  // Sign-in shows an arrow going in, sign-out one coming out.
  const double ay = cy - s * 0.24, d = signIn ? 1 : -1;
  // With d = 1 the shaft runs down and the head ends 0.07 s above the pad; d = -1 flips both about
  // ay.
  cairo_move_to(cr, cx, ay - d * s * 0.1);
  cairo_line_to(cr, cx, ay + d * s * 0.04);
  cairo_move_to(cr, cx - s * 0.06, ay - d * s * 0.01);
  cairo_line_to(cr, cx, ay + d * s * 0.05);
  cairo_line_to(cr, cx + s * 0.06, ay - d * s * 0.01);
  strokeWhite(cr, s * 0.05);
}

void trophy(cairo_t* cr, double w, double h) {
  const double s = std::min(w, h), cx = w / 2, cy = h / 2;
  cairo_move_to(cr, cx - s * 0.17, cy - s * 0.2);
  cairo_line_to(cr, cx + s * 0.17, cy - s * 0.2);
  // The right side is drawn downwards and the left side back up with the same offsets negated, so
  // a change to one half needs the same change in the other.
  cairo_curve_to(cr, cx + s * 0.17, cy + s * 0.05, cx + s * 0.06, cy + s * 0.08, cx + s * 0.03, cy + s * 0.1);
  cairo_line_to(cr, cx + s * 0.03, cy + s * 0.16);
  cairo_line_to(cr, cx + s * 0.12, cy + s * 0.2);
  cairo_line_to(cr, cx - s * 0.12, cy + s * 0.2);
  cairo_line_to(cr, cx - s * 0.03, cy + s * 0.16);
  cairo_line_to(cr, cx - s * 0.03, cy + s * 0.1);
  cairo_curve_to(cr, cx - s * 0.06, cy + s * 0.08, cx - s * 0.17, cy + s * 0.05, cx - s * 0.17, cy - s * 0.2);
  cairo_close_path(cr);
  set(cr, kWhite);
  cairo_fill(cr);
  // Handles: the right one round its right side, the left one round its left side.
  cairo_new_path(cr);
  cairo_arc(cr, cx + s * 0.17, cy - s * 0.1, s * 0.07, -kPi / 2, kPi / 2);
  strokeWhite(cr, s * 0.04);
  cairo_new_path(cr);
  cairo_arc(cr, cx - s * 0.17, cy - s * 0.1, s * 0.07, kPi / 2, 3 * kPi / 2);
  strokeWhite(cr, s * 0.04);
}

void credits(cairo_t* cr, double w, double h) {
  star(cr, w / 2, h / 2 + 1, std::min(w, h) * 0.25, std::min(w, h) * 0.11, 5);
  set(cr, kWhite);
  cairo_fill_preserve(cr);
  strokeWhite(cr, std::min(w, h) * 0.03);
}

// Draws from back to front: the crown hides the middle of the brim, and the band lies over the
// crown. An unearned hat has the same shape in pale greys.
void hat(cairo_t* cr, double cx, double cy, double width, bool earned) {
  const double s = width;
  const Rgb body = earned ? rgb(0x3B2F5E) : rgb(0xC9C4D6);
  const Rgb band = earned ? rgb(palette::kRed) : rgb(0xE4E0EC);
  const Rgb edge = earned ? rgb(0x1B1430) : rgb(0x8E88A3);
  // Brim, crown and band of a top hat.
  cairo_save(cr);
  cairo_translate(cr, cx, cy + s * 0.26);
  cairo_scale(cr, s * 0.5, s * 0.12);
  circle(cr, 0, 0, 1);
  // Restoring before the stroke matters: cairo scales the line width too, and the brim's outline
  // would come out uneven under the squashed scale.
  cairo_restore(cr);
  set(cr, body);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, s * 0.035);
  set(cr, edge);
  cairo_stroke(cr);
  cairo_move_to(cr, cx - s * 0.3, cy + s * 0.25);
  cairo_line_to(cr, cx - s * 0.26, cy - s * 0.3);
  cairo_curve_to(cr, cx - s * 0.1, cy - s * 0.36, cx + s * 0.1, cy - s * 0.36, cx + s * 0.26, cy - s * 0.3);
  cairo_line_to(cr, cx + s * 0.3, cy + s * 0.25);
  cairo_curve_to(cr, cx + s * 0.1, cy + s * 0.31, cx - s * 0.1, cy + s * 0.31, cx - s * 0.3, cy + s * 0.25);
  cairo_close_path(cr);
  fillVertical(cr, lighter(body, 0.18), body, cy - s * 0.35, cy + s * 0.3);
  cairo_set_line_width(cr, s * 0.035);
  set(cr, edge);
  cairo_stroke(cr);
  cairo_move_to(cr, cx - s * 0.29, cy + s * 0.08);
  cairo_line_to(cr, cx + s * 0.29, cy + s * 0.08);
  cairo_line_to(cr, cx + s * 0.3, cy + s * 0.2);
  // The band's lower edge sags like the crown's, so it seems to wrap round the hat.
  cairo_curve_to(cr, cx + s * 0.1, cy + s * 0.25, cx - s * 0.1, cy + s * 0.25, cx - s * 0.3, cy + s * 0.2);
  cairo_close_path(cr);
  set(cr, band);
  cairo_fill(cr);
  roundedRect(cr, cx - s * 0.2, cy - s * 0.26, s * 0.07, s * 0.28, s * 0.03);
  set(cr, kWhite, earned ? 0.3 : 0.5);
  cairo_fill(cr);
}

void coin(cairo_t* cr, double cx, double cy, double r) {
  circle(cr, cx, cy, r);
  set(cr, rgb(palette::kGoldRim));
  cairo_fill(cr);
  // The smaller face is shifted up, so the dark rim shows 0.08 r at the top and 0.20 r at the
  // bottom, like a coin's thickness. For r = 50 that is 4 and 10 px.
  circle(cr, cx, cy - r * 0.06, r * 0.86);
  fillVertical(cr, rgb(0xFFF08A), rgb(palette::kGold), cy - r, cy + r);
  // Drops the face's outline, which the ring's stroke would otherwise draw as well.
  cairo_new_path(cr);
  circle(cr, cx, cy - r * 0.06, r * 0.62);
  cairo_set_line_width(cr, r * 0.1);
  set(cr, rgb(0xE8A81A));
  cairo_stroke(cr);
  star(cr, cx, cy - r * 0.06, r * 0.4, r * 0.18, 5);
  set(cr, rgb(0xE8A81A));
  cairo_fill(cr);
  circle(cr, cx - r * 0.38, cy - r * 0.42, r * 0.16);
  set(cr, kWhite, 0.8);
  cairo_fill(cr);
}

void gift(cairo_t* cr, double w, double h) {
  const double s = std::min(w, h), cx = w / 2, cy = h / 2 + s * 0.05;
  roundedRect(cr, cx - s * 0.22, cy - s * 0.1, s * 0.44, s * 0.3, s * 0.04);
  set(cr, kWhite);
  cairo_fill(cr);
  // The lid overlaps the box by 0.02 s, so no gap shows between them, and it reuses the white set
  // above.
  roundedRect(cr, cx - s * 0.26, cy - s * 0.2, s * 0.52, s * 0.12, s * 0.03);
  cairo_fill(cr);
  // Covers exactly the height of lid and box together, from -0.2 s to 0.2 s around cy.
  cairo_rectangle(cr, cx - s * 0.045, cy - s * 0.2, s * 0.09, s * 0.4);
  set(cr, rgb(palette::kRed));
  cairo_fill(cr);
  for (double d : {-1.0, 1.0}) {
    cairo_save(cr);
    cairo_translate(cr, cx + d * s * 0.09, cy - s * 0.26);
    cairo_scale(cr, s * 0.09, s * 0.06);
    circle(cr, 0, 0, 1);
    // The loop of the bow is a squashed circle; leaving the scaled space first keeps its line
    // evenly thick.
    cairo_restore(cr);
    cairo_set_line_width(cr, s * 0.04);
    set(cr, kWhite);
    cairo_stroke(cr);
  }
}

void screen(cairo_t* cr, double cx, double cy, double size) {
  // The frame is larger than the pane painted next by 0.08 of size at the sides and 0.07 above and
  // below.
  roundedRect(cr, cx - size * 0.45, cy - size * 0.33, size * 0.9, size * 0.62, size * 0.1);
  set(cr, rgb(palette::kBlueRim));
  cairo_fill(cr);
  roundedRect(cr, cx - size * 0.37, cy - size * 0.26, size * 0.74, size * 0.48, size * 0.06);
  set(cr, rgb(0x8FE3FF));
  cairo_fill(cr);
  cairo_move_to(cr, cx - size * 0.1, cy - size * 0.15);
  cairo_line_to(cr, cx + size * 0.15, cy - size * 0.02);
  cairo_line_to(cr, cx - size * 0.1, cy + size * 0.11);
  cairo_close_path(cr);
  set(cr, kWhite);
  cairo_fill(cr);
  cairo_move_to(cr, cx - size * 0.15, cy + size * 0.42);
  cairo_line_to(cr, cx + size * 0.15, cy + size * 0.42);
  cairo_set_line_width(cr, size * 0.08);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  set(cr, rgb(palette::kBlueRim));
  cairo_stroke(cr);
}

void lock(cairo_t* cr, double cx, double cy, double size, Rgb tint) {
  cairo_new_path(cr);
  // Since the end angle is smaller, cairo adds a full turn and draws from pi to 2 pi, the upper
  // half. Both ends stop 0.02 of size below the body's top edge, so the body, painted later,
  // covers them.
  cairo_arc(cr, cx, cy - size * 0.08, size * 0.2, kPi, 0);
  cairo_set_line_width(cr, size * 0.09);
  set(cr, rgb(0xD8D8E4));
  cairo_stroke(cr);
  roundedRect(cr, cx - size * 0.3, cy - size * 0.1, size * 0.6, size * 0.45, size * 0.08);
  // The gradient spans the body's exact height. The tint also gives the outline and keyhole, as
  // darker shades, while the shackle stays grey.
  fillVertical(cr, lighter(tint, 0.35), tint, cy - size * 0.1, cy + size * 0.35);
  cairo_set_line_width(cr, size * 0.04);
  set(cr, darker(tint, 0.45));
  cairo_stroke(cr);
  circle(cr, cx, cy + size * 0.08, size * 0.06);
  set(cr, darker(tint, 0.55));
  cairo_fill(cr);
}

}  // namespace icon

}  // namespace pelloria::assetgen
