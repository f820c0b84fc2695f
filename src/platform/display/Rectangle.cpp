/*
 * Combines boxes and points by their extreme edges, with separate handling for empty input.
 */
#include "platform/display/Rectangle.h"

#include <algorithm>

namespace pelloria::platform {

Rectangle Rectangle::around(std::span<const Point> points) {
  if (points.empty()) return {};
  // Starting from the first point, not zero, keeps the origin out of the box.
  float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
  for (const Point& p : points) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

void Rectangle::unite(const Rectangle& other) {
  if (other.isEmpty()) return;
  if (isEmpty()) {
    *this = other;
    return;
  }
  const float left = std::min(x, other.x), top = std::min(y, other.y);
  width = std::max(right(), other.right()) - left;
  height = std::max(bottom(), other.bottom()) - top;
  // x and y are written last because right() and bottom() read them above.
  x = left;
  y = top;
}

Rectangle Rectangle::intersection(const Rectangle& other) const {
  const float left = std::max(x, other.x), top = std::max(y, other.y);
  const float w = std::min(right(), other.right()) - left, h = std::min(bottom(), other.bottom()) - top;
  // Boxes that only touch, 0 to 10 and 10 to 20, give w = 0 and count as empty.
  if (!(w > 0 && h > 0)) return {};
  return {left, top, w, h};
}

}  // namespace pelloria::platform
