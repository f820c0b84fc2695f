/*
 * Paints one character in fourteen 240 x 240 poses and adds them to the atlas. A pose is a row of
 * kPoses that picks eyes, mouth, two arms and an extra, and paintNarrator turns it into a picture
 * by layering the parts from back to front. The part functions share just the cairo context and
 * the constants here, placing nearly everything relative to CX and CY. They finish their paths
 * with a fill or stroke, so the next part starts with an empty one.
 */
#include "art/Art.h"
#include "art/Paint.h"
#include "art/Palette.h"
#include "assetgen/Atlas.h"

#include <cmath>
#include <numbers>

namespace pelloria::assetgen {

using namespace paint;

namespace {
constexpr double kPi = std::numbers::pi;
constexpr int W = 240, H = 240;
// The anchor is (120, 130), 10 px below the middle, which leaves more room overhead for raised
// arms, the helmet and the bulb. The body spans y = 50 to 220.
constexpr double CX = W / 2.0, CY = 130;
const Rgb kBody = rgb(0x34B7C9);
const Rgb kBodyRim = rgb(0x17707E);
const Rgb kBelly = rgb(0xC9F4EE);
// This is the palette's ink; smile and the eye helpers use the ink in Paint.cpp. The two are
// nearly equal, so strokes made here match theirs. Change them together.
const Rgb kInk = rgb(palette::kInk);

// Open, Wide, Crossed, Down, Up and Side are the same open eye with another gaze or size; Closed
// and Happy are single curved lines.
enum class Eyes { Open, Closed, Happy, Wide, Crossed, Down, Up, Side };
enum class Mouth { Smile, Grin, Open, Frown, Flat, Tongue, Oh, Wavy, Drool };
enum class Arm { Down, Up, Out, Chin, Point, Wave };
enum class Extra { None, Helmet, Bulb, Confetti, Blush, Tear, Fork };

struct Pose {
  const char* name;
  Eyes eyes;
  Mouth mouth;
  // Left and right are the picture's sides, not the character's own.
  Arm left;
  Arm right;
  Extra extra;
};

// Uses up the current path, so a shape that needs two strokes has to be traced twice.
void stroke(cairo_t* cr, Rgb c, double width) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, width);
  set(cr, c);
  cairo_stroke(cr);
}

// An arm from the shoulder on one side (-1 left, 1 right).
void arm(cairo_t* cr, double side, Arm pose) {
  // s is the shoulder, h the hand and m the bend. The values set before the switch are the Down
  // pose: on the right, shoulder (182, 140), bend (202, 162) and hand (208, 182). Multiplying just
  // the x offsets by side mirrors a pose.
  const double sx = CX + side * 62, sy = CY + 10;
  double hx = sx + side * 26, hy = sy + 42;
  double mx = sx + side * 20, my = sy + 22;
  switch (pose) {
    case Arm::Down: break;
    case Arm::Up: hx = sx + side * 30; hy = sy - 78; mx = sx + side * 34; my = sy - 30; break;
    case Arm::Out: hx = sx + side * 44; hy = sy - 8; mx = sx + side * 26; my = sy; break;
    // The hand ends up inside the outline that body later paints over, so paintNarrator adds
    // another one in front.
    case Arm::Chin: hx = CX + side * 18; hy = CY - 6; mx = sx + side * 10; my = sy + 34; break;
    case Arm::Point: hx = sx + side * 30; hy = sy + 70; mx = sx + side * 18; my = sy + 36; break;
    case Arm::Wave: hx = sx + side * 40; hy = sy - 58; mx = sx + side * 40; my = sy - 14; break;
  }
  cairo_move_to(cr, sx, sy);
  // Both control points are the bend, so the curve leans towards it without passing through it.
  cairo_curve_to(cr, mx, my, mx, my, hx, hy);
  // A 20 px dark line under a 13 px light one leaves a rim of 3.5 px on both sides, the same as
  // the line around the hand.
  stroke(cr, kBodyRim, 20);
  cairo_move_to(cr, sx, sy);
  cairo_curve_to(cr, mx, my, mx, my, hx, hy);
  stroke(cr, kBody, 13);
  circle(cr, hx, hy, 11);
  set(cr, kBody);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 3.5);
  set(cr, kBodyRim);
  cairo_stroke(cr);
  if (pose == Arm::Point) {
    // A finger pointing down.
    cairo_move_to(cr, hx, hy + 6);
    cairo_line_to(cr, hx, hy + 22);
    stroke(cr, kBodyRim, 9);
    // Starting 6 px below the hand's centre, within its radius of 11, joins the finger to the
    // hand.
    cairo_move_to(cr, hx, hy + 6);
    cairo_line_to(cr, hx, hy + 22);
    stroke(cr, kBody, 4.5);
  }
}

