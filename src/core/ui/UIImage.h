/*
 * Declares a control that attaches or detaches a single image it shares ownership of.
 */
#pragma once

#include "core/ui/Control.h"

namespace pelloria {

namespace platform {
class Image;
}

// A control showing one image, which `enabled` shows or takes away.
class UIImage : public Control {
 public:
  static std::shared_ptr<UIImage> create(std::string name, const std::shared_ptr<IApplicationContext>& context,
                                         std::shared_ptr<platform::Image> image,
                                         std::shared_ptr<platform::DisplayObject> focusImage = nullptr);

  // The flag alone; it may be true with no image.
  bool enabled() const { return _enabled; }
  void setEnabled(bool value);
  const std::shared_ptr<platform::Image>& image() const { return _image; }
  // Null takes the current image away and puts nothing in its place.
  void setImage(std::shared_ptr<platform::Image> image);

  std::shared_ptr<Control> clone(const std::shared_ptr<IApplicationContext>& context, bool deep) override;

 protected:
  UIImage(std::string name, const std::shared_ptr<IApplicationContext>& context, std::shared_ptr<platform::Image> image,
          std::shared_ptr<platform::DisplayObject> focusImage);

 private:
  // May be null; stays held while disabled so it can be shown again.
  std::shared_ptr<platform::Image> _image;
  bool _enabled = true;
};

}  // namespace pelloria
