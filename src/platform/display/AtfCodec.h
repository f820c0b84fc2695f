#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pelloria::platform {

// Our ".atf" texture container (docs/formats.md): "PATF", version 1, format 0 (RGBA8888,
// straight alpha), mip count 1, a reserved 0, width and height and the zlib stream's byte
// count as little-endian uint32, then the zlib stream of the rows top to bottom. Pure
// functions: decoding may run on any thread, the upload then happens on the main one.
class AtfCodec {
 public:
  static constexpr std::size_t HEADER_SIZE = 20;
  // The largest texture side the renderer takes, as on the phones this game was made for.
  static constexpr std::uint32_t MAX_SIDE = 4096;
  // Deflate expands at most about 1032:1, so a shorter stream cannot fill the claimed size.
  static constexpr std::uint64_t MAX_INFLATE_RATIO = 1032;

  struct Header {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint8_t format = 0;
    std::uint8_t mipCount = 1;
  };
  struct Image {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> rgba;
  };

  // Empty on a pixel count that does not match width * height * 4.
  static std::vector<std::uint8_t> encode(std::uint32_t width, std::uint32_t height,
                                          std::span<const std::uint8_t> rgba);
  // False, with the reason in `error`, for anything but a well-formed container.
  static bool readHeader(std::span<const std::uint8_t> bytes, Header& header, std::string* error = nullptr);
  static bool decode(std::span<const std::uint8_t> bytes, Image& image, std::string* error = nullptr);
};

}  // namespace pelloria::platform
