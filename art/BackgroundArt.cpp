#include "art/Art.h"
#include "art/Paint.h"
#include "art/Palette.h"
#include "assetgen/Atlas.h"

#include <cmath>
#include <numbers>

namespace pelloria::assetgen {

using namespace paint;
namespace pal = palette;

namespace {
constexpr double kPi = std::numbers::pi;
constexpr int kWidth = 480, kHeight = 762;

// Sky, soft bubbles and rolling hills: the backdrop of every screen.
void sky(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, 0, 0, w, h);
  fillVertical(cr, rgb(pal::kSkyTop), rgb(pal::kSkyBottom), 0, h);
  cairo_new_path(cr);
  for (int i = 0; i < 18; ++i) {
    const double x = std::fmod(i * 137.0, w), y = std::fmod(i * 211.0, h * 0.75);
    circle(cr, x, y, 10 + (i % 5) * 9);
    set(cr, {1, 1, 1}, 0.08 + (i % 3) * 0.04);
    cairo_fill(cr);
  }
  const struct {
    double base, amp, phase;
    std::uint32_t colour;
  } hills[] = {{0.80, 0.04, 0.3, 0x8EDB8A}, {0.88, 0.035, 2.1, 0x5CC46A}};
  for (const auto& hill : hills) {
    cairo_move_to(cr, 0, h);
    for (int x = 0; x <= int(w); x += 8)
      cairo_line_to(cr, x, h * hill.base + h * hill.amp * std::sin(x / w * 2.4 * kPi + hill.phase));
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    set(cr, rgb(hill.colour));
    cairo_fill(cr);
  }
}

// The title screen draws the logo 1.2 times as wide as the screen with its top 90 px above the
// screen, so its top 75 px and its outer 40 px on each side are never seen: all of it lies inside.
constexpr int kLogoWidth = 480, kLogoHeight = 310;

void logo(cairo_t* cr) {
  // The name in fat bubbly letters, with three of the board's tiles peeking over it.
  faceTile(cr, 80, 112, 70, 70, 1);
  faceTile(cr, 205, 90, 70, 70, 2);
  faceTile(cr, 330, 112, 70, 70, 3);
  const Rgb outline = rgb(0x5B2391);
  text(cr, "Pelloria", 84, 242, 224, rgb(0x3B1260), rgb(0x3B1260), 11);
  text(cr, "Pelloria", 84, 240, 218, rgb(0xFFD23F), outline, 6);
  text(cr, "MERGE  ·  MATCH  ·  GROW", 18, 240, 284, {1, 1, 1}, outline, 3);
}

// The rating popup draws this picture 1.1 screen widths wide, so its card keeps clear of the
// outer 19 px on each side, which fall off the screen.
void rateGamePicture(cairo_t* cr) {
  panel(cr, 20, 0, 360, 260, 36, rgb(pal::kCream), rgb(pal::kCreamRim));
  faceTile(cr, 150, 30, 100, 100, 2);
  for (int i = 0; i < 5; ++i) {
    star(cr, 80 + i * 60, 180, 26, 11, 5);
    fillVertical(cr, rgb(0xFFF3A0), rgb(pal::kGold), 154, 206);
    cairo_set_line_width(cr, 3);
    set(cr, rgb(pal::kGoldRim));
    cairo_stroke(cr);
  }
}
}  // namespace

void drawBackgroundArt(Atlas& backgrounds) {
  backgrounds.draw("gameBackground", kWidth, kHeight, [](cairo_t* cr) { sky(cr, kWidth, kHeight); });
  backgrounds.draw("gameLogo", kLogoWidth, kLogoHeight, logo);
  backgrounds.draw("rateGame", 400, 260, rateGamePicture);
  backgrounds.draw("genericPopupBack", 400, 330, [](cairo_t* cr) {
    panel(cr, 0, 0, 400, 330, 40, rgb(pal::kPurple), rgb(pal::kPurpleRim));
  });
}

std::vector<Image> drawPreloaderPictures() {
  std::vector<Image> pictures;
  pictures.emplace_back("background", kWidth, kHeight, [](cairo_t* cr) {
    sky(cr, kWidth, kHeight);
    text(cr, "Pelloria", 80, 240, 300, rgb(0xFFD23F), rgb(0x5B2391), 6);
  });
  pictures.emplace_back("barBack", 320, 40, [](cairo_t* cr) {
    roundedRect(cr, 1, 1, 318, 38, 19);
    set(cr, rgb(pal::kNightRim), 0.75);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    set(cr, {1, 1, 1}, 0.9);
    cairo_stroke(cr);
  });
  pictures.emplace_back("barFill", 308, 28, [](cairo_t* cr) {
    roundedRect(cr, 0, 0, 308, 28, 14);
    fillVertical(cr, rgb(0xFFF08A), rgb(pal::kOrange), 0, 28);
    cairo_new_path(cr);
    gloss(cr, 0, 0, 308, 28, 14, 0.45);
  });
  return pictures;
}

}  // namespace pelloria::assetgen
