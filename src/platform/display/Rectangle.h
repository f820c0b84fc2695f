#pragma once

#include <span>

#include "platform/display/Point.h"

namespace pelloria::platform {

// An axis-aligned box: top-left corner and size.
struct Rectangle {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  float right() const { return x + width; }
  float bottom() const { return y + height; }
  bool contains(Point p) const { return p.x >= x && p.y >= y && p.x < right() && p.y < bottom(); }
  bool isEmpty() const { return !(width > 0 && height > 0); }
  bool intersects(const Rectangle& other) const {
    return !isEmpty() && !other.isEmpty() && x < other.right() && other.x < right() && y < other.bottom() &&
           other.y < bottom();
  }
  // Grows to hold `other` as well; an empty box adds nothing.
  void unite(const Rectangle& other);
  // What both hold; empty when they do not meet.
  Rectangle intersection(const Rectangle& other) const;
  bool operator==(const Rectangle&) const = default;

  // The smallest box holding every point; an empty box at the origin for none.
  static Rectangle around(std::span<const Point> points);
};

}  // namespace pelloria::platform
