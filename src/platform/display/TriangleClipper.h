#pragma once

#include <vector>

#include "platform/display/Rectangle.h"
#include "platform/display/Vertex.h"

namespace pelloria::platform {

// Makes triangles safe for SDL's software rasterizer. It works in 32-bit fixed point: a corner
// far outside the target (or NaN, or infinite) or a triangle whose area times its texture's
// size passes the integer range overflows its sums, and it then reads texels outside the
// texture. Such a triangle is cut to a box around the target and split until each piece is in
// range; every other one is handed on as it is, so it is drawn exactly as before. Texture
// coordinates are kept inside [0, 1].
class TriangleClipper {
 public:
  // Appends to `out` the triangles that draw (a, b, c) on a texture whose larger side is
  // `textureExtent` pixels: none when it has a corner that is not finite or lies outside `box`.
  static void clip(const Vertex& a, const Vertex& b, const Vertex& c, const Rectangle& box, int textureExtent,
                   std::vector<Vertex>& out);
};

}  // namespace pelloria::platform
