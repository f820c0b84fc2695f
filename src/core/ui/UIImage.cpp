/*
 * Keeps one platform image as a child of a control. The image stays held in _image even while it
 * is detached, so setEnabled() can take it out of the tree and put it back.
 */
#include "core/ui/UIImage.h"

#include "platform/display/Image.h"

namespace pelloria {

std::shared_ptr<UIImage> UIImage::create(std::string name, const std::shared_ptr<IApplicationContext>& context,
                                         std::shared_ptr<platform::Image> image,
                                         std::shared_ptr<platform::DisplayObject> focusImage) {
  std::shared_ptr<UIImage> control(new UIImage(std::move(name), context, std::move(image), std::move(focusImage)));
  // Attached here rather than in the constructor, where no shared_ptr owns the control yet.
  if (control->_image) control->addChild(control->_image);
  return control;
}

UIImage::UIImage(std::string name, const std::shared_ptr<IApplicationContext>& context,
                 std::shared_ptr<platform::Image> image, std::shared_ptr<platform::DisplayObject> focusImage)
    : Control(std::move(name), context, std::move(focusImage)), _image(std::move(image)) {}

void UIImage::setEnabled(bool value) {
  _enabled = value;
  if (!_image) return;
  if (value) addChild(_image);  // on top of the other children
  else _image->removeFromParent();
}

void UIImage::setImage(std::shared_ptr<platform::Image> image) {
  // The old image leaves the tree first, so the two are never shown together.
  if (_image) _image->removeFromParent();
  _image = std::move(image);
  if (_image) addChild(_image);
}

std::shared_ptr<Control> UIImage::clone(const std::shared_ptr<IApplicationContext>& context, bool deep) {
  // The copy gets its own image over the same texture, since a display object has one parent at a
  // time.
  auto copy = create(name(), context, _image ? platform::Image::create(_image->texture()) : nullptr);
  shallowCopy(*this, *copy);
  if (deep) deepCopy(*this, *copy, context);
  return copy;
}

}  // namespace pelloria
