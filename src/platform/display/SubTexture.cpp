#include "platform/display/SubTexture.h"

namespace pelloria::platform {

SubTexture::SubTexture(std::shared_ptr<Texture> parent, const Rectangle& region, std::optional<Rectangle> frame,
                       bool rotated)
    : _parent(std::move(parent)), _region(region), _frame(frame), _rotated(rotated) {
  // A rotated region holds the picture turned a quarter clockwise: the picture's (u, v) sits
  // at (1 - v, u) of the region.
  const Matrix turn = rotated ? Matrix{0, 1, -1, 0, 1, 0} : Matrix{};
  const float parentWidth = _parent->width(), parentHeight = _parent->height();
  const Matrix place{region.width / parentWidth, 0, 0, region.height / parentHeight, region.x / parentWidth,
                     region.y / parentHeight};
  _toParent = turn.then(place);
}

}  // namespace pelloria::platform
