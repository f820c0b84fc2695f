#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/display/BlendMode.h"
#include "platform/display/Vertex.h"

namespace pelloria::platform {

struct Rectangle;

// What the Painter needs of a GPU: textures by handle, batched textured triangles, render
// targets and a clip box. SdlRenderBackend draws through an SDL_Renderer; NullRenderBackend
// only counts, for tests and benchmarks.
class IRenderBackend {
 public:
  using TextureHandle = std::uint32_t;  // 0 is no texture
  static constexpr TextureHandle NO_TEXTURE = 0;

  virtual ~IRenderBackend() = default;

  // A texture of that pixel size, transparent when `cleared` (a render target always is);
  // otherwise its pixels are undefined until the caller uploads them all. NO_TEXTURE when the
  // GPU refuses it.
  virtual TextureHandle createTexture(int width, int height, bool renderTarget, bool cleared) = 0;
  virtual void destroyTexture(TextureHandle texture) = 0;
  // Straight-alpha RGBA8888 rows, top to bottom, width * height * 4 bytes.
  virtual bool uploadPixels(TextureHandle texture, std::span<const std::uint8_t> rgba) = 0;
  virtual bool supportsRectangleTextures() const = 0;

  virtual void beginFrame(int width, int height) = 0;
  virtual void clear(std::uint32_t rgb, float alpha) = 0;  // the current target, inside the clip box
  // Draws quads in one call: 4 vertices each (top-left, top-right, bottom-left, bottom-right)
  // and the indices of their two triangles. A null texture fills with the vertex colours.
  virtual void drawTriangles(TextureHandle texture, BlendMode blend, bool smoothing,
                             std::span<const Vertex> vertices, std::span<const int> indices) = 0;
  virtual void setRenderTarget(TextureHandle target) = 0;  // NO_TEXTURE: the screen
  virtual void setClipRect(const Rectangle* clip) = 0;     // null: no clipping
  // The texture's pixels over the whole current target as they are: unblended, unscaled.
  virtual void copyTexture(TextureHandle source) = 0;
  virtual void endFrame() = 0;

  // Straight-alpha RGBA8888 of the current target, or empty when the backend keeps no pixels.
  virtual std::vector<std::uint8_t> readPixels(int& width, int& height) = 0;

  // True once after the device lost its textures (a reset reported by the driver, or
  // simulateDeviceLoss()); every texture must then be re-created and refilled.
  virtual bool consumeDeviceLoss() = 0;
  virtual void simulateDeviceLoss() = 0;
};

}  // namespace pelloria::platform
