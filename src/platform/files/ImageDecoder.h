#pragma once

#include <cstdint>
#include <span>

#include "platform/files/DecodedImage.h"

namespace pelloria::platform {

// Decodes PNG and JPEG bytes through SDL_image. Safe on any thread.
class ImageDecoder {
 public:
  // The largest side, as the renderer's largest texture side (AtfCodec::MAX_SIDE): an image
  // stating more is refused before anything is decoded.
  static constexpr std::uint32_t MAX_SIDE = 4096;

  static DecodedImage decode(std::span<const std::uint8_t> bytes);
};

}  // namespace pelloria::platform
