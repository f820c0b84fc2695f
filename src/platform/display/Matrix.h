#pragma once

#include "platform/display/Rectangle.h"

namespace pelloria::platform {

// A 2D affine transform mapping (x, y) to (a*x + c*y + tx, b*x + d*y + ty).
struct Matrix {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Point transform(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // This transform followed by `after`.
  Matrix then(const Matrix& after) const;
  Matrix inverted() const;
  // False when it collapses the plane onto a line or a point (a scale of 0, say).
  bool isInvertible() const { return a * d - b * c != 0; }
  // The axis-aligned box around the transformed rectangle.
  Rectangle transformRect(const Rectangle& r) const;
  bool operator==(const Matrix&) const = default;
};

}  // namespace pelloria::platform
