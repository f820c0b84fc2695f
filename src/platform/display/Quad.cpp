#include "platform/display/Quad.h"

#include "platform/display/Painter.h"

namespace pelloria::platform {

std::shared_ptr<Quad> Quad::create(float width, float height, std::uint32_t color) {
  return std::shared_ptr<Quad>(new Quad(width, height, color));
}

Quad::Quad(float width, float height, std::uint32_t color)
    : _localWidth(width), _localHeight(height), _color(color & 0xFFFFFF) {}

void Quad::setLocalSize(float width, float height) {
  _localWidth = width;
  _localHeight = height;
}

std::array<Vertex, 4> Quad::vertices() const {
  const auto r = static_cast<std::uint8_t>(_color >> 16), g = static_cast<std::uint8_t>(_color >> 8),
             b = static_cast<std::uint8_t>(_color);
  std::array<Vertex, 4> result{};
  const Point corners[] = {{0, 0}, {_localWidth, 0}, {0, _localHeight}, {_localWidth, _localHeight}};
  for (int i = 0; i < 4; ++i) result[i] = Vertex{corners[i].x, corners[i].y, r, g, b, 255, 0, 0};
  return result;
}

Rectangle Quad::getBounds(const DisplayObject* targetSpace) {
  return getTransformationMatrix(targetSpace).transformRect({0, 0, _localWidth, _localHeight});
}

void Quad::render(Painter& painter) {
  const auto corners = vertices();
  painter.batchQuads(corners, nullptr, false);
}

}  // namespace pelloria::platform
