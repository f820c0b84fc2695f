/*
 * Declares a move-only picture that owns its cairo surface and is filled by a callback at
 * construction.
 */
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pelloria::assetgen {

using DrawFunction = std::function<void(cairo_t*)>;

// One named picture, drawn with cairo into a premultiplied surface.
class Image {
public:
  Image(std::string name, int width, int height);
  Image(std::string name, int width, int height, const DrawFunction& draw);
  Image(Image&& other) noexcept;
  Image& operator=(Image&& other) noexcept;
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  ~Image();

  const std::string& name() const { return _name; }
  int width() const { return _width; }
  int height() const { return _height; }
  // The pointer is borrowed: the picture still destroys the surface, so callers that keep it
  // longer need their own reference.
  cairo_surface_t* surface() const { return _surface; }

  // Straight-alpha RGBA, rows top to bottom.
  std::vector<std::uint8_t> straightRgba() const;
  // Reports failure by returning false, unlike the constructors, which throw.
  bool writePng(const std::string& path) const;

private:
  std::string _name;
  int _width = 0;
  int _height = 0;
  // Owned; null once the move constructor has taken it.
  cairo_surface_t* _surface = nullptr;
};

}  // namespace pelloria::assetgen
