// Any bytes as a PNG or JPEG picture: decoding never crashes or reads past the input, and a
// picture it accepts has a size above 0 and exactly four bytes per pixel; a refusal gives none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/files/ImageDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto image = pelloria::platform::ImageDecoder::decode(std::span<const std::uint8_t>(data, size));
  if (!image.ok()) {
    if (!image.rgba.empty()) std::abort();
    return 0;
  }
  if (image.width <= 0 || image.height <= 0) std::abort();
  if (image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
    std::abort();
  return 0;
}
