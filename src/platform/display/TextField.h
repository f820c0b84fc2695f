#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.h"

namespace pelloria::platform {

class Image;
class RenderContext;

// A box of text in the device's vector font (DejaVu Sans, bold as its bold face), wrapped at
// word boundaries and at line breaks, aligned in the box, white glyphs tinted by the colour.
// Every font name draws in that face. The text is drawn into a texture when the field is next
// rendered after a change; without a render context it keeps its text and draws nothing.
class TextField : public DisplayObjectContainer {
 public:
  static constexpr const char* REGULAR_FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* BOLD_FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  static std::shared_ptr<TextField> create(float width, float height, std::string text = "");

  const std::string& text() const { return _text; }
  void setText(std::string value);
  const std::string& fontName() const { return _fontName; }
  void setFontName(std::string value);
  float fontSize() const { return _fontSize; }
  void setFontSize(float value);
  std::uint32_t color() const { return _color; }
  void setColor(std::uint32_t value);
  bool bold() const { return _bold; }
  void setBold(bool value);
  const std::string& hAlign() const { return _hAlign; }  // "left", "center", "right"
  void setHAlign(std::string value);
  const std::string& vAlign() const { return _vAlign; }  // "top", "center", "bottom"
  void setVAlign(std::string value);
  // Shrinks the font until the text fits the box.
  bool autoScale() const { return _autoScale; }
  void setAutoScale(bool value);
  float boxWidth() const { return _boxWidth; }
  float boxHeight() const { return _boxHeight; }
  void setBoxSize(float width, float height);

  // The font size the last drawing used (smaller than fontSize when auto-scaled); 0 before.
  float drawnFontSize() const { return _drawnFontSize; }
  // Draws now into a texture of the context; false when the font cannot be read.
  bool redraw(const std::shared_ptr<RenderContext>& context);

  Rectangle getBounds(const DisplayObject* targetSpace) override;
  std::shared_ptr<DisplayObject> hitTest(Point local, bool forTouch = false) override {
    return DisplayObject::hitTest(local, forTouch);  // the whole box, not only its glyphs
  }
  void render(Painter& painter) override;

 protected:
  TextField(float width, float height, std::string text);

 private:
  void markChanged() {
    _requiresRedraw = true;
    notePictureChange();
  }

  std::string _text;
  std::string _fontName = "Verdana";
  float _fontSize = 12;
  std::uint32_t _color = 0;
  bool _bold = false;
  std::string _hAlign = "center";
  std::string _vAlign = "center";
  bool _autoScale = false;
  float _boxWidth;
  float _boxHeight;
  float _drawnFontSize = 0;
  bool _requiresRedraw = true;
  std::shared_ptr<Image> _image;
};

}  // namespace pelloria::platform
