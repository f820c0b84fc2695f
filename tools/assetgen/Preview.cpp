/*
 * Paints two 480 x 762 pictures from named atlas regions, a play screen and a title screen. Each
 * builds a Stamp around the cairo context and then stamps regions from back to front, so the order
 * of the calls decides what covers what. On the play screen, tile() turns each entry of a fixed
 * table into a body and a face. A region found in none of the atlases ends the drawing with an
 * exception.
 */
#include "assetgen/Preview.h"

#include "assetgen/Atlas.h"

#include <stdexcept>

namespace pelloria::assetgen {

namespace {
// The grid is 6 x 7 cells of 68 px: kGridY is 762 - 128 - 476 = 158, so it spans x 36 to 444 and y
// 158 to 634.
constexpr double D = 68, kGridX = 36, kGridY = 762 - 128 - 7 * 68;

struct Stamp {
  cairo_t* cr;
  const std::vector<const Atlas*>& atlases;

  // Atlases are searched in the order given, so the first one holding the name wins.
  const Image& region(const std::string& name) const {
    for (const Atlas* atlas : atlases)
      if (const Image* image = atlas->find(name)) return *image;
    throw std::runtime_error("preview: no region " + name);
  }

  // Draws a region with its centre at (cx, cy), scaled to w x h (0 keeps the natural size).
  void operator()(const std::string& name, double cx, double cy, double w = 0, double h = 0,
                  double alpha = 1) const {
    const Image* image = &region(name);
    // Without h the height follows the width's scale and keeps the proportions; without w the
    // width stays natural even when h is given.
    const double sx = w > 0 ? w / image->width() : 1, sy = h > 0 ? h / image->height() : sx;
    cairo_save(cr);
    // Translating before scaling keeps cx and cy in screen pixels, and the source offset of half
    // the natural size then puts the picture's middle there. The save and restore stop one stamp's
    // transform from reaching the next, while an operator set by the caller stays in force.
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, sx, sy);
    cairo_set_source_surface(cr, image->surface(), -image->width() / 2.0, -image->height() / 2.0);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
  }
};

struct Tile {
  int col, row, colour, cols, rows;
  bool locked, awake;
};

void tile(const Stamp& stamp, const Tile& t) {
  const char* shape = t.cols == 2 && t.rows == 2 ? "_3" : t.cols == 2 ? "_2h" : t.rows == 2 ? "_2v" : "_1";
  // The body is 1.5 px smaller than its cells, which leaves a gap between neighbours: 66.5 px for
  // one cell, 134.5 px for two.
  const double w = t.cols * D - 1.5, h = t.rows * D - 1.5;
  // The centre is that of the whole span: column 1, row 0, two columns wide gives x = 36 + 68 + 68
  // = 172 and y = 158 + 34 = 192.
  const double cx = kGridX + t.col * D + t.cols * D / 2, cy = kGridY + t.row * D + t.rows * D / 2;
  stamp(std::string(t.locked ? "tileImmovable" : "tile") + std::to_string(t.colour) + shape, cx, cy, w, h);
  // Colour 0 has a body but no face.
  if (t.colour == 0) return;
  // Anchors and scales of the tile face, as fractions of the body.
  const bool one = t.cols * t.rows == 1, tall = t.cols == 1 && t.rows == 2, wide = t.cols == 2 && t.rows == 1;
  const double ex = one ? -0.2 : tall ? -0.25 : wide ? -0.2 : -0.21;
  const double ey = one ? -0.03 : tall ? -0.12 : wide ? -0.19 : -0.15;
  const double my = one ? 0.18 : tall ? 0.07 : wide ? 0.14 : 0.04;
  const double s = 66.5 / 68;
  // The eyes mirror each other about the centre; on a single tile they sit 0.2 * 66.5 = 13.3 px to
  // either side.
  for (double side : {1.0, -1.0}) {
    const char* eye = t.awake ? "eye_open" : "eye_asleep";
    stamp(eye, cx + side * ex * w, cy + ey * h, 28 * 0.64 * s * (t.awake ? 1 : 1.3), 28 * 0.64 * s * (t.awake ? 1 : 1.2));
  }
  if (!t.awake) return;
  // Sleeping tiles have returned above without a mouth. A single awake tile takes the shared mouth
  // region, larger ones a mouth for their colour at 0.8 alpha.
  if (one) stamp("mouthAsleep", cx, cy + my * h, 40 * 0.5 * s, 24 * 0.6 * s);
  else if (tall) stamp("mouth" + std::to_string(t.colour) + "_big", cx, cy + my * h, 64 * 0.6 * s, 40 * 0.6 * s, 0.8);
  else stamp("mouth" + std::to_string(t.colour) + "_big", cx, cy + my * h, 64 * 0.8 * s, 40 * 0.7 * s, 0.8);
}
}  // namespace

