/*
 * Holds the size and colour of a rectangle, whose setters go through change() so that the overlay
 * learns of a difference.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/NativeDisplayObject.h"

namespace pelloria::platform {

// A filled rectangle of the native overlay; also serves as a mask.
class NativeRect : public NativeDisplayObject {
 public:
  static std::shared_ptr<NativeRect> create(float width, float height, std::uint32_t rgb = 0xFFFFFF);

  std::uint32_t color() const { return _color; }
  // The top byte is dropped before comparing, so 0xFF112233 and 0x112233 are the same colour and
  // setting one over the other notes no change.
  void setColor(std::uint32_t rgb) { change(_color, rgb & 0xFFFFFF); }
  void setSize(float width, float height);
  float contentWidth() const override { return _width; }
  float contentHeight() const override { return _height; }

 protected:
  void drawContent(Painter& painter) override;

 private:
  NativeRect(float width, float height, std::uint32_t rgb);
  float _width;
  float _height;
  std::uint32_t _color;
};

}  // namespace pelloria::platform
