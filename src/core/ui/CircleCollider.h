#pragma once

#include "core/ui/BaseCollider.h"

namespace pelloria {

// A round hit area; its rim counts as inside.
class CircleCollider : public BaseCollider {
 public:
  explicit CircleCollider(double radius) : radius(radius) {}

  bool hitTestPoint(platform::Point offset) const override {
    return static_cast<double>(offset.x) * offset.x + static_cast<double>(offset.y) * offset.y <= radius * radius;
  }

  double radius;
};

}  // namespace pelloria