Image playScreenPreview(const std::vector<const Atlas*>& atlases) {
  return Image("preview", 480, 762, [&](cairo_t* cr) {
    const Stamp stamp{cr, atlases};
    stamp("gameBackground", 240, 381, 480, 762);
    // Centred at (258, 425) and 494 x 582 px, so it reaches further past the grid on the right and
    // bottom than on the left and top.
    stamp("boardPlacemat", kGridX + 6 * D / 2 + 18, kGridY + 7 * D / 2 + 29, 6 * D + 86, 7 * D + 106);
    for (int c = 0; c < 6; ++c)
      for (int r = 0; r < 7; ++r) {
        if (c == 5 && r == 0) continue;
        stamp("boardCell", kGridX + c * D + D / 2, kGridY + r * D + D / 2, D + 0.5, D + 0.5);
      }
    // The top-right corner is not playable: its left and lower neighbours hold tiles.
    for (const char* piece : {"emptySpaceStraight_2", "emptySpaceStraight_3", "emptySpaceCornerConcave_3"})
      stamp(piece, kGridX + 5 * D + D / 2, kGridY + D / 2, D + 0.5, D + 0.5);
    // Entries read col, row, colour, cols, rows, locked, awake. Together they cover each cell but
    // (5, 0) exactly once, so changing one span means changing its neighbours too.
    const Tile tiles[] = {
        {0, 0, 1, 1, 1, false, true},  {1, 0, 2, 2, 1, false, true},  {3, 0, 3, 1, 1, false, false},
        {4, 0, 1, 1, 1, false, false}, {0, 1, 3, 1, 2, false, true},  {1, 1, 2, 2, 2, false, true},
        {3, 1, 1, 2, 1, false, true},  {5, 1, 0, 1, 1, false, false}, {3, 2, 2, 1, 1, true, true},
        {4, 2, 3, 2, 2, false, false}, {0, 3, 1, 1, 1, false, false}, {1, 3, 3, 2, 1, false, true},
        {3, 3, 1, 1, 1, false, true},  {0, 4, 2, 1, 1, false, true},  {1, 4, 1, 1, 1, true, true},
        {2, 4, 2, 2, 2, false, false}, {4, 4, 3, 1, 1, false, true},  {5, 4, 2, 1, 1, false, true},
        {0, 5, 3, 1, 1, false, true},  {1, 5, 0, 1, 2, false, false}, {4, 5, 1, 2, 1, false, true},
        {0, 6, 2, 1, 1, false, false}, {2, 6, 3, 2, 1, false, true},  {4, 6, 2, 1, 1, false, false},
        {5, 6, 1, 1, 1, true, true},
    };
    for (const Tile& t : tiles) tile(stamp, t);
    // Stamped after the tiles so that it lies over them; the .5 offsets address a cell's middle,
    // here cell (4, 5).
    stamp("glassSpace1", kGridX + 4.5 * D, kGridY + 5.5 * D, 0.97 * D, 0.97 * D);
    stamp("destructibleTile3", kGridX + 2.5 * D, kGridY + 3.5 * D, D, D);
    stamp("destructibleTile6", kGridX + 5.5 * D, kGridY + 3.5 * D, D, D);
    stamp("toxinIcon", kGridX + 3.3 * D, kGridY + 3.3 * D, 0.28 * D, 0.28 * D);
    // HUD: the moves placard, undo and pause.
    stamp("movesGoalsBackR_light", kGridX + 80 - 14, kGridY - 66, 160, 100);
    stamp("hatIconOnButton", kGridX + 118, kGridY - 112, 40, 32);
    stamp("undoButton_up", 400 - 32, 760 - 32, 64, 64);
    stamp("pauseButton_up", 474 - 32, 760 - 32, 64, 64);
    stamp("narrator_happy", 90, 110, 110, 120);
  });
}

Image titleScreenPreview(const std::vector<const Atlas*>& atlases) {
  return Image("title", 480, 762, [&](cairo_t* cr) {
    const Stamp stamp{cr, atlases};
    stamp("gameBackground", 240, 381, 480, 762);
    cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
    // Multiplying the background by itself darkens it: a channel at 0.5 falls to 0.25 where the
    // art is opaque. The operator must go back to OVER before the logo is drawn.
    stamp("gameBackground", 240, 381, 480, 762);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // The logo hangs from its top centre, 1.2 design widths wide, its top 90 px above the screen.
    const Image& logo = stamp.region("gameLogo");
    const double logoWidth = 1.2 * 480, logoHeight = logoWidth * logo.height() / logo.width();
    // At 576 px wide the logo runs 48 px past each side of the screen. Leaving out the height
    // keeps its proportions.
    stamp("gameLogo", 240, -90 + logoHeight / 2, logoWidth);
    stamp("resumeButton_up", 240, 0.8 * 762, 120, 120);
  });
}

}  // namespace pelloria::assetgen
