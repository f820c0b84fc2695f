#pragma once

#include <optional>

#include "platform/display/Point.h"

namespace pelloria {

class Tile;

// Where a face's left eye and its mouths sit on a tile, as fractions of the tile's rest body
// width (x, to the right) and height (y, down) from the body's centre. The right eye mirrors
// the left eye's x. None for a tile below size 1.
class FaceProperties {
 public:
  static std::optional<platform::Point> getEyePositionFromTile(const Tile& tile);
  static std::optional<platform::Point> getMouthPositionFromTile(const Tile& tile);
};

}  // namespace pelloria
