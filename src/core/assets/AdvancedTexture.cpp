#include "core/assets/AdvancedTexture.h"

#include <algorithm>
#include <cstring>

#include "platform/display/AtfCodec.h"
#include "platform/display/IRenderBackend.h"
#include "platform/display/RenderContext.h"
#include "platform/display/SubTexture.h"
#include "platform/display/TexturePage.h"
#include "platform/files/ImageDecoder.h"
#include "platform/runtime/IRuntime.h"

namespace pelloria {

namespace {

constexpr const char* MISSING_CONTEXT = "texture not created: no GPU context";

void explain(std::string* error, std::string why) {
  if (error) *error = std::move(why);
}

// The picture's rows copied into the top-left of a texture of the given size.
std::vector<std::uint8_t> padded(const platform::DecodedImage& pixels, int width, int height) {
  if (pixels.width == width && pixels.height == height) return pixels.rgba;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
  const int rows = std::min(height, pixels.height), rowBytes = std::min(width, pixels.width) * 4;
  for (int y = 0; y < rows; ++y)
    std::memcpy(&rgba[static_cast<std::size_t>(y) * width * 4], &pixels.rgba[static_cast<std::size_t>(y) * pixels.width * 4],
                static_cast<std::size_t>(rowBytes));
  return rgba;
}

// Inflates the bands of `bytes` on the workers, then uploads into the page the returned slot
// names by then and tells onUploaded; nothing is heard once the bytes are gone.
std::shared_ptr<std::weak_ptr<platform::TexturePage>> inflateAside(
    platform::IRuntime& runtime, const std::shared_ptr<std::vector<std::uint8_t>>& bytes,
    const platform::AtfCodec::Header& header, AdvancedTexture::Uploaded onUploaded) {
  // The bands fill disjoint rows of one buffer on as many workers as are free; the last band
  // back on the main thread uploads it. Nothing is written before inflation, so the buffer is
  // never cleared first.
  struct Inflation {
    std::unique_ptr<std::uint8_t[]> rgba;
    std::size_t size;
    std::vector<std::string> failures;  // by band, each written by its own worker
    std::size_t bandsLeft;
    AdvancedTexture::Uploaded onUploaded;
  };
  const std::size_t rowBytes = std::size_t{header.width} * 4, size = rowBytes * header.height;
  auto inflation = std::make_shared<Inflation>(Inflation{std::make_unique_for_overwrite<std::uint8_t[]>(size), size,
                                                         std::vector<std::string>(header.bands.size()),
                                                         header.bands.size(), std::move(onUploaded)});
  auto page = std::make_shared<std::weak_ptr<platform::TexturePage>>();
  const std::weak_ptr<const std::vector<std::uint8_t>> source = bytes;
  for (std::size_t i = 0; i < header.bands.size(); ++i) {
    const platform::AtfCodec::Band band = header.bands[i];
    runtime.runInBackground(
        [source, inflation, band, i, width = header.width, rowBytes] {
          const auto held = source.lock();
          if (!held) return;
          const std::span rows(inflation->rgba.get() + rowBytes * band.firstRow, rowBytes * band.rows);
          platform::AtfCodec::decodeBand(*held, width, band, rows, &inflation->failures[i]);
        },
        [page, inflation] {
          if (--inflation->bandsLeft > 0) return;
          const auto pixels = std::move(inflation->rgba);  // freed once uploaded
          const auto texture = page->lock();
          if (!texture) return;
          const auto& failures = inflation->failures;
          const auto failed = std::find_if(failures.begin(), failures.end(), [](const auto& why) { return !why.empty(); });
          if (failed == failures.end() && texture->uploadPixels({pixels.get(), inflation->size}))
            inflation->onUploaded(texture, {});
          else
            inflation->onUploaded(nullptr, failed == failures.end() ? "upload refused" : *failed);
        },
        bytes);
  }
  return page;
}

}  // namespace

int AdvancedTexture::nextPowerOfTwo(int value) {
  int result = 1;
  while (result < value && result < (1 << 30)) result <<= 1;
  return result;
}

std::shared_ptr<platform::Texture> AdvancedTexture::empty(const std::shared_ptr<platform::RenderContext>& context,
                                                          float width, float height, bool premultipliedAlpha,
                                                          bool mipMapping, bool optimizeForRenderToTexture, float scale,
                                                          Format format) {
  if (!context) return nullptr;
  if (scale <= 0) scale = context->contentScaleFactor();
  const int pixelWidth = static_cast<int>(width * scale), pixelHeight = static_cast<int>(height * scale);
  const bool powerOfTwoSize = isPowerOfTwo(pixelWidth) && isPowerOfTwo(pixelHeight);
  // Our GPUs have no constrained profile: only mip levels, the format and the backend decide.
  const bool rectangle = !powerOfTwoSize && !mipMapping && format != Format::Compressed &&
                         context->backend().supportsRectangleTextures();
  const int allocatedWidth = rectangle ? pixelWidth : nextPowerOfTwo(pixelWidth);
  const int allocatedHeight = rectangle ? pixelHeight : nextPowerOfTwo(pixelHeight);
  auto base = platform::TexturePage::create(context, allocatedWidth, allocatedHeight, scale, optimizeForRenderToTexture);
  if (!base || powerOfTwoSize || rectangle) return base;
  const platform::Rectangle region{0, 0, static_cast<float>(pixelWidth) / scale, static_cast<float>(pixelHeight) / scale};
  return std::make_shared<platform::SubTexture>(base, region);
}

std::shared_ptr<platform::Texture> AdvancedTexture::fromBitmapData(const std::shared_ptr<platform::RenderContext>& context,
                                                                   const platform::DecodedImage& pixels, bool mipMapping,
                                                                   bool optimizeForRenderToTexture, float scale) {
  auto texture = empty(context, static_cast<float>(pixels.width) / scale, static_cast<float>(pixels.height) / scale, true,
                       mipMapping, optimizeForRenderToTexture, scale);
  if (!texture || !uploadPixels(*texture->root(), pixels)) return nullptr;
  auto kept = std::make_shared<platform::DecodedImage>(pixels);
  texture->root()->setRestoreHook([kept](platform::TexturePage& base) { uploadPixels(base, *kept); });
  return texture;
}

bool AdvancedTexture::uploadPixels(platform::TexturePage& base, const platform::DecodedImage& pixels) {
  return base.uploadPixels(padded(pixels, base.pixelWidth(), base.pixelHeight()));
}

bool AdvancedTexture::uploadAtf(platform::TexturePage& base, const std::vector<std::uint8_t>& bytes) {
  return base.uploadAtf(bytes);
}

std::shared_ptr<platform::TexturePage> AdvancedTexture::fromAtfData(
    const std::shared_ptr<platform::RenderContext>& context, const std::shared_ptr<platform::IRuntime>& runtime,
    std::vector<std::uint8_t> bytes, float scale, bool useMipMaps, Uploaded onUploaded, std::string* error) {
  if (!context) {
    explain(error, MISSING_CONTEXT);
    return nullptr;
  }
  platform::AtfCodec::Header header;
  std::string why;
  if (!platform::AtfCodec::readHeader(bytes, header, &why)) {
    explain(error, why);
    return nullptr;
  }
  auto kept = std::make_shared<std::vector<std::uint8_t>>(std::move(bytes));
  const bool aside = onUploaded && runtime;
  // Begun before the page is made: making a big page holds the main thread about as long as a
  // worker takes to inflate much of it.
  const auto page = aside ? inflateAside(*runtime, kept, header, std::move(onUploaded)) : nullptr;
  auto base = platform::TexturePage::createToFill(context, static_cast<int>(header.width),
                                                  static_cast<int>(header.height), scale);
  if (!base) {
    explain(error, "the GPU refused a " + std::to_string(header.width) + "x" + std::to_string(header.height) + " texture");
    return nullptr;
  }
  // The page keeps its bytes for a restore; they own the inflation, so work for a page that was
  // never made, or is gone, is dropped.
  base->setRestoreHook([kept](platform::TexturePage& self) { self.uploadAtf(*kept); });
  if (aside) {
    *page = base;
    return base;
  }
  if (!base->uploadAtf(*kept)) {
    explain(error, "the .atf stream does not inflate");
    return nullptr;
  }
  if (onUploaded) onUploaded(base, {});
  return base;
}

std::shared_ptr<platform::Texture> AdvancedTexture::fromColor(const std::shared_ptr<platform::RenderContext>& context,
                                                              float width, float height, std::uint32_t argb,
                                                              bool optimizeForRenderToTexture, float scale) {
  auto texture = empty(context, width, height, true, false, optimizeForRenderToTexture, scale);
  if (!texture) return nullptr;
  const float alpha = static_cast<float>(argb >> 24) / 255.0f;
  texture->root()->clear(argb & 0xFFFFFF, alpha);
  texture->root()->setRestoreHook([argb, alpha](platform::TexturePage& base) { base.clear(argb & 0xFFFFFF, alpha); });
  return texture;
}

}  // namespace pelloria
