/*
 * Builds a text field from a format and hosts it as a child of a control. create() styles the
 * field and hands it to setTextfield(), which can also replace it later. Without a field, reading
 * the text gives an empty string and writing it does nothing.
 */
#include "core/ui/UIText.h"

#include <charconv>

#include "platform/display/Pivot.h"
#include "platform/display/TextField.h"

namespace pelloria {

std::shared_ptr<UIText> UIText::create(std::string name, const UITextFormat& format,
                                       const std::shared_ptr<IApplicationContext>& context,
                                       std::shared_ptr<platform::DisplayObject> focusImage) {
  std::shared_ptr<UIText> control(new UIText(std::move(name), format, context, std::move(focusImage)));
  auto field = platform::TextField::create(static_cast<float>(format.width), static_cast<float>(format.height),
                                           format.text);
  field->setFontName(format.fontName);
  field->setFontSize(static_cast<float>(format.fontSize));
  field->setColor(format.color);
  field->setBold(format.bold);
  field->setHAlign(format.align);
  // Uses the format's size: a 200 by 50 box gets its origin at (100, 25).
  platform::centrePivot(*field, static_cast<float>(format.width), static_cast<float>(format.height));
  control->setTextfield(std::move(field));
  return control;
}

UIText::UIText(std::string name, const UITextFormat& format, const std::shared_ptr<IApplicationContext>& context,
               std::shared_ptr<platform::DisplayObject> focusImage)
    : Control(std::move(name), context, std::move(focusImage)), _format(format) {}

std::string UIText::text() const { return _textfield ? _textfield->text() : ""; }

void UIText::setText(const std::string& value) {
  if (_textfield) _textfield->setText(value);
}

int UIText::intFormatText() const {
  // A named copy, since the pointers below must stay valid through the parse.
  const std::string value = text();
  int number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  // The whole text must parse and fit an int: "42" gives 42 and "-7" gives -7, while "42px", "+5",
  // an empty text and "3000000000" give 0.
  return error == std::errc() && end == value.data() + value.size() ? number : 0;
}

void UIText::setIntFormatText(int value) { setText(std::to_string(value)); }

void UIText::setTextfield(std::shared_ptr<platform::TextField> field) {
  if (_textfield) _textfield->removeFromParent();
  _textfield = std::move(field);
  if (_textfield) addChild(_textfield);
}

std::shared_ptr<Control> UIText::clone(const std::shared_ptr<IApplicationContext>& context, bool deep) {
  // Built from the creation format, which setText() does not update.
  auto copy = create(name(), _format, context);
  shallowCopy(*this, *copy);
  if (deep) deepCopy(*this, *copy, context);
  return copy;
}

}  // namespace pelloria
