#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>

#include "platform/display/IRenderBackend.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
union SDL_Event;

namespace pelloria::platform {

// Draws through an SDL_Renderer with SDL_RenderGeometry: either a window's renderer (owned by
// the runtime, which presents it) or a software renderer over its own surface,
// which works with no display and gives screenshots. Watches SDL for device and target
// resets.
class SdlRenderBackend : public IRenderBackend {
 public:
  explicit SdlRenderBackend(SDL_Renderer* windowRenderer);
  // Null when SDL cannot make the surface or renderer.
  static std::unique_ptr<SdlRenderBackend> createSoftware(int width, int height);
  ~SdlRenderBackend() override;
  SdlRenderBackend(const SdlRenderBackend&) = delete;
  SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

  TextureHandle createTexture(int width, int height, bool renderTarget, bool cleared) override;
  void destroyTexture(TextureHandle texture) override;
  bool uploadPixels(TextureHandle texture, std::span<const std::uint8_t> rgba) override;
  bool supportsRectangleTextures() const override { return true; }

  void beginFrame(int, int) override {}
  void clear(std::uint32_t rgb, float alpha) override;
  void drawTriangles(TextureHandle texture, BlendMode blend, bool smoothing,
                     std::span<const Vertex> vertices, std::span<const int> indices) override;
  void setRenderTarget(TextureHandle target) override;
  void setClipRect(const Rectangle* clip) override;
  void copyTexture(TextureHandle source) override;
  void endFrame() override;
  std::vector<std::uint8_t> readPixels(int& width, int& height) override;

  bool consumeDeviceLoss() override;
  void simulateDeviceLoss() override;

  // Writes the current target as a PNG; false on failure.
  bool saveScreenshot(const std::string& path);

 private:
  SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface);
  static int watchResets(void* self, SDL_Event* event);
  SDL_Texture* find(TextureHandle texture) const;
  void destroyAll();
  SDL_Texture* whiteTexel();
  void fanQuads(std::span<const Vertex> quads);
  // The fans made safe for the software rasterizer: see TriangleClipper.
  void clipToTarget(SDL_Texture* texture);

  SDL_Renderer* _renderer;
  SDL_Surface* _surface;  // owned with the renderer when software
  std::map<TextureHandle, SDL_Texture*> _textures;
  SDL_Texture* _white = nullptr;  // fills colour quads
  std::vector<Vertex> _unshared;  // software renderer: the quads as triangle fans
  std::vector<Vertex> _clipped;   // and those cut to the target
  bool _softwareRenderer = false;
  TextureHandle _nextHandle = 1;
  std::atomic<bool> _lost = false;
};

}  // namespace pelloria::platform
