/*
 * Checks that PNG and JPEG bytes decode to straight-alpha RGBA, and that damaged, foreign or
 * oversized input gives an error and no pixels. The images are encoded in memory, so the tests
 * need no image files. Bad input is made from good images by flipping, cutting or overwriting
 * bytes, which keeps each case close to something the decoder would accept.
 */
#include "platform/files/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace pelloria::platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Encodes straight-alpha RGBA pixels with SDL_image's own writers.
Bytes encode(int width, int height, Bytes rgba, const std::function<int(SDL_Surface*, SDL_RWops*)>& save) {
  // The surface borrows the pixels instead of copying them, so "rgba" must live until the surface
  // is freed. Rows are packed at 4 bytes a pixel.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
  Bytes out(1 << 20);
  SDL_RWops* stream = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
  const int saved = save(surface, stream);
  // The stream position after saving is the encoded length, so it has to be read before the stream
  // is closed. A failed save gives empty bytes.
  out.resize(saved == 0 ? static_cast<std::size_t>(SDL_RWtell(stream)) : 0);
  SDL_RWclose(stream);
  SDL_FreeSurface(surface);
  return out;
}

Bytes png(int width, int height, const Bytes& rgba) {
  // The final 0 tells the writer not to close the stream, which encode still needs for its length
  // and closes itself.
  return encode(width, height, rgba, [](SDL_Surface* s, SDL_RWops* rw) { return IMG_SavePNG_RW(s, rw, 0); });
}

Bytes noise(int width, int height) {
  Bytes rgba(static_cast<std::size_t>(width * height * 4));
  std::uint32_t seed = 12345;
  // The seed is fixed, so each run gets the same pixels. The shift takes higher bits because the
  // lowest bits of such a generator repeat after a few steps.
  for (auto& byte : rgba) byte = static_cast<std::uint8_t>((seed = seed * 1103515245 + 12345) >> 16);
  return rgba;
}

TEST(ImageDecoder, APngKeepsItsStraightAlphaPixelsExactly) {
  // Includes a blue pixel with alpha 0, whose colour would be lost by premultiplying, and (200,
  // 100, 50) at alpha 128, which would come out near (100, 50, 25).
  const Bytes pixels = {255, 0, 0, 255,   0, 255, 0, 128,  0, 0, 255, 0,
                        200, 100, 50, 128, 1, 2, 3, 4,      255, 255, 255, 255};
  const DecodedImage image = ImageDecoder::decode(png(3, 2, pixels));
  ASSERT_TRUE(image.ok()) << image.error;
  EXPECT_EQ(image.width, 3);
  EXPECT_EQ(image.height, 2);
  EXPECT_EQ(image.rgba, pixels);  // not premultiplied: (200, 100, 50) stays at half alpha

  const Bytes wide = noise(37, 5);  // rows that SDL pads
  EXPECT_EQ(ImageDecoder::decode(png(37, 5, wide)).rgba, wide);
}

TEST(ImageDecoder, AJpegDecodesOpaque) {
  Bytes orange(16 * 16 * 4);
  for (std::size_t i = 0; i < orange.size(); i += 4) orange[i] = 240, orange[i + 1] = 140, orange[i + 2] = 20, orange[i + 3] = 255;
  const Bytes jpeg =
      encode(16, 16, orange, [](SDL_Surface* s, SDL_RWops* rw) { return IMG_SaveJPG_RW(s, rw, 0, 95); });
  ASSERT_FALSE(jpeg.empty()) << IMG_GetError();
  const DecodedImage image = ImageDecoder::decode(jpeg);
  ASSERT_TRUE(image.ok()) << image.error;
  ASSERT_EQ(image.rgba.size(), 16u * 16u * 4u);
  // JPEG is lossy, so the colours may be off by up to 6. It stores no alpha, so the decoder has to
  // supply exactly 255.
  EXPECT_NEAR(image.rgba[0], 240, 6);
  EXPECT_NEAR(image.rgba[1], 140, 6);
  EXPECT_NEAR(image.rgba[2], 20, 6);
  EXPECT_EQ(image.rgba[3], 255);
}

