#pragma once

#include <map>

#include "platform/display/IRenderBackend.h"

namespace pelloria::platform {

// A backend that keeps nothing but counts: draw calls and quads per frame, live textures.
class NullRenderBackend : public IRenderBackend {
 public:
  TextureHandle createTexture(int width, int height, bool renderTarget, bool cleared) override;
  void destroyTexture(TextureHandle texture) override;
  bool uploadPixels(TextureHandle texture, std::span<const std::uint8_t> rgba) override;
  bool supportsRectangleTextures() const override { return true; }

  void beginFrame(int width, int height) override;
  void clear(std::uint32_t rgb, float alpha) override {}
  void drawTriangles(TextureHandle texture, BlendMode blend, bool smoothing,
                     std::span<const Vertex> vertices, std::span<const int> indices) override;
  void setRenderTarget(TextureHandle target) override {}
  void setClipRect(const Rectangle* clip) override {}
  void copyTexture(TextureHandle source) override {}
  void endFrame() override {}
  std::vector<std::uint8_t> readPixels(int& width, int& height) override;

  bool consumeDeviceLoss() override;
  void simulateDeviceLoss() override;

  // Since the last beginFrame.
  int drawCalls() const { return _drawCalls; }
  int quads() const { return _quads; }
  int liveTextures() const { return static_cast<int>(_textures.size()); }
  // Refuses textures from now on, as a GPU without memory would.
  void setRefuseTextures(bool refuse) { _refuseTextures = refuse; }

 private:
  struct Size {
    int width;
    int height;
  };
  std::map<TextureHandle, Size> _textures;
  TextureHandle _nextHandle = 1;
  int _drawCalls = 0;
  int _quads = 0;
  bool _lost = false;
  bool _refuseTextures = false;
};

}  // namespace pelloria::platform
