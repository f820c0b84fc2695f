#pragma once

#include "core/ui/Control.h"
#include "core/ui/UITextFormat.h"

namespace pelloria {

namespace platform {
class TextField;
}

// A control with a vector-font text field, its origin at the centre of the text box.
class UIText : public Control {
 public:
  static std::shared_ptr<UIText> create(std::string name, const UITextFormat& format,
                                        const std::shared_ptr<IApplicationContext>& context,
                                        std::shared_ptr<platform::DisplayObject> focusImage = nullptr);

  std::string text() const;
  void setText(const std::string& value);
  // The text read as a whole number; a text that is no number reads as 0.
  int intFormatText() const;
  void setIntFormatText(int value);
  const std::shared_ptr<platform::TextField>& textfield() const { return _textfield; }
  void setTextfield(std::shared_ptr<platform::TextField> field);
  const UITextFormat& format() const { return _format; }

  std::shared_ptr<Control> clone(const std::shared_ptr<IApplicationContext>& context, bool deep) override;

 protected:
  UIText(std::string name, const UITextFormat& format, const std::shared_ptr<IApplicationContext>& context,
         std::shared_ptr<platform::DisplayObject> focusImage);

 private:
  UITextFormat _format;
  std::shared_ptr<platform::TextField> _textfield;
};

}  // namespace pelloria
