/*
 * Shows a loaded image in an optional container and reports failed loads. BaseFile calls
 * onLoaded() once the pixels are decoded; that builds the picture, adds it to the container and
 * lets fit() scale, crop and centre it. The container is held weakly, so if it is gone by then the
 * image still loads but nothing is shown.
 */
#include "core/assets/FileImage.h"

#include <algorithm>

#include "core/DebugTrace.h"
#include "core/ErrorLog.h"
#include "platform/display/NativeContainer.h"
#include "platform/display/NativePicture.h"
#include "platform/display/NativeRect.h"
#include "platform/files/DecodedImage.h"

namespace pelloria {

FileImage::FileImage(FileInfo file, std::shared_ptr<const FileSource> source,
                     std::shared_ptr<platform::NativeContainer> parent, int width, int height, std::string align,
                     bool smoothing)
    : BaseFile(std::move(file), std::move(source), true),
      _parent(parent),
      _width(width),
      _height(height),
      _align(std::move(align)),
      _smoothing(smoothing) {}

void FileImage::giveUp(const std::string& error) {
  DebugTrace::write("ERROR:ERROR_LOAD + " + error + "-" + path());
  ErrorLog::add(ERROR_LOAD_FILE + path());
  // Unloading first means listeners find no description, so asking the file manager for this name
  // from within one makes a fresh file instead of returning this one.
  unload();
  const auto self = shared_from_this();
  dispatchEventWith(platform::Event::ERROR);
}

void FileImage::onLoaded() {
  const auto parent = _parent.lock();
  if (!parent || !_content.image) return;
  const auto& image = *_content.image;
  _picture = platform::NativePicture::create(image.width, image.height, image.rgba);
  if (!_picture) return;
  _picture->setSmoothing(_smoothing);
  parent->addChild(_picture);
  fit();
}

void FileImage::fit() {
  const bool centred = _align == CENTER;
  if (_width != -1 && _height != -1) {
    // The larger ratio covers the box: a 200 x 200 picture in a 100 x 50 box has ratios 0.5 and
    // 0.25, so 0.5 gives 100 x 100 and the mask cuts the height to 50.
    const float scale = std::max(static_cast<float>(_width) / _picture->contentWidth(),
                                 static_cast<float>(_height) / _picture->contentHeight());
    _picture->setScaleX(scale);
    _picture->setScaleY(scale);
    auto mask = platform::NativeRect::create(static_cast<float>(_width), static_cast<float>(_height), 0x000000);
    // The cast drops the fraction towards zero, so a width of 25 gives -12.
    mask->setX(centred ? static_cast<float>(static_cast<int>(-_width / 2.0)) : 0);
    mask->setY(centred ? static_cast<float>(static_cast<int>(-_height / 2.0)) : 0);
    mask->setVisible(false);  // it clips; it is not drawn
    if (const auto parent = _parent.lock()) parent->addChild(mask);
    _picture->setMask(std::move(mask));
  }
  if (!centred) return;
  _picture->setX(static_cast<float>(static_cast<int>(-_picture->width() / 2)));
  _picture->setY(static_cast<float>(static_cast<int>(-_picture->height() / 2)));
}

}  // namespace pelloria
