// Any bytes as an .atf container: the decoder never crashes nor takes memory for a size its
// stream cannot fill, and what it accepts encodes back to the same pixels.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/display/AtfCodec.h"

namespace {

using pelloria::platform::AtfCodec;

void require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  AtfCodec::Image image;
  if (!AtfCodec::decode(bytes, image)) return 0;
  require(image.width >= 1 && image.width <= AtfCodec::MAX_SIDE && image.height >= 1 && image.height <= AtfCodec::MAX_SIDE);
  require(image.rgba.size() == std::size_t{image.width} * image.height * 4);
  require(image.rgba.size() <= (size - AtfCodec::HEADER_SIZE) * AtfCodec::MAX_INFLATE_RATIO);
  AtfCodec::Image again;
  require(AtfCodec::decode(AtfCodec::encode(image.width, image.height, image.rgba), again) && again.rgba == image.rgba);
  return 0;
}