void body(cairo_t* cr) {
  // The feet come first, so the body covers their upper part. Scaling a unit circle gives an
  // ellipse, and the restore drops the scale but keeps the path.
  for (double side : {-1.0, 1.0}) {
    cairo_save(cr);
    cairo_translate(cr, CX + side * 32, CY + 88);
    cairo_scale(cr, 26, 13);
    circle(cr, 0, 0, 1);
    cairo_restore(cr);
    set(cr, kBodyRim);
    cairo_fill(cr);
  }
  roundedRect(cr, CX - 74, CY - 80, 148, 170, 66);
  set(cr, kBodyRim);
  cairo_fill(cr);
  // The lighter shape is inset 5 px at the sides, 4 at the top and 8 at the bottom, so the rim
  // looks thicker below.
  roundedRect(cr, CX - 69, CY - 76, 138, 158, 62);
  fillVertical(cr, lighter(kBody, 0.3), kBody, CY - 80, CY + 80);
  // fillVertical keeps its path. Without this the belly's fill would cover the whole body too.
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, CX, CY + 44);
  cairo_scale(cr, 44, 34);
  circle(cr, 0, 0, 1);
  cairo_restore(cr);
  set(cr, kBelly, 0.8);
  cairo_fill(cr);
  gloss(cr, CX - 69, CY - 76, 138, 150, 60, 0.3);
}

void eyes(cairo_t* cr, Eyes e) {
  const double ey = CY - 26, dx = 26, size = 36;
  for (double side : {-1.0, 1.0}) {
    const double x = CX + side * dx;
    switch (e) {
      case Eyes::Open: eyeOpen(cr, x, ey, size); break;
      case Eyes::Wide: eyeOpen(cr, x, ey - 3, size * 1.18, 0, 0.02); break;
      case Eyes::Down: eyeOpen(cr, x, ey, size, 0, 0.2); break;
      case Eyes::Up: eyeOpen(cr, x, ey, size, 0.08, -0.16); break;
      case Eyes::Side: eyeOpen(cr, x, ey, size, 0.16, 0.06); break;
      // Opposite signs turn the pupils inwards: 0.14 of 36 moves each about 5 px towards the nose.
      case Eyes::Crossed: eyeOpen(cr, x, ey, size, -side * 0.14, 0.05); break;
      case Eyes::Closed: eyeClosed(cr, x, ey + 8, size); break;
      case Eyes::Happy:
        // Clears the path, since an arc is otherwise joined by a line to the current point. With y
        // downwards, 1.1 to 1.9 pi passes over the top and gives an arch.
        cairo_new_path(cr);
        cairo_arc(cr, x, ey + 6, size * 0.3, kPi * 1.1, kPi * 1.9);
        stroke(cr, kInk, 5);
        break;
    }
  }
}

