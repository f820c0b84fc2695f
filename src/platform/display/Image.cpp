/*
 * Draws a texture on a quad, working out where a trimmed region lies within its untrimmed frame.
 * The constructor takes the size from the texture, vertices() fits positions and texture
 * coordinates to the current size, and render() hands them to the painter with the texture's root
 * page.
 */
#include "platform/display/Image.h"

#include "platform/display/AssignChanged.h"
#include "platform/display/Painter.h"
#include "platform/display/TexturePage.h"
#include "platform/events/PlatformLog.h"

namespace pelloria::platform {

namespace {

Point fullSize(const Texture& texture) {
  if (auto frame = texture.frame()) return {frame->width, frame->height};
  return {texture.width(), texture.height()};
}

}  // namespace

std::shared_ptr<Image> Image::create(std::shared_ptr<Texture> texture) {
  return std::shared_ptr<Image>(new Image(std::move(texture)));
}

// The quad starts at size zero in white, and readjustSize() then takes the texture's size. Without
// a texture it stays at zero.
Image::Image(std::shared_ptr<Texture> texture) : Quad(0, 0, 0xFFFFFF), _texture(std::move(texture)) {
  readjustSize();
}

void Image::setTexture(std::shared_ptr<Texture> texture) {
  if (!assignChanged(_texture, std::move(texture))) return;
  // Lets render() report once more if the new texture cannot be drawn either.
  _reportedMissing = false;
  notePictureChange();
}

void Image::setSmoothing(bool value) {
  if (assignChanged(_smoothing, value)) notePictureChange();
}

void Image::readjustSize() {
  if (!_texture) return;
  const Point size = fullSize(*_texture);
  setLocalSize(size.x, size.y);
}

std::array<Vertex, 4> Image::vertices() const {
  auto result = Quad::vertices();
  if (!_texture) return result;
  // A trimmed region sits inside its untrimmed frame; both stretch with the image's size.
  const Point full = fullSize(*_texture);
  // A frame side of zero gives scale 0 instead of a division by zero.
  const float sx = full.x != 0 ? localWidth() / full.x : 0, sy = full.y != 0 ? localHeight() / full.y : 0;
  const auto frame = _texture->frame().value_or(Rectangle{0, 0, full.x, full.y});
  // The frame offset is negated to get the region's place. A 20 by 10 region with frame (-5, -5,
  // 40, 20), shown at 80 by 40, has scale 2 and spans 10 to 50 across and 10 to 30 down.
  const float left = -frame.x * sx, top = -frame.y * sy;
  const float right = left + _texture->width() * sx, bottom = top + _texture->height() * sy;
  const Point positions[] = {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
  const Point unit[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  const Matrix toRoot = _texture->toRoot();
  // Only positions and texture coordinates are replaced; the other vertex values stay as Quad set
  // them.
  for (int i = 0; i < 4; ++i) {
    const Point uv = toRoot.transform(unit[i]);
    result[i].x = positions[i].x;
    result[i].y = positions[i].y;
    result[i].u = uv.x;
    result[i].v = uv.y;
  }
  return result;
}

void Image::render(Painter& painter) {
  TexturePage* root = _texture ? _texture->root() : nullptr;
  if (!root) {
    if (!_reportedMissing) PlatformLog::report("Image \"" + name() + "\" has no texture; nothing drawn");
    _reportedMissing = true;
    return;
  }
  const auto corners = vertices();
  painter.batchQuads(corners, root, _smoothing);
}

}  // namespace pelloria::platform
