#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pelloria::platform {

// Our ".atf" texture container (docs/formats.md): "PATF", version 2, format 0 (RGBA8888,
// straight alpha), mip count 1, a reserved 0, width, height and the rows of a band as
// little-endian uint32, the byte count of each band's zlib stream, then the streams. Each band
// inflates on its own, so a big page can inflate on several workers at once. Pure functions:
// decoding may run on any thread, the upload then happens on the main one.
class AtfCodec {
 public:
  static constexpr std::size_t HEADER_SIZE = 20;  // before the table of stream lengths
  // The largest texture side the renderer takes, as on the phones this game was made for.
  static constexpr std::uint32_t MAX_SIDE = 4096;
  // Deflate expands at most about 1032:1, so a shorter stream cannot fill the claimed size.
  static constexpr std::uint64_t MAX_INFLATE_RATIO = 1032;
  // The encoder's band: about a mebibyte of pixels, a few milliseconds of one worker's time.
  static constexpr std::size_t BAND_BYTES = std::size_t{1} << 20;

  // Rows firstRow .. firstRow + rows - 1, from `length` bytes at `offset` of the file.
  struct Band {
    std::uint32_t firstRow = 0;
    std::uint32_t rows = 0;
    std::size_t offset = 0;
    std::size_t length = 0;
  };
  struct Header {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint8_t format = 0;
    std::uint8_t mipCount = 1;
    std::vector<Band> bands;  // top to bottom, covering every row once
  };
  struct Image {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> rgba;
  };

  // Empty on a pixel count that does not match width * height * 4. bandRows 0: bands of about
  // BAND_BYTES.
  static std::vector<std::uint8_t> encode(std::uint32_t width, std::uint32_t height,
                                          std::span<const std::uint8_t> rgba, std::uint32_t bandRows = 0);
  // False, with the reason in `error`, for anything but a well-formed container.
  static bool readHeader(std::span<const std::uint8_t> bytes, Header& header, std::string* error = nullptr);
  static bool decode(std::span<const std::uint8_t> bytes, Image& image, std::string* error = nullptr);
  // Inflates one band of a header read from `bytes` into `rows`, exactly its width * rows * 4
  // bytes; false, with the reason, for a stream that does not fill them exactly.
  static bool decodeBand(std::span<const std::uint8_t> bytes, std::uint32_t width, const Band& band,
                         std::span<std::uint8_t> rows, std::string* error = nullptr);
};

}  // namespace pelloria::platform
