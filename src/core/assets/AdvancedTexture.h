#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pelloria::platform {
class TexturePage;
class IRuntime;
class RenderContext;
class Texture;
struct DecodedImage;
}  // namespace pelloria::platform

namespace pelloria {

// Creation of GPU textures for the texture manager: from decoded pixels, from our compressed
// ".atf" container (inflated on a worker, uploaded on the main thread a frame later), from a
// colour, or empty. Where a rectangle texture cannot be used the GPU texture is rounded up to
// powers of two and a region of it shows the picture.
class AdvancedTexture {
 public:
  enum class Format { Bgra, Compressed };
  // The finished texture, or null and why.
  using Uploaded = std::function<void(std::shared_ptr<platform::TexturePage>, const std::string& error)>;

  static std::shared_ptr<platform::Texture> empty(const std::shared_ptr<platform::RenderContext>& context, float width,
                                                  float height, bool premultipliedAlpha = true, bool mipMapping = true,
                                                  bool optimizeForRenderToTexture = false, float scale = -1,
                                                  Format format = Format::Bgra);
  static std::shared_ptr<platform::Texture> fromBitmapData(const std::shared_ptr<platform::RenderContext>& context,
                                                           const platform::DecodedImage& pixels, bool mipMapping = true,
                                                           bool optimizeForRenderToTexture = false, float scale = 1);
  // Null, with the reason, for a context missing or a header refused. With `onUploaded` the
  // pixels inflate through `runtime` and the texture is handed over once filled; without, it is
  // filled before the call returns.
  static std::shared_ptr<platform::TexturePage> fromAtfData(const std::shared_ptr<platform::RenderContext>& context,
                                                                const std::shared_ptr<platform::IRuntime>& runtime,
                                                                std::vector<std::uint8_t> bytes, float scale = 1,
                                                                bool useMipMaps = true, Uploaded onUploaded = {},
                                                                std::string* error = nullptr);
  static std::shared_ptr<platform::Texture> fromColor(const std::shared_ptr<platform::RenderContext>& context,
                                                      float width, float height, std::uint32_t argb = 0xFFFFFFFF,
                                                      bool optimizeForRenderToTexture = false, float scale = -1);

  // Fills a base texture again after a lost context: the pixels into its top-left corner (the
  // rest of a rounded-up texture stays clear), or the ".atf" bytes.
  static bool uploadPixels(platform::TexturePage& base, const platform::DecodedImage& pixels);
  static bool uploadAtf(platform::TexturePage& base, const std::vector<std::uint8_t>& bytes);

  static bool isPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
  static int nextPowerOfTwo(int value);
};

}  // namespace pelloria
