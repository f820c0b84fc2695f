#include "platform/display/NativeRect.h"

#include "platform/display/Painter.h"

namespace pelloria::platform {

std::shared_ptr<NativeRect> NativeRect::create(float width, float height, std::uint32_t rgb) {
  return std::shared_ptr<NativeRect>(new NativeRect(width, height, rgb));
}

NativeRect::NativeRect(float width, float height, std::uint32_t rgb)
    : _width(width), _height(height), _color(rgb & 0xFFFFFF) {}

void NativeRect::setSize(float width, float height) {
  _width = width;
  _height = height;
}

void NativeRect::drawContent(Painter& painter) {
  const auto r = static_cast<std::uint8_t>(_color >> 16), g = static_cast<std::uint8_t>(_color >> 8),
             b = static_cast<std::uint8_t>(_color);
  const Vertex corners[] = {{0, 0, r, g, b, 255, 0, 0},
                            {_width, 0, r, g, b, 255, 0, 0},
                            {0, _height, r, g, b, 255, 0, 0},
                            {_width, _height, r, g, b, 255, 0, 0}};
  painter.batchQuads(corners, nullptr, false);
}

}  // namespace pelloria::platform
