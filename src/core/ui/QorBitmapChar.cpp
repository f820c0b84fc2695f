/*
 * Stores one glyph's picture and metrics, looks up its kerning after a given character, and makes
 * images of it.
 */
#include "core/ui/QorBitmapChar.h"

#include "platform/display/Image.h"
#include "platform/display/Texture.h"

namespace pelloria {

QorBitmapChar::QorBitmapChar(int charID, std::shared_ptr<platform::Texture> texture, double xOffset, double yOffset,
                             double xAdvance)
    : _charID(charID), _texture(std::move(texture)), _xOffset(xOffset), _yOffset(yOffset), _xAdvance(xAdvance) {
  if (!_texture) return;
  // Read through the member, because the parameter has already been moved from.
  _width = _texture->width();
  _height = _texture->height();
}

double QorBitmapChar::getKerning(int charID) const {
  if (_kernings.empty()) return 0;
  const auto found = _kernings.find(charID);
  return found == _kernings.end() ? 0 : found->second;
}

std::shared_ptr<platform::Image> QorBitmapChar::createImage() const { return platform::Image::create(_texture); }

}  // namespace pelloria
