/*
 * Paints the board's tiles, face parts, highlights, toxins, obstacles, board surface, speech
 * bubbles and particles into one atlas. drawBoardArt is the entry point; it calls one draw
 * function per group, and the groups share nothing but that atlas. A draw function loops over its
 * variants, builds the region name from a prefix and a number, and hands the atlas a size and a
 * painter that works from the picture's top-left corner. Painters build a path, set a colour, then
 * fill or stroke. Tiles are painted without faces, as eyes and mouths are pictures of their own.
 */
#include "art/Art.h"
#include "art/Paint.h"
#include "art/Palette.h"
#include "assetgen/Atlas.h"

#include <cmath>
#include <numbers>
#include <string>

namespace pelloria::assetgen {

using namespace paint;
namespace pal = palette;

namespace {
constexpr int D = pal::kCell;
constexpr double kPi = std::numbers::pi;

struct Shape {
  const char* suffix;
  int cols;
  int rows;
};
// The suffix ends the region name, so changing one renames pictures. "_2v" is one cell wide and
// two high, "_2h" the reverse.
constexpr Shape kShapes[] = {{"_1", 1, 1}, {"_2v", 1, 2}, {"_2h", 2, 1}, {"_3", 2, 2}};

// Colour 0 is sand and has a rim of its own; 1 to 3 come from the stroke table. drawSpeechBubbles
// reads that table for colour 0 as well, so entry 0 has to stay.
Rgb tileRim(int colour) {
  return rgb(colour == 0 ? pal::kSandRim : pal::kTileStroke[colour]);
}

// The one tile painter: every colour, size and lock state.
void paintTile(cairo_t* cr, int w, int h, int colour, bool immovable) {
  const double r = D * 0.3;
  Rgb fill = rgb(pal::kTileFill[colour]);
  const Rgb rim = tileRim(colour);
  // Changing fill here, before the body is painted, also carries the locked tint into the sand
  // speckles, which are a darker shade of it.
  if (immovable) fill = mix(fill, rim, 0.35);
  bubbleBody(cr, 0, 0, w, h, r, fill, rim, 3.5);
  // The speckle count follows the area, so big and small blocks look equally grainy: 68 x 68 px
  // gives 25 speckles, 136 x 136 gives 102.
  if (colour == 0) {
    // Sand: a speckled, faceless block.
    for (int i = 0; i < (w * h) / 180; ++i) {
      // The remainders scatter speckles without random numbers, so each run paints the same
      // picture. Centres stay between 8 and w - 8 across and 8 and h - 12 down. On a 68 px square,
      // i = 3 gives x = 8 + 113.1 mod 52 = 17.1 and y = 8 + 69.9 mod 48 = 29.9.
      const double x = 8 + std::fmod(i * 37.7, w - 16), y = 8 + std::fmod(i * 23.3 + (i % 3) * 11, h - 20);
      circle(cr, x, y, 1.6 + (i % 3) * 0.6);
      set(cr, darker(fill, 0.18), 0.6);
      cairo_fill(cr);
    }
  }
  if (!immovable) return;
  // Locked: a steel frame with rivets.
  roundedRect(cr, 6, 5, w - 12, h - 13, r - 5);
  cairo_set_line_width(cr, 3);
  set(cr, {0.86, 0.88, 0.92}, 0.75);
  cairo_stroke(cr);
  // Rivet centres lie 5 to 6 px inside the frame's corners: x is 11 or w - 11, y is 10 or h - 14.
  // The larger bottom gap follows the frame, which ends 8 px above the picture's edge.
  const double inset = 11;
  for (double x : {inset, w - inset})
    for (double y : {inset - 1, h - inset - 3}) {
      circle(cr, x, y, 3.6);
      fillVertical(cr, {0.97, 0.97, 1}, {0.55, 0.58, 0.65}, y - 3.6, y + 3.6);
      cairo_set_line_width(cr, 1);
      set(cr, darker(rim, 0.3));
      cairo_stroke(cr);
    }
}

void drawTiles(Atlas& game) {
  for (int colour = 0; colour < 4; ++colour)
    for (const Shape& s : kShapes)
      for (bool immovable : {false, true}) {
        // Gives names such as "tile0_1" and "tileImmovable3_2v", 32 in all from 4 colours, 4
        // shapes and 2 lock states.
        const std::string name = std::string(immovable ? "tileImmovable" : "tile") +
                                 std::to_string(colour) + s.suffix;
        // The painter refers to the loop variables, so it is valid only within this pass of the
        // loop.
        game.draw(name, s.cols * D, s.rows * D,
                  [&](cairo_t* cr) { paintTile(cr, s.cols * D, s.rows * D, colour, immovable); });
      }
}

void drawFaceParts(Atlas& game) {
  constexpr int E = 28;
  game.draw("eye_open", E, E, [](cairo_t* cr) { eyeOpen(cr, E / 2.0, E / 2.0, E - 3); });
  game.draw("eye_asleep", E, E, [](cairo_t* cr) { eyeClosed(cr, E / 2.0, E / 2.0 + 3, E - 3); });
  game.draw("eye_shutL", E, E, [](cairo_t* cr) { eyeSquint(cr, E / 2.0, E / 2.0, E - 3, true); });
  game.draw("eye_shutR", E, E, [](cairo_t* cr) { eyeSquint(cr, E / 2.0, E / 2.0, E - 3, false); });
  game.draw("mouthAsleep", 40, 24, [](cairo_t* cr) { smile(cr, 20, 10, 26, 10, 4.5); });
  // Starts at 1 because sand, colour 0, has no face.
  for (int colour = 1; colour <= 3; ++colour)
    game.draw("mouth" + std::to_string(colour) + "_big", 64, 40, [colour](cairo_t* cr) {
      grin(cr, 32, 21, 56, 34, darker(rgb(pal::kTileStroke[colour]), 0.2));
    });
}

void drawCallouts(Atlas& game) {
  // Returns a painter for a ring. It copies w and h, since the parameters are gone by the time the
  // painter runs. The 7 px line is centred 5 px in, so it covers 1.5 to 8.5 px from the edge and
  // is not cut off.
  auto ring = [](int w, int h) {
    return [w, h](cairo_t* cr) {
      roundedRect(cr, 5, 5, w - 10, h - 10, D * 0.34);
      cairo_set_line_width(cr, 7);
      set(cr, {1, 1, 1});
      cairo_stroke(cr);
    };
  };
  game.draw("tileCalloutBorder_2h", 2 * D + 20, D + 20, ring(2 * D + 20, D + 20));
  game.draw("tileCalloutBorder_3", 2 * D + 20, 2 * D + 20, ring(2 * D + 20, 2 * D + 20));
  // Stacks eight shrinking white layers to fake a soft edge. The outermost band has one layer at
  // 0.14 opacity; the middle has all eight, 1 - 0.86^8, or about 0.70.
  auto glow = [](int w, int h) {
    return [w, h](cairo_t* cr) {
      for (int i = 0; i < 8; ++i) {
        const double inset = i * 2.5;
        roundedRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, D * 0.3 - inset * 0.5);
        set(cr, {1, 1, 1}, 0.14);
        cairo_fill(cr);
      }
    };
  };
  game.draw("tileHighlight_1", D, D, glow(D, D));
  game.draw("tileHighlight_2h", 2 * D, D, glow(2 * D, D));
  game.draw("tileHighlight_3", 2 * D, 2 * D, glow(2 * D, 2 * D));
}

// Traces a wavy circle in 70 steps, ten per bump, and leaves the path for the caller to paint. The
// new path makes the first line_to act as a move_to, so no stray line leads in.
void blob(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_path(cr);
  constexpr int bumps = 7;
  for (int i = 0; i <= 70; ++i) {
    const double a = i * 2 * kPi / 70;
    // The radius swings between 0.72 r and r, so r is the outermost reach. With r = 18 around (20,
    // 20) the blob stays within 2 to 38.
    const double rr = r * (0.86 + 0.14 * std::sin(a * bumps));
    cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
  }
  cairo_close_path(cr);
}

void toxinBody(cairo_t* cr) {
  blob(cr, 20, 20, 18);
  fillVertical(cr, rgb(0xC6F03A), rgb(0x5A9E12), 2, 38);
  cairo_set_line_width(cr, 2.5);
  set(cr, rgb(0x2F5A0A));
  // Outlines the blob itself: fillVertical leaves the path in place for this stroke.
  cairo_stroke(cr);
  for (auto [x, y, r] : {std::tuple{12.0, 12.0, 3.0}, {27.0, 27.0, 2.2}, {28.0, 13.0, 1.6}}) {
    circle(cr, x, y, r);
    set(cr, {1, 1, 1}, 0.55);
    cairo_fill(cr);
  }
}

void toxinFace(cairo_t* cr) {
  // Grumpy: slanted brows over small eyes and a wavy frown.
  for (double side : {-1.0, 1.0}) {
    circle(cr, 20 + side * 6.5, 18, 3.6);
    set(cr, {1, 1, 1});
    cairo_fill(cr);
    circle(cr, 20 + side * 6, 19, 1.9);
    set(cr, rgb(pal::kInk));
    cairo_fill(cr);
    // The brow falls from its outer end at y 12 to its inner end at y 15, which gives the scowl.
    // It is stroked in the ink colour set for the pupil.
    cairo_move_to(cr, 20 + side * 11, 12);
    cairo_line_to(cr, 20 + side * 3, 15);
    cairo_set_line_width(cr, 2.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  cairo_move_to(cr, 13, 29);
  cairo_curve_to(cr, 16, 25, 18, 25, 20, 27);
  cairo_curve_to(cr, 22, 29, 25, 25, 27, 28);
  cairo_set_line_width(cr, 2.4);
  // Colour and round line ends are still those of the last brow, so the mouth must be drawn after
  // the loop.
  cairo_stroke(cr);
}

void drawToxins(Atlas& game) {
  game.draw("toxinBody", 40, 40, toxinBody);
  game.draw("toxinFace", 40, 40, toxinFace);
  game.draw("toxinIcon", 40, 40, [](cairo_t* cr) {
    toxinBody(cr);
    toxinFace(cr);
  });
}

// A stone block; its cracks grow as its strength falls, and studs show what is left.
void paintWall(cairo_t* cr, int strength) {
  // The weight goes from 0 at strength 1 to 1 at strength 6, in steps of 0.2.
  const Rgb stone = mix(rgb(0x8A7F9A), rgb(0x5C506E), (strength - 1) / 5.0);
  bubbleBody(cr, 0.5, 0.5, D - 1, D - 1, 10, stone, darker(stone, 0.4), 3);
  cairo_set_line_width(cr, 2.2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  set(cr, darker(stone, 0.5));
  // Each row is one crack as three x, y points. Strength 6 draws none and strength 1 all five; a
  // strength below 1 would read past the table.
  const double cracks[5][6] = {{10, 14, 22, 24, 18, 34}, {54, 12, 44, 26, 50, 36},
                               {30, 56, 36, 44, 28, 38}, {58, 50, 48, 46, 46, 58},
                               {14, 48, 22, 44, 20, 56}};
  for (int i = 0; i < 6 - strength; ++i) {
    cairo_move_to(cr, cracks[i][0], cracks[i][1]);
    cairo_line_to(cr, cracks[i][2], cracks[i][3]);
    cairo_line_to(cr, cracks[i][4], cracks[i][5]);
    cairo_stroke(cr);
  }
  for (int i = 0; i < strength; ++i) {
    // Centres the row of studs whatever their number: strength 3 puts them at -9, 0 and 9 px from
    // the middle.
    const double x = D / 2.0 + (i - (strength - 1) / 2.0) * 9;
    circle(cr, x, D - 13, 3.2);
    set(cr, rgb(0xF4E9FF));
    cairo_fill(cr);
  }
}

void paintGlass(cairo_t* cr, int strength) {
  const double s = 66;
  roundedRect(cr, 1.5, 1.5, s - 3, s - 3, 8);
  set(cr, rgb(0xBFEFFF), strength == 2 ? 0.55 : 0.38);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, strength == 2 ? 4 : 2.5);
  set(cr, {1, 1, 1}, 0.9);
  cairo_stroke(cr);
  // The stronger pane gets a second inner frame, besides the denser fill and thicker rim chosen
  // above.
  if (strength == 2) {
    roundedRect(cr, 7, 7, s - 14, s - 14, 5);
    cairo_set_line_width(cr, 2);
    set(cr, {1, 1, 1}, 0.6);
    cairo_stroke(cr);
  }
  // Each pair is a streak's left edge at the bottom and its width. The top is shifted 30 px right,
  // so the first runs from 12-21 up to 42-51.
  for (auto [x0, w] : {std::pair{12.0, 9.0}, {26.0, 4.0}}) {
    cairo_move_to(cr, x0, s - 8);
    cairo_line_to(cr, x0 + w, s - 8);
    cairo_line_to(cr, x0 + w + 30, 8);
    cairo_line_to(cr, x0 + 30, 8);
    cairo_close_path(cr);
    set(cr, {1, 1, 1}, 0.5);
    cairo_fill(cr);
  }
}

// Four corner pieces of a broken block.
void paintShard(cairo_t* cr, int corner, Rgb fill, Rgb edge, double alpha) {
  const double s = 34;
  // Odd corners are right, 2 and 3 are bottom: 0 top-left, 1 top-right, 2 bottom-left, 3
  // bottom-right. The board's border corners below number 2 and 3 the other way round.
  const bool right = corner % 2, bottom = corner >= 2;
  cairo_save(cr);
  cairo_translate(cr, right ? s : 0, bottom ? s : 0);
  cairo_scale(cr, right ? -1 : 1, bottom ? -1 : 1);
  cairo_move_to(cr, 3, 3);
  cairo_line_to(cr, 30, 5);
  cairo_line_to(cr, 22, 16);
  cairo_line_to(cr, 27, 28);
  cairo_line_to(cr, 5, 30);
  cairo_close_path(cr);
  // Cairo stores path points already transformed, so the mirrored outline survives the restore.
  cairo_restore(cr);
  set(cr, fill, alpha);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  set(cr, edge);
  cairo_stroke(cr);
}

void drawObstacles(Atlas& game) {
  for (int s = 1; s <= 6; ++s)
    game.draw("destructibleTile" + std::to_string(s), D, D, [s](cairo_t* cr) { paintWall(cr, s); });
  for (int s = 1; s <= 2; ++s)
    game.draw("glassSpace" + std::to_string(s), 66, 66, [s](cairo_t* cr) { paintGlass(cr, s); });
  for (int i = 0; i < 4; ++i) {
    game.draw("glassParticle_" + std::to_string(i), 34, 34,
              [i](cairo_t* cr) { paintShard(cr, i, rgb(0xCFF4FF), {1, 1, 1}, 0.7); });
    game.draw("destructibleTileParticle1_" + std::to_string(i), 34, 34,
              [i](cairo_t* cr) { paintShard(cr, i, rgb(0x7D7190), rgb(0x463C55), 1); });
  }
}

void drawBoardSurface(Atlas& game) {
  // The placemat reaches 25 px left, 61 right, 24 above and 82 below a 6 x 7 grid; the extra
  // right and bottom reach is its cast shadow.
  constexpr int W = 494, H = 582;
  game.draw("boardPlacemat", W, H, [](cairo_t* cr) {
    dropShadow(cr, 30, 40, W - 42, H - 60, 36, 10, 0.35);
    // Taking off the shadow's share leaves the mat reaching 61 - 36 = 25 px right of the grid,
    // equal to the left, and 82 - 52 = 30 px below it.
    const double w = W - 36, h = H - 52;
    roundedRect(cr, 0, 0, w, h, 30);
    set(cr, rgb(pal::kBoardRim));
    cairo_fill(cr);
    // The rim shows 6 px at the sides, 5 at the top and 9 at the bottom, which gives the mat a
    // thick lower edge.
    roundedRect(cr, 6, 5, w - 12, h - 14, 25);
    fillVertical(cr, lighter(rgb(pal::kBoard), 0.12), rgb(pal::kBoard), 0, h);
    cairo_new_path(cr);
  });
  game.draw("boardCell", D, D, [](cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, D, D);
    set(cr, darker(rgb(pal::kCellBack), 0.25));
    cairo_fill(cr);
    // The darker square shows through as a 1.5 px border, so two cells side by side have a 3 px
    // line between them.
    roundedRect(cr, 1.5, 1.5, D - 3, D - 3, 7);
    fillVertical(cr, darker(rgb(pal::kCellBack), 0.08), lighter(rgb(pal::kCellBack), 0.08), 0, D);
    cairo_new_path(cr);
  });
  game.draw("gridSpaceBackHighlight", D, D, [](cairo_t* cr) {
    roundedRect(cr, 2, 2, D - 4, D - 4, 14);
    set(cr, {1, 1, 1}, 0.85);
    cairo_fill(cr);
  });
  // Border pieces: a lip along the side (0 top, 1 right, 2 bottom, 3 left) or in the corner
  // (0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left) that faces the playable cells.
  constexpr double lip = 7;
  // Wraps a piece drawn for the top or top-left so that it turns clockwise about the cell's
  // centre. Each quarter moves it one step in the numbering above, so a piece needs drawing just
  // once.
  auto turned = [](int quarter, const DrawFunction& piece) {
    return [quarter, piece](cairo_t* cr) {
      cairo_translate(cr, D / 2.0, D / 2.0);
      cairo_rotate(cr, quarter * kPi / 2);
      cairo_translate(cr, -D / 2.0, -D / 2.0);
      piece(cr);
    };
  };
  const DrawFunction straight = [](cairo_t* cr) {
    // Runs from y -3.5 to 7, and the picture's edge cuts off what lies outside, leaving a band 7
    // px high.
    roundedRect(cr, -2, -lip / 2, D + 4, lip * 1.5, lip * 0.7);
    set(cr, rgb(pal::kBoardLip));
    cairo_fill(cr);
  };
  const DrawFunction concave = [](cairo_t* cr) {
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, lip * 3, 0);
    // Bends from (21, 7) to (7, 21) around (21, 21), so both ends are 7 px thick, like the
    // straight lip they meet.
    cairo_arc_negative(cr, lip * 3, lip * 3, lip * 2, -kPi / 2, -kPi);
    cairo_line_to(cr, 0, lip * 3);
    cairo_close_path(cr);
    set(cr, rgb(pal::kBoardLip));
    cairo_fill(cr);
  };
  const DrawFunction convex = [](cairo_t* cr) {
    // Centred on the corner, so a quarter disc of radius 7 is all that lands in the picture.
    circle(cr, 0, 0, lip);
    set(cr, rgb(pal::kBoardLip));
    cairo_fill(cr);
  };
  for (int i = 0; i < 4; ++i) {
    const std::string digit = std::to_string(i);
    game.draw("emptySpaceStraight_" + digit, D, D, turned(i, straight));
    game.draw("emptySpaceCornerConcave_" + digit, D, D, turned(i, concave));
    game.draw("emptySpaceCornerConvex_" + digit, D, D, turned(i, convex));
  }
}

void drawSpeechBubbles(Atlas& game) {
  // Text sits in a 196 x 96 box at (18, 12); the arrow's top-left is at (8, height - 34).
  constexpr int W = 232, H = 120;
  for (int colour = 0; colour < 4; ++colour) {
    // Bubble and arrow share this colour, so they must be changed together to look like one piece.
    const Rgb body = darker(rgb(pal::kTileStroke[colour]), colour == 0 ? 0.25 : 0.05);
    game.draw("speechBubble_" + std::to_string(colour), W, H, [body](cairo_t* cr) {
      roundedRect(cr, 2, 2, W - 4, H - 4, 26);
      set(cr, body);
      cairo_fill_preserve(cr);
      cairo_set_line_width(cr, 3);
      set(cr, {1, 1, 1}, 0.9);
      cairo_stroke(cr);
    });
    game.draw("speechBubbleArrow_" + std::to_string(colour), 36, 50,
              [body](cairo_t* cr) { bubbleTail(cr, 36, 50, 33, body, {1, 1, 1}, 3); });
  }
}

void drawParticles(Atlas& game) {
  game.draw("whiteSquare32", 32, 32, [](cairo_t* cr) {
    set(cr, {1, 1, 1});
    cairo_paint(cr);
  });
  game.draw("sparkle1", 32, 32, [](cairo_t* cr) {
    star(cr, 16, 16, 15, 4.5, 4);
    set(cr, {1, 1, 0.9});
    cairo_fill(cr);
    circle(cr, 16, 16, 4);
    set(cr, {1, 1, 1});
    cairo_fill(cr);
  });
}
}  // namespace

void drawBoardArt(Atlas& game) {
  drawTiles(game);
  drawFaceParts(game);
  drawCallouts(game);
  drawToxins(game);
  drawObstacles(game);
  drawBoardSurface(game);
  drawSpeechBubbles(game);
  drawParticles(game);
}

}  // namespace pelloria::assetgen
