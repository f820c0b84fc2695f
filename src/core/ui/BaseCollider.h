#pragma once

#include "platform/display/Point.h"

namespace pelloria {

// A button's hit area, centred at (x, y) in the control's space; the base hits nothing.
class BaseCollider {
 public:
  virtual ~BaseCollider() = default;

  // offset: the touch's stage position minus the centre's.
  virtual bool hitTestPoint(platform::Point offset) const { return false; }

  double x = 0;
  double y = 0;
};

}  // namespace pelloria
