#include "platform/display/AtfCodec.h"

#include <zlib.h>

#include <cstring>

namespace pelloria::platform {

namespace {

constexpr char MAGIC[4] = {'P', 'A', 'T', 'F'};
constexpr std::uint8_t VERSION = 1;
constexpr std::uint8_t FORMAT_RGBA8888 = 0;

void putU32(std::uint8_t* out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t getU32(const std::uint8_t* in) {
  return static_cast<std::uint32_t>(in[0]) | static_cast<std::uint32_t>(in[1]) << 8 |
         static_cast<std::uint32_t>(in[2]) << 16 | static_cast<std::uint32_t>(in[3]) << 24;
}

bool fail(std::string* error, const char* reason) {
  if (error) *error = std::string(".atf: ") + reason;
  return false;
}

}  // namespace

std::vector<std::uint8_t> AtfCodec::encode(std::uint32_t width, std::uint32_t height,
                                           std::span<const std::uint8_t> rgba) {
  if (width == 0 || height == 0 || width > MAX_SIDE || height > MAX_SIDE ||
      rgba.size() != static_cast<size_t>(width) * height * 4)
    return {};
  uLongf packedSize = compressBound(static_cast<uLong>(rgba.size()));
  std::vector<std::uint8_t> out(HEADER_SIZE + packedSize);
  if (compress2(out.data() + HEADER_SIZE, &packedSize, rgba.data(), static_cast<uLong>(rgba.size()),
                Z_BEST_COMPRESSION) != Z_OK)
    return {};
  out.resize(HEADER_SIZE + packedSize);
  std::memcpy(out.data(), MAGIC, 4);
  out[4] = VERSION;
  out[5] = FORMAT_RGBA8888;
  out[6] = 1;  // mip count
  out[7] = 0;  // reserved
  putU32(&out[8], width);
  putU32(&out[12], height);
  putU32(&out[16], static_cast<std::uint32_t>(packedSize));
  return out;
}

bool AtfCodec::readHeader(std::span<const std::uint8_t> bytes, Header& header, std::string* error) {
  if (bytes.size() < HEADER_SIZE) return fail(error, "truncated header");
  if (std::memcmp(bytes.data(), MAGIC, 4) != 0) return fail(error, "not a PATF container");
  if (bytes[4] != VERSION) return fail(error, "unknown version");
  if (bytes[5] != FORMAT_RGBA8888) return fail(error, "unknown pixel format");
  if (bytes[6] != 1) return fail(error, "unsupported mip count");
  const std::uint32_t width = getU32(&bytes[8]), height = getU32(&bytes[12]), packed = getU32(&bytes[16]);
  if (width == 0 || height == 0 || width > MAX_SIDE || height > MAX_SIDE) return fail(error, "bad size");
  if (packed != bytes.size() - HEADER_SIZE) return fail(error, "stream length does not match the file");
  // Refused before any pixel memory is taken for it.
  if (packed * MAX_INFLATE_RATIO < std::uint64_t{width} * height * 4)
    return fail(error, "stream too short for the size");
  header = Header{width, height, bytes[5], bytes[6]};
  return true;
}

bool AtfCodec::decode(std::span<const std::uint8_t> bytes, Image& image, std::string* error) {
  Header header;
  if (!readHeader(bytes, header, error)) return false;
  const size_t expected = static_cast<size_t>(header.width) * header.height * 4;
  std::vector<std::uint8_t> rgba(expected);
  uLongf size = static_cast<uLongf>(expected);
  const int result = uncompress(rgba.data(), &size, bytes.data() + HEADER_SIZE,
                                static_cast<uLong>(bytes.size() - HEADER_SIZE));
  if (result != Z_OK) return fail(error, result == Z_BUF_ERROR ? "zlib stream incomplete or larger than the size" : "corrupt zlib stream");
  if (size != expected) return fail(error, "fewer pixels than the size");
  image = Image{header.width, header.height, std::move(rgba)};
  return true;
}

}  // namespace pelloria::platform
