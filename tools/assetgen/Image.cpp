/*
 * Wraps one cairo ARGB32 surface per picture: a constructor makes and checks it, an optional
 * callback draws on it, and the result leaves as straight RGBA bytes or a PNG file. Copying is
 * ruled out and moves hand the surface on, so one object at a time destroys it.
 */
#include "assetgen/Image.h"

#include <stdexcept>
#include <utility>

namespace pelloria::assetgen {

Image::Image(std::string name, int width, int height)
    : _name(std::move(name)), _width(width), _height(height),
      _surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {
  // The message reads _name because name has already been moved from.
  if (width <= 0 || height <= 0 || cairo_surface_status(_surface) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot make picture " + _name);
}

// Delegating first means the surface has passed its check before draw gets a context.
Image::Image(std::string name, int width, int height, const DrawFunction& draw)
    : Image(std::move(name), width, height) {
  cairo_t* cr = cairo_create(_surface);
  draw(cr);
  cairo_destroy(cr);
  cairo_surface_flush(_surface);
}

// The source keeps its sizes but has a null surface, which the destructor skips.
Image::Image(Image&& other) noexcept
    : _name(std::move(other._name)), _width(other._width), _height(other._height),
      _surface(std::exchange(other._surface, nullptr)) {}

// Swapping leaves the old surface with other, whose destructor releases it; self-assignment
// changes nothing.
Image& Image::operator=(Image&& other) noexcept {
  std::swap(_name, other._name);
  std::swap(_width, other._width);
  std::swap(_height, other._height);
  std::swap(_surface, other._surface);
  return *this;
}

Image::~Image() {
  if (_surface) cairo_surface_destroy(_surface);
}

std::vector<std::uint8_t> Image::straightRgba() const {
  cairo_surface_flush(_surface);
  const unsigned char* data = cairo_image_surface_get_data(_surface);
  const int stride = cairo_image_surface_get_stride(_surface);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(_width) * _height * 4);
  for (int y = 0; y < _height; ++y) {
    // Rows lie stride bytes apart, and a pixel is one native-endian word with alpha on top, so the
    // shifts below hold for either byte order.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < _width; ++x) {
      const std::uint32_t p = row[x];
      const std::uint32_t a = p >> 24;
      std::uint8_t* out = &rgba[(static_cast<std::size_t>(y) * _width + x) * 4];
      // Undo cairo's premultiplication, rounding to nearest.
      auto channel = [a](std::uint32_t c) {
        // A stored 64 at alpha 128 gives (16320 + 64) / 128 = 128. Alpha 0 is answered first, as
        // it would divide by zero.
        return static_cast<std::uint8_t>(a == 0 ? 0 : (c * 255 + a / 2) / a);
      };
      out[0] = channel((p >> 16) & 0xFF);
      out[1] = channel((p >> 8) & 0xFF);
      out[2] = channel(p & 0xFF);
      out[3] = static_cast<std::uint8_t>(a);
    }
  }
  return rgba;
}

bool Image::writePng(const std::string& path) const {
  return cairo_surface_write_to_png(_surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace pelloria::assetgen
