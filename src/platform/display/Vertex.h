#pragma once

#include <array>
#include <cstdint>

#include "platform/display/Matrix.h"

namespace pelloria::platform {

// One corner of a textured triangle as the backends draw it: position in target pixels, colour
// (tint with alpha) modulating the texture, texture coordinates in the root texture (0..1).
// The layout matches SDL_Vertex so the SDL backend can hand vertex arrays over unchanged.
struct Vertex {
  float x = 0;
  float y = 0;
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  float u = 0;
  float v = 0;

  // The corners of (0, 0, width, height) in the order TL, TR, BL, BR, one colour (0xRRGGBB) at
  // full alpha, texture coordinates spanning the whole texture.
  static std::array<Vertex, 4> rectangle(float width, float height, std::uint32_t rgb) {
    const auto r = static_cast<std::uint8_t>(rgb >> 16), g = static_cast<std::uint8_t>(rgb >> 8),
               b = static_cast<std::uint8_t>(rgb);
    return {Vertex{0, 0, r, g, b, 255, 0, 0}, Vertex{width, 0, r, g, b, 255, 1, 0},
            Vertex{0, height, r, g, b, 255, 0, 1}, Vertex{width, height, r, g, b, 255, 1, 1}};
  }

  // Moved by the transform, its alpha scaled.
  Vertex transformed(const Matrix& m, float alpha) const {
    Vertex out = *this;
    const Point p = m.transform({x, y});
    out.x = p.x;
    out.y = p.y;
    out.a = static_cast<std::uint8_t>(static_cast<float>(a) * alpha + 0.5f);
    return out;
  }
};

}  // namespace pelloria::platform
