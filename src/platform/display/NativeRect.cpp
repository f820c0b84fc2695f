/*
 * Draws a plain coloured quad whose corners are computed from the current size and colour at each
 * draw.
 */
#include "platform/display/NativeRect.h"

#include "platform/display/Painter.h"

namespace pelloria::platform {

std::shared_ptr<NativeRect> NativeRect::create(float width, float height, std::uint32_t rgb) {
  return std::shared_ptr<NativeRect>(new NativeRect(width, height, rgb));
}

NativeRect::NativeRect(float width, float height, std::uint32_t rgb)
    : _width(width), _height(height), _color(rgb & 0xFFFFFF) {}

void NativeRect::setSize(float width, float height) {
  change(_width, width);
  change(_height, height);
}

void NativeRect::drawContent(Painter& painter) {
  const auto corners = Vertex::rectangle(_width, _height, _color);
  // With a null texture the painter ignores smoothing when batching, so rectangles can share a
  // batch whatever is passed here.
  painter.batchQuads(corners, nullptr, false);
}

}  // namespace pelloria::platform
