#pragma once

#include <cstdint>
#include <span>

#include "platform/files/DecodedImage.h"

namespace pelloria::platform {

// Decodes PNG and JPEG bytes through SDL_image. Safe on any thread.
class ImageDecoder {
 public:
  static DecodedImage decode(std::span<const std::uint8_t> bytes);
};

}  // namespace pelloria::platform
