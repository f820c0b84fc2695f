#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/display/Vertex.h"

namespace pelloria::platform {

// A solid rectangle of one colour (0xRRGGBB), from (0, 0) to its size.
class Quad : public DisplayObject {
 public:
  static std::shared_ptr<Quad> create(float width, float height, std::uint32_t color = 0xFFFFFF);

  std::uint32_t color() const { return _color; }
  void setColor(std::uint32_t rgb);

  // Corner vertices in local space, order top-left, top-right, bottom-left, bottom-right,
  // coloured with the colour at full alpha.
  virtual std::array<Vertex, 4> vertices() const;

  Rectangle getBounds(const DisplayObject* targetSpace) override;
  void render(Painter& painter) override;

 protected:
  Quad(float width, float height, std::uint32_t color);
  float localWidth() const { return _localWidth; }
  float localHeight() const { return _localHeight; }
  void setLocalSize(float width, float height);

 private:
  float _localWidth;
  float _localHeight;
  std::uint32_t _color;
};

}  // namespace pelloria::platform