void mouth(cairo_t* cr, Mouth m) {
  const double my = CY + 14;
  switch (m) {
    case Mouth::Smile: smile(cr, CX, my, 40, 14, 5.5); break;
    case Mouth::Grin: grin(cr, CX, my + 4, 58, 34, kBodyRim); break;
    case Mouth::Open: grin(cr, CX, my + 6, 44, 42, kBodyRim); break;
    case Mouth::Frown:
      // The ends lie 12 px below the control points, so the corners turn down.
      cairo_move_to(cr, CX - 18, my + 10);
      cairo_curve_to(cr, CX - 8, my - 2, CX + 8, my - 2, CX + 18, my + 10);
      stroke(cr, kInk, 5.5);
      break;
    case Mouth::Flat:
      cairo_move_to(cr, CX - 14, my + 4);
      cairo_line_to(cr, CX + 14, my + 2);
      stroke(cr, kInk, 5.5);
      break;
    case Mouth::Tongue:
      smile(cr, CX, my, 44, 14, 5.5);
      cairo_move_to(cr, CX + 2, my + 6);
      // The path stays open: the fill closes it by itself, but the stroke draws no line across the
      // top, where the tongue meets the smile.
      cairo_curve_to(cr, CX + 2, my + 26, CX + 22, my + 26, CX + 20, my + 5);
      set(cr, rgb(0xFF6F8A));
      cairo_fill_preserve(cr);
      stroke(cr, kInk, 3);
      break;
    case Mouth::Oh:
      circle(cr, CX, my + 6, 10);
      set(cr, rgb(0x5A0F1E));
      cairo_fill_preserve(cr);
      stroke(cr, kInk, 3);
      break;
    case Mouth::Wavy:
      cairo_move_to(cr, CX - 20, my + 4);
      cairo_curve_to(cr, CX - 12, my - 4, CX - 6, my - 4, CX, my + 4);
      cairo_curve_to(cr, CX + 6, my + 12, CX + 12, my + 12, CX + 20, my + 4);
      stroke(cr, kInk, 5);
      break;
    case Mouth::Drool:
      grin(cr, CX, my + 4, 50, 30, kBodyRim);
      cairo_move_to(cr, CX + 14, my + 12);
      cairo_curve_to(cr, CX + 12, my + 26, CX + 20, my + 30, CX + 18, my + 14);
      set(cr, rgb(0xBDEBFF), 0.95);
      cairo_fill(cr);
      break;
  }
}

void extra(cairo_t* cr, Extra x) {
  switch (x) {
    case Extra::None: break;
    case Extra::Helmet:
      cairo_move_to(cr, CX - 80, CY - 58);
      // The control points at y = 2 pull the dome up to about y = 19.5; the brim then runs from x
      // = 24 to 216.
      cairo_curve_to(cr, CX - 70, CY - 128, CX + 70, CY - 128, CX + 80, CY - 58);
      cairo_line_to(cr, CX + 96, CY - 52);
      cairo_line_to(cr, CX - 96, CY - 52);
      cairo_close_path(cr);
      fillVertical(cr, rgb(0xFF5C4D), rgb(0xC8201A), CY - 120, CY - 50);
      stroke(cr, rgb(0x7A0E0B), 4);
      roundedRect(cr, CX - 16, CY - 108, 32, 34, 6);
      set(cr, rgb(palette::kGold));
      cairo_fill_preserve(cr);
      stroke(cr, rgb(palette::kGoldRim), 3);
      break;
    case Extra::Bulb:
      circle(cr, CX + 80, 34, 20);
      fillVertical(cr, rgb(0xFFFBD0), rgb(palette::kGold), 14, 54);
      stroke(cr, rgb(palette::kGoldRim), 3);
      roundedRect(cr, CX + 71, 52, 18, 12, 3);
      set(cr, rgb(0x9A9AAA));
      cairo_fill(cr);
      for (int i = 0; i < 5; ++i) {
        // Five rays at 18, 54, 90, 126 and 162 degrees above the horizontal, which keeps them
        // clear of the socket below.
        const double a = -kPi * (0.1 + i * 0.2);
        cairo_move_to(cr, CX + 80 + 26 * std::cos(a), 34 + 26 * std::sin(a));
        cairo_line_to(cr, CX + 80 + 34 * std::cos(a), 34 + 34 * std::sin(a));
        stroke(cr, rgb(palette::kGold), 3.5);
      }
      break;
    case Extra::Confetti: {
      const std::uint32_t colours[4] = {palette::kTileFill[1], palette::kTileFill[2], palette::kTileFill[3],
                                        palette::kRed};
      for (int i = 0; i < 16; ++i) {
        // The remainders scatter the pieces without random numbers, so the picture is the same on
        // every run. Piece 4 gets x = 14 + 244 mod 212 = 46 and y = 8 + 92 mod 60 = 40.
        const double x = 14 + std::fmod(i * 61.0, W - 28), y = 8 + std::fmod(i * 23.0, 60);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, i * 0.7);
        cairo_rectangle(cr, -5, -2.5, 10, 5);
        cairo_restore(cr);
        set(cr, rgb(colours[i % 4]));
        cairo_fill(cr);
      }
      break;
    }
    case Extra::Blush:
      for (double side : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, CX + side * 46, CY + 2);
        cairo_scale(cr, 14, 8);
        circle(cr, 0, 0, 1);
        cairo_restore(cr);
        set(cr, rgb(0xFF7F9E), 0.7);
        cairo_fill(cr);
      }
      break;
    case Extra::Tear:
      cairo_move_to(cr, CX + 34, CY - 8);
      cairo_curve_to(cr, CX + 24, CY + 8, CX + 30, CY + 18, CX + 36, CY + 18);
      cairo_curve_to(cr, CX + 42, CY + 18, CX + 46, CY + 8, CX + 34, CY - 8);
      set(cr, rgb(0x8FD8FF));
      cairo_fill_preserve(cr);
      stroke(cr, rgb(0x3B8FC4), 2);
      break;
    case Extra::Fork:
      // Held up in the waving hand.
      cairo_move_to(cr, CX + 102, CY - 40);
      cairo_line_to(cr, CX + 102, CY - 86);
      stroke(cr, rgb(0xB9BCC8), 6);
      for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, CX + 102 + i * 7, CY - 86);
        cairo_line_to(cr, CX + 102 + i * 7, CY - 108);
        stroke(cr, rgb(0xB9BCC8), 4);
      }
      break;
  }
}

