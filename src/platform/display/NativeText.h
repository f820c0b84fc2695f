#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/NativeDisplayObject.h"

namespace pelloria::platform {

class NativePicture;

// A line of text on the native overlay in the built-in pixel font, each font pixel drawn as a
// square of pixelSize stage pixels. "\n" starts a new line.
class NativeText : public NativeDisplayObject {
 public:
  static std::shared_ptr<NativeText> create(std::string text, int pixelSize = 2, std::uint32_t rgb = 0xFFFFFF);

  const std::string& text() const { return _text; }
  void setText(std::string text);
  // Places the text centred across [left, left + width], its top at y.
  void centreIn(float left, float width, float y);
  float contentWidth() const override;
  float contentHeight() const override;

 protected:
  void drawContent(Painter& painter) override;

 private:
  NativeText(std::string text, int pixelSize, std::uint32_t rgb);
  void rebuild();

  std::string _text;
  int _pixelSize;
  std::uint32_t _color;
  std::shared_ptr<NativePicture> _picture;  // null for an empty text
};

}  // namespace pelloria::platform
