/*
 * Keeps a rectangle's size and colour and builds its four corners afresh for each draw, noting a
 * picture change only when a setter alters a value.
 */
#include "platform/display/Quad.h"

#include "platform/display/AssignChanged.h"
#include "platform/display/Painter.h"

namespace pelloria::platform {

std::shared_ptr<Quad> Quad::create(float width, float height, std::uint32_t color) {
  return std::shared_ptr<Quad>(new Quad(width, height, color));
}

Quad::Quad(float width, float height, std::uint32_t color)
    : _localWidth(width), _localHeight(height), _color(color & 0xFFFFFF) {}

// Bits above the low 24 are dropped, so 0xFF112233 is stored as 0x112233.
void Quad::setColor(std::uint32_t rgb) {
  if (assignChanged(_color, rgb & 0xFFFFFF)) notePictureChange();
}

void Quad::setLocalSize(float width, float height) {
  if (width == _localWidth && height == _localHeight) return;
  _localWidth = width;
  _localHeight = height;
  notePictureChange();
}

std::array<Vertex, 4> Quad::vertices() const { return Vertex::rectangle(_localWidth, _localHeight, _color); }

Rectangle Quad::getBounds(const DisplayObject* targetSpace) {
  return getTransformationMatrix(targetSpace).transformRect({0, 0, _localWidth, _localHeight});
}

void Quad::render(Painter& painter) {
  // vertices() is virtual, so a subclass that overrides it changes what is drawn here.
  const auto corners = vertices();
  painter.batchQuads(corners, nullptr, false);
}

}  // namespace pelloria::platform