void paintNarrator(cairo_t* cr, const Pose& p) {
  // Confetti falls behind the character; the other extras sit on or beside it and are painted
  // last.
  if (p.extra == Extra::Confetti) extra(cr, p.extra);
  arm(cr, -1, p.left);
  arm(cr, 1, p.right);
  body(cr);
  eyes(cr, p.eyes);
  mouth(cr, p.mouth);
  if (p.extra != Extra::Confetti) extra(cr, p.extra);
  if (p.left == Arm::Chin || p.right == Arm::Chin) {
    // The hand in front of the body.
    const double side = p.left == Arm::Chin ? -1 : 1;
    circle(cr, CX + side * 18, CY + 40, 12);
    set(cr, kBody);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3.5);
    set(cr, kBodyRim);
    cairo_stroke(cr);
  }
}

constexpr Pose kPoses[] = {
    {"narrator_bashful", Eyes::Closed, Mouth::Smile, Arm::Chin, Arm::Down, Extra::Blush},
    {"narrator_celebration", Eyes::Happy, Mouth::Grin, Arm::Up, Arm::Up, Extra::Confetti},
    {"narrator_enthusiastic", Eyes::Wide, Mouth::Open, Arm::Up, Arm::Out, Extra::None},
    {"narrator_fact", Eyes::Up, Mouth::Smile, Arm::Down, Arm::Wave, Extra::Bulb},
    {"narrator_fireman", Eyes::Open, Mouth::Grin, Arm::Down, Arm::Wave, Extra::Helmet},
    {"narrator_happy", Eyes::Open, Mouth::Grin, Arm::Out, Arm::Out, Extra::None},
    {"narrator_lookingDown", Eyes::Down, Mouth::Oh, Arm::Down, Arm::Down, Extra::None},
    {"narrator_pleased", Eyes::Happy, Mouth::Smile, Arm::Down, Arm::Down, Extra::Blush},
    {"narrator_pointingDown", Eyes::Down, Mouth::Smile, Arm::Down, Arm::Point, Extra::None},
    {"narrator_ponderous", Eyes::Side, Mouth::Flat, Arm::Down, Arm::Chin, Extra::None},
    {"narrator_neutral", Eyes::Open, Mouth::Smile, Arm::Down, Arm::Down, Extra::None},
    {"narrator_sad", Eyes::Down, Mouth::Frown, Arm::Down, Arm::Down, Extra::Tear},
    {"narrator_wacky", Eyes::Crossed, Mouth::Tongue, Arm::Wave, Arm::Out, Extra::None},
    {"narrator_hungry", Eyes::Up, Mouth::Drool, Arm::Out, Arm::Wave, Extra::Fork},
};
}  // namespace

void drawNarratorArt(Atlas& narrator) {
  // Capturing by reference is sound because the poses have static storage and outlive the
  // callback.
  for (const Pose& pose : kPoses)
    narrator.draw(pose.name, W, H, [&pose](cairo_t* cr) { paintNarrator(cr, pose); });
}

}  // namespace pelloria::assetgen
