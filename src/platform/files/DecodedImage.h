#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pelloria::platform {

// Pixels decoded from an image file: straight-alpha RGBA8888, rows top to bottom, as
// TexturePage takes them; or, for bytes that are no whole image, an error and no pixels.
struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  std::string error;

  bool ok() const { return error.empty(); }
};

}  // namespace pelloria::platform
