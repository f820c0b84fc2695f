#include "platform/files/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace pelloria::platform {

namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct StreamDeleter {
  void operator()(SDL_RWops* stream) const { SDL_RWclose(stream); }
};

DecodedImage failed(std::string why) {
  DecodedImage image;
  image.error = std::move(why);
  return image;
}

// libjpeg fills a JPEG cut short with grey and only warns, so the end marker after the last scan
// is checked here. (Stuffed entropy data holds no marker bytes.)
bool jpegComplete(std::span<const std::uint8_t> bytes) {
  std::size_t lastScan = std::string_view::npos;
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
    if (bytes[i] == 0xFF && bytes[i + 1] == 0xDA) lastScan = i;
  if (lastScan == std::string_view::npos) return false;
  for (std::size_t i = lastScan + 2; i + 1 < bytes.size(); ++i)
    if (bytes[i] == 0xFF && bytes[i + 1] == 0xD9) return true;
  return false;
}

// libpng reads a chunk's whole stated length before it checks anything, so a chunk claiming
// 1.7 GB in a 200-byte file costs seconds of checksumming nothing; every chunk up to IEND must
// lie within the bytes.
bool pngFramed(std::span<const std::uint8_t> bytes) {
  constexpr std::size_t SIGNATURE = 8, FRAME = 12;  // length, type, checksum
  for (std::size_t at = SIGNATURE; at + FRAME <= bytes.size();) {
    const std::size_t length = (std::size_t{bytes[at]} << 24) | (std::size_t{bytes[at + 1]} << 16) |
                               (std::size_t{bytes[at + 2]} << 8) | bytes[at + 3];
    if (length > bytes.size() - at - FRAME) return false;
    if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0) return true;
    at += FRAME + length;
  }
  return true;  // what is left is no whole chunk; libpng judges it
}

std::uint32_t bigEndian(std::span<const std::uint8_t> bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
  return value;
}

// The size the header states, or 0 x 0 when there is no header to read (the loader then judges
// the bytes): a PNG's first chunk, a JPEG's frame header before its first scan. SDL makes the
// whole surface before it decodes a row, so a 598-byte JPEG stating 65535 x 65279 asked for
// 12.8 GB.
struct StatedSize {
  std::uint32_t width = 0, height = 0;
};
StatedSize pngSize(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 24 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return {};
  return {bigEndian(bytes, 16, 4), bigEndian(bytes, 20, 4)};
}
StatedSize jpegSize(std::span<const std::uint8_t> bytes) {
  for (std::size_t at = 2; at + 4 <= bytes.size();) {
    if (bytes[at] != 0xFF) return {};
    const std::uint8_t marker = bytes[at + 1];
    if (marker == 0xFF) {  // fill
      ++at;
      continue;
    }
    if (marker == 0xDA || marker == 0xD9) return {};
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // no length follows
      at += 2;
      continue;
    }
    const bool isFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (isFrame && at + 9 <= bytes.size()) return {bigEndian(bytes, at + 7, 2), bigEndian(bytes, at + 5, 2)};
    at += 2 + bigEndian(bytes, at + 2, 2);
  }
  return {};
}

// "" for a size within the largest side.
std::string oversize(StatedSize size) {
  if (size.width <= ImageDecoder::MAX_SIDE && size.height <= ImageDecoder::MAX_SIDE) return {};
  return "the image states " + std::to_string(size.width) + " x " + std::to_string(size.height) +
         " pixels, more than " + std::to_string(ImageDecoder::MAX_SIDE) + " on a side";
}

// Every SDL_image loader goes through its unguarded initialisation state, so decoding is
// serialised; the copy into RGBA runs in parallel.
std::mutex& loaderMutex() {
  static std::mutex mutex;
  return mutex;
}

Surface load(std::span<const std::uint8_t> bytes, std::string& error) {
  const std::unique_ptr<SDL_RWops, StreamDeleter> stream(
      SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
  if (!stream) {
    error = std::string("cannot read the image bytes: ") + SDL_GetError();
    return nullptr;
  }
  const std::lock_guard lock(loaderMutex());
  Surface surface;
  if (IMG_isPNG(stream.get())) {
    if (!pngFramed(bytes)) error = "damaged image: a PNG chunk runs past the end of the data";
    else if (error = oversize(pngSize(bytes)); error.empty()) surface.reset(IMG_LoadPNG_RW(stream.get()));
  } else if (!IMG_isJPG(stream.get())) error = "not a PNG or JPEG image";
  else if (!jpegComplete(bytes)) error = "damaged image: the JPEG data is cut short";
  else if (error = oversize(jpegSize(bytes)); error.empty()) surface.reset(IMG_LoadJPG_RW(stream.get()));
  if (!surface && error.empty()) error = std::string("damaged image: ") + IMG_GetError();
  return surface;
}

}  // namespace

DecodedImage ImageDecoder::decode(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return failed("no image bytes");
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return failed("the image is too large");
  std::string error;
  const Surface loaded = load(bytes, error);
  if (!loaded) return failed(error);
  const Surface rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return failed(std::string("cannot convert the image: ") + SDL_GetError());
  DecodedImage image;
  image.width = rgba->w;
  image.height = rgba->h;
  const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
  image.rgba.resize(rowBytes * static_cast<std::size_t>(rgba->h));
  const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y)  // the surface's rows may be padded
    std::memcpy(image.rgba.data() + rowBytes * static_cast<std::size_t>(y),
                source + static_cast<std::size_t>(rgba->pitch) * static_cast<std::size_t>(y), rowBytes);
  return image;
}

}  // namespace pelloria::platform
