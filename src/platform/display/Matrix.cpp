/*
 * Composes, inverts and applies affine transforms for the display tree.
 */
#include "platform/display/Matrix.h"


namespace pelloria::platform {

// Order matters: scaling by 2 and then moving by 10 takes x = 3 to 16, while the reverse order
// gives 26.
Matrix Matrix::then(const Matrix& m) const {
  return {m.a * a + m.c * b,         m.b * a + m.d * b,         m.a * c + m.c * d,
          m.b * c + m.d * d,         m.a * tx + m.c * ty + m.tx, m.b * tx + m.d * ty + m.ty};
}

Matrix Matrix::inverted() const {
  const float det = a * d - b * c;
  if (det == 0) return {0, 0, 0, 0, -tx, -ty};  // degenerate (scale 0): collapse, never divide by 0
  return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

Rectangle Matrix::transformRect(const Rectangle& r) const {
  // All four corners are needed, since rotation or skew can make any of them the outermost.
  const Point corners[] = {transform({r.x, r.y}), transform({r.right(), r.y}), transform({r.x, r.bottom()}),
                           transform({r.right(), r.bottom()})};
  return Rectangle::around(corners);
}

}  // namespace pelloria::platform
