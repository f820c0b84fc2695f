#pragma once

namespace pelloria::platform {

// A position or offset in some display object's coordinate space.
struct Point {
  float x = 0;
  float y = 0;
};

}  // namespace pelloria::platform
