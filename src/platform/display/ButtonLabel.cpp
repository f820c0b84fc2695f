/*
 * Keeps a button's text and its style in one text field. The setters go through madeField(), which
 * creates the field if needed and reapplies the bounds, while the getters only look and fall back
 * to constants. Only setText() attaches or detaches the field, so a style set before there is any
 * text waits on the detached field.
 */
#include "platform/display/ButtonLabel.h"

#include "platform/display/TextField.h"

namespace pelloria::platform {

TextField& ButtonLabel::madeField() {
  if (!_field) {
    _field = TextField::create(_bounds.width, _bounds.height);
    _field->setHAlign("center");
    _field->setVAlign("center");
    _field->setTouchable(false);
    _field->setAutoScale(true);
  }
  // Done on each call, not just at creation: setBounds() relies on it to resize and move a field
  // that already exists.
  _field->setBoxSize(_bounds.width, _bounds.height);
  _field->setX(_bounds.x);
  _field->setY(_bounds.y);
  return *_field;
}

std::string ButtonLabel::text() const { return _field ? _field->text() : ""; }

void ButtonLabel::setText(DisplayObjectContainer& contents, const std::string& text) {
  if (text.empty()) {
    if (!_field) return;
    // The field is kept, only emptied and detached, so its font and alignment survive until the
    // next text.
    _field->setText("");
    _field->removeFromParent();
    return;
  }
  madeField().setText(text);
  // A field already in these contents keeps its place among the children; it is not raised to the
  // top again.
  if (_field->parent() != &contents) contents.addChild(_field);
}

std::string ButtonLabel::fontName() const { return _field ? _field->fontName() : "Verdana"; }
void ButtonLabel::setFontName(const std::string& value) { madeField().setFontName(value); }
float ButtonLabel::fontSize() const { return _field ? _field->fontSize() : 12; }
void ButtonLabel::setFontSize(float value) { madeField().setFontSize(value); }
std::uint32_t ButtonLabel::fontColor() const { return _field ? _field->color() : 0; }
void ButtonLabel::setFontColor(std::uint32_t value) { madeField().setColor(value); }
bool ButtonLabel::fontBold() const { return _field && _field->bold(); }
void ButtonLabel::setFontBold(bool value) { madeField().setBold(value); }
std::string ButtonLabel::hAlign() const { return _field ? _field->hAlign() : "center"; }
void ButtonLabel::setHAlign(const std::string& value) { madeField().setHAlign(value); }
std::string ButtonLabel::vAlign() const { return _field ? _field->vAlign() : "center"; }
void ButtonLabel::setVAlign(const std::string& value) { madeField().setVAlign(value); }

void ButtonLabel::setBounds(const Rectangle& bounds) {
  _bounds = bounds;
  madeField();
}

}  // namespace pelloria::platform
