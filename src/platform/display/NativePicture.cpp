/*
 * Draws a block of RGBA pixels as one textured quad, making the texture on first draw.
 */
#include "platform/display/NativePicture.h"

#include "platform/display/Painter.h"
#include "platform/display/TexturePage.h"

namespace pelloria::platform {

std::shared_ptr<NativePicture> NativePicture::create(int width, int height, std::vector<std::uint8_t> rgba) {
  // The factors are widened before multiplying so that a large size cannot overflow int; a 2 by 3
  // picture needs exactly 24 bytes.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
    return nullptr;
  return std::shared_ptr<NativePicture>(new NativePicture(width, height, std::move(rgba)));
}

NativePicture::NativePicture(int width, int height, std::vector<std::uint8_t> rgba)
    : _width(width), _height(height), _rgba(std::move(rgba)) {}

void NativePicture::drawContent(Painter& painter) {
  // _rgba is kept after the upload because a released texture is rebuilt from it here.
  if (!_texture || _texture->isReleased()) _texture = TexturePage::fromPixels(painter.context(), _width, _height, _rgba);
  if (!_texture) return;
  const auto corners = Vertex::rectangle(static_cast<float>(_width), static_cast<float>(_height), 0xFFFFFF);
  painter.batchQuads(corners, _texture.get(), _smoothing);
}

}  // namespace pelloria::platform
