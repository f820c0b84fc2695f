#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Rectangle.h"

namespace pelloria::platform {

class DisplayObjectContainer;
class TextField;

// A button's text over its look: a vector text field of the text bounds' size and place, made
// on first need, centred both ways, untouchable and shrinking its text to fit. An empty text
// takes the field out of the button's contents; the getters answer the defaults until a field
// exists.
class ButtonLabel {
 public:
  explicit ButtonLabel(Rectangle bounds = {}) : _bounds(bounds) {}

  std::string text() const;
  // Puts the field into contents above everything there, or takes it out for an empty text.
  void setText(DisplayObjectContainer& contents, const std::string& text);
  std::string fontName() const;
  void setFontName(const std::string& value);
  float fontSize() const;
  void setFontSize(float value);
  std::uint32_t fontColor() const;
  void setFontColor(std::uint32_t value);
  bool fontBold() const;
  void setFontBold(bool value);
  std::string hAlign() const;
  void setHAlign(const std::string& value);
  std::string vAlign() const;
  void setVAlign(const std::string& value);
  const Rectangle& bounds() const { return _bounds; }
  void setBounds(const Rectangle& bounds);

  const std::shared_ptr<TextField>& field() const { return _field; }

 private:
  TextField& madeField();

  Rectangle _bounds;
  std::shared_ptr<TextField> _field;
};

}  // namespace pelloria::platform
