#include "platform/display/Rectangle.h"

#include <algorithm>

namespace pelloria::platform {

Rectangle Rectangle::around(std::span<const Point> points) {
  if (points.empty()) return {};
  float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
  for (const Point& p : points) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace pelloria::platform
