#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

// Drawing helpers shared by all of the art: colours, shapes, shading and lettering.
namespace pelloria::assetgen::paint {

struct Rgb {
  double r, g, b;
};
Rgb rgb(std::uint32_t hex);
Rgb mix(Rgb a, Rgb b, double t);
Rgb lighter(Rgb c, double t);
Rgb darker(Rgb c, double t);
void set(cairo_t* cr, Rgb c, double alpha = 1);

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void circle(cairo_t* cr, double cx, double cy, double r);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn = 0);
void heart(cairo_t* cr, double cx, double cy, double size);

// Fills the current path with a top-to-bottom gradient and keeps the path.
void fillVertical(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, double alpha = 1);
// A soft white shine over the upper part of a rounded body.
void gloss(cairo_t* cr, double x, double y, double w, double h, double r, double alpha = 0.35);
// A glossy body with a darker rim: the look of tiles, buttons and panels alike.
void bubbleBody(cairo_t* cr, double x, double y, double w, double h, double r, Rgb fill, Rgb rim,
                double rimWidth);
// A popup or placard back: shadow, rim and face.
void panel(cairo_t* cr, double x, double y, double w, double h, double r, Rgb face, Rgb rim);
// A small tile of a board colour with an open-eyed smiling face, for icons and pictures.
void faceTile(cairo_t* cr, double x, double y, double w, double h, int colour);
// A speech bubble's tail filling a w x h box, tip at the bottom left; its top `inside` pixels
// overlap the bubble, so they are drawn without an outline.
void bubbleTail(cairo_t* cr, double w, double h, double inside, Rgb fill, Rgb edge, double edgeWidth);
// A soft dark shadow under a rounded shape.
void dropShadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread,
                double alpha);

// Bold lettering centred on (cx, cy), with an optional outline.
void text(cairo_t* cr, const std::string& s, double size, double cx, double cy, Rgb fill,
          Rgb outline, double outlineWidth);
const std::string& boldFontFile();

// Faces, shared by the tile parts, the narrator and the icons.
void eyeOpen(cairo_t* cr, double cx, double cy, double size, double lookX = 0, double lookY = 0.12);
void eyeClosed(cairo_t* cr, double cx, double cy, double size);
void eyeSquint(cairo_t* cr, double cx, double cy, double size, bool pointsRight);
void smile(cairo_t* cr, double cx, double cy, double width, double depth, double lineWidth);
void grin(cairo_t* cr, double cx, double cy, double width, double height, Rgb lip);

}  // namespace pelloria::assetgen::paint
