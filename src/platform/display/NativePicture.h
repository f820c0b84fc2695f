#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/NativeDisplayObject.h"

namespace pelloria::platform {

class TexturePage;

// A picture of the native overlay from straight-alpha RGBA pixels (rows top to bottom).
class NativePicture : public NativeDisplayObject {
 public:
  // Null when the pixel count does not match the size.
  static std::shared_ptr<NativePicture> create(int width, int height, std::vector<std::uint8_t> rgba);

  bool smoothing() const { return _smoothing; }
  void setSmoothing(bool value) { change(_smoothing, value); }
  float contentWidth() const override { return static_cast<float>(_width); }
  float contentHeight() const override { return static_cast<float>(_height); }

 protected:
  void drawContent(Painter& painter) override;

 private:
  NativePicture(int width, int height, std::vector<std::uint8_t> rgba);

  int _width;
  int _height;
  std::vector<std::uint8_t> _rgba;
  std::shared_ptr<TexturePage> _texture;  // made on first draw
  bool _smoothing = false;
};

}  // namespace pelloria::platform