TEST(ImageDecoder, DamagedOrForeignBytesAreAnErrorAndNoPixels) {
  const Bytes whole = png(64, 64, noise(64, 64));
  Bytes flipped = whole;
  flipped[flipped.size() / 2] ^= 0x5a;  // inside the pixel data: its checksum no longer holds
  const Bytes truncated(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2));
  // 33 bytes are the 8 of the PNG signature and the 25 of the IHDR chunk: length 4, type 4, data
  // 13 and checksum 4.
  const Bytes headerOnly(whole.begin(), whole.begin() + 33);
  Bytes longChunk = headerOnly;  // an ancillary chunk that claims 1.7 GB, as a fuzzer found
  // The first four bytes are the chunk's big-endian length, 0x67676767 or 1734829927, yet only
  // eight bytes follow its type.
  longChunk.insert(longChunk.end(), {0x67, 0x67, 0x67, 0x67, 'g', 'g', 'g', 'g', 0, 0, 0, 0, 'I', 'D', 'A', 'T'});
  const Bytes jpeg = encode(64, 64, noise(64, 64), [](SDL_Surface* s, SDL_RWops* rw) { return IMG_SaveJPG_RW(s, rw, 0, 90); });
  const Bytes cutJpeg(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(jpeg.size() / 2));
  // A complete BMP that SDL itself can load, but the decoder must still turn it down.
  const Bytes bmp = encode(2, 2, noise(2, 2), [](SDL_Surface* s, SDL_RWops* rw) { return SDL_SaveBMP_RW(s, rw, 0); });
  const std::string text = "<TextureAtlas imagePath=\"atlas.png\"/>";
  struct Case {
    const char* name;
    Bytes bytes;
  };
  for (const Case& c : {Case{"checksum", flipped}, Case{"cut short", truncated}, Case{"header only", headerOnly},
                        Case{"chunk past the end", longChunk},
                        Case{"cut jpeg", cutJpeg}, Case{"bmp", bmp}, Case{"text", Bytes(text.begin(), text.end())},
                        Case{"nothing", {}}}) {
    const DecodedImage image = ImageDecoder::decode(c.bytes);
    EXPECT_FALSE(image.ok()) << c.name;
    EXPECT_FALSE(image.error.empty()) << c.name;
    EXPECT_TRUE(image.rgba.empty()) << c.name;
    EXPECT_EQ(image.width, 0) << c.name;
    EXPECT_EQ(image.height, 0) << c.name;
  }
  EXPECT_EQ(ImageDecoder::decode(longChunk).error, "damaged image: a PNG chunk runs past the end of the data");
}

// SDL makes the whole surface first, so a header's size alone could ask for gigabytes.
TEST(ImageDecoder, AnImageStatingMoreThan4096PixelsOnASideIsRefusedUndecoded) {
  // Overwrites a size field in a copy and leaves the PNG header's checksum stale. The expected
  // message is about size, so the size has to be judged before the checksum can fail.
  const auto stated = [](Bytes bytes, std::size_t at, std::initializer_list<std::uint8_t> size) {
    std::copy(size.begin(), size.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    return bytes;
  };
  const Bytes small = png(2, 2, noise(2, 2));  // IHDR's width at 16, height at 20
  const Bytes jpeg =
      encode(16, 16, noise(16, 16), [](SDL_Surface* s, SDL_RWops* rw) { return IMG_SaveJPG_RW(s, rw, 0, 90); });
  // FF C0 opens a baseline frame header. Marker 2, length 2 and precision 1 put the height 5 bytes
  // in.
  const std::uint8_t frameMarker[] = {0xFF, 0xC0};
  const auto frame = static_cast<std::size_t>(
      std::search(jpeg.begin(), jpeg.end(), std::begin(frameMarker), std::end(frameMarker)) - jpeg.begin());
  ASSERT_LT(frame, jpeg.size());  // height at + 5, width at + 7
  struct Case {
    const char* name;
    Bytes bytes;
  };
  // The sizes are big-endian: 0x1001 is 4097, and FE FF FF FF gives height 65279 and width 65535.
  // The width of 2^32 - 1 would become -1 in a signed 32-bit integer and slip past a simple "more
  // than 4096" test.
  for (const Case& c : {Case{"png 65535 wide", stated(small, 16, {0, 0, 0xFF, 0xFF})},
                        Case{"png 4097 high", stated(small, 20, {0, 0, 0x10, 0x01})},
                        Case{"png 2^32 - 1 wide", stated(small, 16, {0xFF, 0xFF, 0xFF, 0xFF})},
                        Case{"jpeg 65535 x 65279, as a fuzzer found",
                             stated(jpeg, frame + 5, {0xFE, 0xFF, 0xFF, 0xFF})},
                        Case{"jpeg 4097 wide", stated(jpeg, frame + 7, {0x10, 0x01})}}) {
    const DecodedImage image = ImageDecoder::decode(c.bytes);
    EXPECT_THAT(image.error, ::testing::EndsWith("pixels, more than 4096 on a side")) << c.name;
    EXPECT_TRUE(image.rgba.empty()) << c.name;
  }
  EXPECT_TRUE(ImageDecoder::decode(png(4096, 1, noise(4096, 1))).ok()) << "4096 is still taken";
  EXPECT_EQ(ImageDecoder::decode(stated(small, 16, {0, 0, 0xFF, 0xFF})).error,
            "the image states 65535 x 2 pixels, more than 4096 on a side");
}

}  // namespace
}  // namespace pelloria::platform
