/*
 * Paints the HUD's pictures, from buttons and placards to speech bubble parts and merge charts,
 * into the atlas passed to drawHudArt. That function runs five local helpers in turn, which hand
 * the atlas a name with either a pixel size and a paint callback or, for buttons, a ButtonLook.
 * The callbacks work in their own image's pixels, with y growing downwards. Shapes come from the
 * paint helpers, and a path has to be used up by a fill or stroke before the next shape begins.
 */
#include "art/Art.h"
#include "art/Buttons.h"
#include "art/Paint.h"
#include "art/Palette.h"
#include "assetgen/Atlas.h"

namespace pelloria::assetgen {

using namespace paint;
namespace pal = palette;

namespace {
const Rgb kWhite = {1, 1, 1};

// The size is fixed and does not follow the tiles beside it: with the 6 px round stroke it covers
// x - 12 to x + 9, so callers must leave a gap of about 21 px.
void mergeArrow(cairo_t* cr, double x, double y) {
  cairo_move_to(cr, x - 9, y - 10);
  cairo_line_to(cr, x + 6, y);
  cairo_line_to(cr, x - 9, y + 10);
  cairo_set_line_width(cr, 6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  set(cr, kWhite);
  cairo_stroke(cr);
}

// 1 + 1 -> 2: the first rule of the game, one colour.
void mergeRulePicture(cairo_t* cr, double cx, double cy, double cell, int colour) {
  // The row runs from 3.1 cells left of cx to 3 cells right of it. With cx 150 and cell 40 the
  // tiles cover 26 to 66 and 106 to 146, and the result 190 to 270.
  faceTile(cr, cx - cell * 3.1, cy - cell / 2, cell, cell, colour);
  text(cr, "+", cell * 0.7, cx - cell * 1.6, cy, kWhite, rgb(pal::kInk), 2.5);
  faceTile(cr, cx - cell * 1.1, cy - cell / 2, cell, cell, colour);
  mergeArrow(cr, cx + cell * 0.45, cy);
  // Twice the width at the same height, so the result has the area of the two tiles merged.
  faceTile(cr, cx + cell * 1.0, cy - cell / 2, cell * 2, cell, colour);
}

void drawPlayButtons(Atlas& game) {
  addButton(game, "closeButton", {ButtonShape::Round, 80, 80, pal::kRed, pal::kRedRim, icon::cross});
  addButton(game, "undoButton", {ButtonShape::Round, 100, 100, pal::kBlue, pal::kBlueRim, icon::undo});
  addButton(game, "pauseButton", {ButtonShape::Round, 100, 100, pal::kBlue, pal::kBlueRim, icon::pause});
  auto caption = [](std::uint32_t fill, std::uint32_t rim) {
    return ButtonLook{ButtonShape::Pill, 220, 84, fill, rim, nullptr};
  };
  addButton(game, "greenButton", caption(pal::kGreen, pal::kGreenRim), {"over", "down"});
  addButton(game, "purpleButton", caption(pal::kPurple, pal::kPurpleRim), {"over", "down"});
  addButton(game, "orangeButton", caption(pal::kOrange, pal::kOrangeRim));
}

void drawHudPieces(Atlas& game) {
  game.draw("whiteCircle64", 64, 64, [](cairo_t* cr) {
    // Half a pixel short of the image's edge, which leaves room for the smoothed rim.
    circle(cr, 32, 32, 31.5);
    set(cr, kWhite);
    cairo_fill(cr);
  });
  // Naming std::tuple in the first entry fixes the list's type, so the second can be a bare brace
  // list.
  for (auto [name, face, rim] : {std::tuple{"movesGoalsBackR_light", pal::kCream, pal::kCreamRim},
                                 {"movesGoalsBackR_dark", pal::kNight, pal::kNightRim}}) {
    // The init-captures copy both colours, so the callback does not depend on the loop's
    // variables.
    game.draw(name, 160, 100, [face = face, rim = rim](cairo_t* cr) { panel(cr, 0, 0, 160, 100, 26, rgb(face), rgb(rim)); });
  }
  game.draw("orangeOrb", 40, 40, [](cairo_t* cr) {
    circle(cr, 20, 20, 18.5);
    // The inner circle lies up and left of the orb's centre, which puts the highlight there. The
    // outer radius of 19 exceeds the orb's 18.5, so the gradient reaches past the edge.
    cairo_pattern_t* p = cairo_pattern_create_radial(14, 13, 2, 20, 20, 19);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.93, 0.6);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 1, 0.6, 0.12);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.78, 0.3, 0.02);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern; this drops the one made here.
    cairo_pattern_destroy(p);
  });
  game.draw("hatIcon", 100, 80, [](cairo_t* cr) { icon::hat(cr, 50, 40, 96, true); });
  game.draw("hatIconEmpty", 100, 80, [](cairo_t* cr) { icon::hat(cr, 50, 40, 96, false); });
  game.draw("hatIconOnButton", 50, 40, [](cairo_t* cr) { icon::hat(cr, 25, 20, 47, true); });
  game.draw("hatIconOnButtonEmpty", 50, 40, [](cairo_t* cr) { icon::hat(cr, 25, 20, 47, false); });
  game.draw("calloutArrow", 56, 76, [](cairo_t* cr) {
    // Points up; its tip is the top centre.
    cairo_move_to(cr, 28, 2);
    cairo_line_to(cr, 53, 32);
    cairo_line_to(cr, 38, 32);
    cairo_line_to(cr, 38, 73);
    cairo_line_to(cr, 18, 73);
    cairo_line_to(cr, 18, 32);
    cairo_line_to(cr, 3, 32);
    cairo_close_path(cr);
    // The path survives this fill, so the stroke below outlines the same arrow. Its points lie at
    // least 2 px inside the image, which is half the 4 px line.
    fillVertical(cr, rgb(0xFF6A7C), rgb(pal::kRed), 0, 76);
    cairo_set_line_width(cr, 4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    set(cr, kWhite);
    cairo_stroke(cr);
  });
  game.draw("pathFollowerIcon", 44, 44, [](cairo_t* cr) {
    circle(cr, 22, 22, 19);
    set(cr, kWhite, 0.35);
    cairo_fill(cr);
    circle(cr, 22, 22, 12);
    set(cr, kWhite);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    set(cr, rgb(pal::kRed));
    cairo_stroke(cr);
  });
  game.draw("sweetMoveHeaderBack", 380, 70, [](cairo_t* cr) {
    // A ribbon with folded ends.
    for (double d : {-1.0, 1.0}) {
      // d mirrors the end: the left one starts at x = 40 and reaches 2, with its notch at 14.
      const double x = 190 + d * 150;
      cairo_move_to(cr, x, 18);
      cairo_line_to(cr, x + d * 38, 18);
      cairo_line_to(cr, x + d * 26, 40);
      cairo_line_to(cr, x + d * 38, 62);
      cairo_line_to(cr, x, 62);
      cairo_close_path(cr);
      set(cr, rgb(pal::kRedRim));
      cairo_fill(cr);
    }
    // Painted after the ends, the band spans 36 to 344 and hides their inner edges at 40 and 340.
    roundedRect(cr, 36, 6, 308, 52, 12);
    fillVertical(cr, rgb(0xFF7A88), rgb(pal::kRed), 6, 58);
    cairo_set_line_width(cr, 3);
    set(cr, rgb(pal::kRedRim));
    cairo_stroke(cr);
    gloss(cr, 36, 6, 308, 52, 12, 0.3);
  });
}

void drawNarratorBubble(Atlas& game) {
  game.draw("speechBubble", 200, 120, [](cairo_t* cr) {
    roundedRect(cr, 3, 3, 194, 112, 30);
    set(cr, kWhite);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    set(cr, rgb(0xF2B8C0));
    cairo_stroke(cr);
  });
  // Hangs from the centre of its top edge, curling towards the speaker below.
  game.draw("speechBubbleTail", 40, 36,
            [](cairo_t* cr) { bubbleTail(cr, 40, 36, 6, kWhite, rgb(0xF2B8C0), 4); });
}

void drawMergeCharts(Atlas& game) {
  game.draw("mergeChart1to2s", 300, 84, [](cairo_t* cr) {
    panel(cr, 0, 0, 300, 84, 22, rgb(pal::kNight), rgb(pal::kNightRim));
    // The centre is 38, not 42, because panel leaves more rim and shadow below its face, which
    // here runs from y = 7 to 68.
    mergeRulePicture(cr, 150, 38, 40, 1);
  });
  game.draw("mergeChart", 260, 130, [](cairo_t* cr) {
    // Two of a size make the next size: 1, 2, 3 and the Mama.
    panel(cr, 0, 0, 260, 130, 24, rgb(pal::kNight), rgb(pal::kNightRim));
    // The tiles cover one, two and four 24 px squares, and share the centre line y = 62 with the
    // arrows.
    faceTile(cr, 18, 50, 24, 24, 2);
    mergeArrow(cr, 56, 62);
    faceTile(cr, 68, 50, 48, 24, 2);
    mergeArrow(cr, 130, 62);
    faceTile(cr, 142, 38, 48, 48, 2);
    mergeArrow(cr, 204, 62);
    star(cr, 230, 60, 22, 10, 5);
    // 38 to 82 is the star's centre of 60 plus and minus its outer radius of 22; move them
    // together.
    fillVertical(cr, rgb(0xFFF3A0), rgb(pal::kGold), 38, 82);
    cairo_set_line_width(cr, 2.5);
    set(cr, rgb(pal::kGoldRim));
    cairo_stroke(cr);
  });
  // The back of level 1's "4 left": the chart's panel with only its gold star, right of the words.
  game.draw("miniMamaCounterBack", 260, 130, [](cairo_t* cr) {
    panel(cr, 0, 0, 260, 130, 24, rgb(pal::kNight), rgb(pal::kNightRim));
    star(cr, 212, 60, 30, 13, 5);
    fillVertical(cr, rgb(0xFFF3A0), rgb(pal::kGold), 30, 90);
    cairo_set_line_width(cr, 2.5);
    set(cr, rgb(pal::kGoldRim));
    cairo_stroke(cr);
  });
  // At the HUD's 0.48 it is 72 wide, so centred 36 px from the screen's left edge it just fits.
  game.draw("mergeChartButton", 150, 120, [](cairo_t* cr) {
    panel(cr, 0, 0, 150, 120, 24, rgb(pal::kCream), rgb(pal::kCreamRim));
    faceTile(cr, 14, 44, 28, 28, 3);
    faceTile(cr, 46, 44, 28, 28, 3);
    // The result is 38 wide, not the doubled 56, which from x = 100 would run past the 150 px
    // image.
    mergeArrow(cr, 90, 58);
    faceTile(cr, 100, 44, 38, 28, 3);
  });
}

void drawPopupBacks(Atlas& game) {
  game.draw("widePopupBack", 420, 240, [](cairo_t* cr) {
    panel(cr, 0, 0, 420, 240, 40, rgb(pal::kPurple), rgb(pal::kPurpleRim));
  });
}
}  // namespace

void drawHudArt(Atlas& game) {
  drawPlayButtons(game);
  drawHudPieces(game);
  drawNarratorBubble(game);
  drawMergeCharts(game);
  drawPopupBacks(game);
}

}  // namespace pelloria::assetgen
