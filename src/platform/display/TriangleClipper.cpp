/*
 * Turns one triangle into triangles whose coordinates and area stay within set limits. A triangle
 * already within them goes straight to the output; otherwise it is cut against the four sides of
 * the box, the remaining polygon is fanned into triangles, and each of those is halved until its
 * area suits the texture. Everything leaves through emit, which clamps the texture coordinates
 * only then, after interpolation has used the original values.
 */
#include "platform/display/TriangleClipper.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pelloria::platform {

namespace {

// A triangle cut by four half-planes has at most seven corners.
constexpr std::size_t MOST_CORNERS = 7;
using Polygon = std::array<Vertex, MOST_CORNERS + 2>;

// The rasterizer keeps corners at 1/2 pixel and multiplies twice the triangle's area (so four
// times that in its units) by texel coordinates in an int; this leaves a tenth of the range spare.
constexpr double MOST_AREA_TIMES_TEXELS = 0.9 * 2147483648.0 / 8;
constexpr float MOST_COORDINATE = 8192;  // its edge sums, two such differences multiplied, stay in range
constexpr int MOST_SPLITS = 16;

bool isFinite(const Vertex& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.u) && std::isfinite(v.v);
}

// The bytes are promoted to int, so a falling channel works too: 200 to 100 at t = 0.25 gives 175.
// The result fits a byte only while t is in [0, 1].
std::uint8_t mix(std::uint8_t from, std::uint8_t to, float t) {
  return static_cast<std::uint8_t>(std::lround(from + (to - from) * t));
}

Vertex between(const Vertex& from, const Vertex& to, float t) {
  Vertex v;
  v.x = from.x + (to.x - from.x) * t;
  v.y = from.y + (to.y - from.y) * t;
  v.u = from.u + (to.u - from.u) * t;
  v.v = from.v + (to.v - from.v) * t;
  v.r = mix(from.r, to.r, t);
  v.g = mix(from.g, to.g, t);
  v.b = mix(from.b, to.b, t);
  v.a = mix(from.a, to.a, t);
  return v;
}

Vertex withinTexture(Vertex corner) {
  corner.u = std::clamp(corner.u, 0.0f, 1.0f);
  corner.v = std::clamp(corner.v, 0.0f, 1.0f);
  return corner;
}

// Computed in double, because the products of large float coordinates would lose precision before
// the subtraction.
double area(const Vertex& a, const Vertex& b, const Vertex& c) {
  return std::abs((static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
                  (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x)) / 2;
}

bool isNear(const Vertex& v) { return std::abs(v.x) < MOST_COORDINATE && std::abs(v.y) < MOST_COORDINATE; }

// The limit shrinks as the texture grows. For an extent of 2047 it is 241591910.4 / 2048, about
// 117965 square pixels: a right triangle with legs 500 and 400 (100000) passes, one with 600 and
// 400 (120000) is halved once.
bool isSmallEnough(const Vertex& a, const Vertex& b, const Vertex& c, int textureExtent) {
  return area(a, b, c) * (textureExtent + 1) < MOST_AREA_TIMES_TEXELS;
}

bool fits(const Vertex& a, const Vertex& b, const Vertex& c, int textureExtent) {
  return isNear(a) && isNear(b) && isNear(c) && isSmallEnough(a, b, c, textureExtent);
}

void emit(const Vertex& a, const Vertex& b, const Vertex& c, std::vector<Vertex>& out) {
  for (const Vertex& corner : {a, b, c}) out.push_back(withinTexture(corner));
}

// Halves the triangle across its longest side until each piece is small enough.
void split(const Vertex& a, const Vertex& b, const Vertex& c, int textureExtent, int depth, std::vector<Vertex>& out) {
  // Each level halves the area. The depth limit ends the recursion at no more than 65536 pieces,
  // and a piece that reaches it is emitted at whatever size it has. Coordinates are not tested
  // here; the cut to the box has dealt with them.
  if (depth == MOST_SPLITS || isSmallEnough(a, b, c, textureExtent)) return emit(a, b, c, out);
  const auto length = [](const Vertex& p, const Vertex& q) { return std::hypot(q.x - p.x, q.y - p.y); };
  const float ab = length(a, b), bc = length(b, c), ca = length(c, a);
  if (ab >= bc && ab >= ca) {
    // Both halves use the same midpoint, so they meet along the cut, and they keep the corner
    // order of the whole.
    const Vertex m = between(a, b, 0.5f);
    split(a, m, c, textureExtent, depth + 1, out);
    split(m, b, c, textureExtent, depth + 1, out);
  } else if (bc >= ca) {
    const Vertex m = between(b, c, 0.5f);
    split(a, b, m, textureExtent, depth + 1, out);
    split(a, m, c, textureExtent, depth + 1, out);
  } else {
    const Vertex m = between(c, a, 0.5f);
    split(a, b, m, textureExtent, depth + 1, out);
    split(m, b, c, textureExtent, depth + 1, out);
  }
}

// Keeps the part of the polygon where distance(v) >= 0 (Sutherland-Hodgman, one edge).
template <class Distance>
std::size_t keepInside(const Polygon& in, std::size_t count, Polygon& out, Distance distance) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const Vertex& current = in[i];
    const Vertex& next = in[(i + 1) % count];
    const float d0 = distance(current), d1 = distance(next);
    // A corner exactly on the line counts as inside. `in` and `out` must be different arrays,
    // since corners are still read after others are written.
    if (d0 >= 0) out[kept++] = current;
    // The edge crosses the line, so the two distances differ in sign and the divisor is not zero.
    // With d0 = 3 and d1 = -1 the new corner lies at t = 3/4.
    if ((d0 >= 0) != (d1 >= 0)) out[kept++] = between(current, next, d0 / (d0 - d1));
  }
  return kept;
}

}  // namespace

void TriangleClipper::clip(const Vertex& a, const Vertex& b, const Vertex& c, const Rectangle& box, int textureExtent,
                           std::vector<Vertex>& out) {
  if (!isFinite(a) || !isFinite(b) || !isFinite(c)) return;
  if (fits(a, b, c, textureExtent)) return emit(a, b, c, out);  // the usual case, uncut
  Polygon polygon{a, b, c}, scratch{};
  std::size_t count = 3;
  // The passes alternate between the two arrays; after an even number of them the result is back
  // in `polygon`, where the fan reads it.
  count = keepInside(polygon, count, scratch, [&](const Vertex& v) { return v.x - box.x; });
  count = keepInside(scratch, count, polygon, [&](const Vertex& v) { return box.right() - v.x; });
  count = keepInside(polygon, count, scratch, [&](const Vertex& v) { return v.y - box.y; });
  count = keepInside(scratch, count, polygon, [&](const Vertex& v) { return box.bottom() - v.y; });
  // The cut polygon is convex, so a fan from corner 0 covers it: seven corners give five
  // triangles. Writing i + 1 < count avoids unsigned wrap when nothing is left.
  for (std::size_t i = 1; i + 1 < count; ++i) split(polygon[0], polygon[i], polygon[i + 1], textureExtent, 0, out);
}

}  // namespace pelloria::platform
