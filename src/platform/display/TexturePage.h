#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/display/Texture.h"

namespace pelloria::platform {

class RenderContext;

// A GPU texture of exactly its pixel size. Pixels are straight-alpha RGBA8888, rows top to
// bottom. After a lost device the context re-creates it empty and calls its restore hook,
// which refills it; the object and every region of it stay the same.
class TexturePage : public Texture, public std::enable_shared_from_this<TexturePage> {
 public:
  using RestoreHook = std::function<void(TexturePage&)>;

  // A transparent texture; null without a usable context or when the GPU refuses the size.
  // Its restore hook clears it again.
  static std::shared_ptr<TexturePage> create(const std::shared_ptr<RenderContext>& context,
                                                 int pixelWidth, int pixelHeight,
                                                 float scale = 1, bool renderTarget = false);
  // A texture whose every pixel the caller uploads before it is drawn: its memory is not
  // cleared first.
  static std::shared_ptr<TexturePage> createToFill(const std::shared_ptr<RenderContext>& context,
                                                   int pixelWidth, int pixelHeight, float scale = 1);
  // Textures that keep their source for a restore: the pixels, or the ".atf" bytes.
  static std::shared_ptr<TexturePage> fromPixels(const std::shared_ptr<RenderContext>& context,
                                                     int pixelWidth, int pixelHeight,
                                                     std::vector<std::uint8_t> rgba, float scale = 1);
  static std::shared_ptr<TexturePage> fromAtf(const std::shared_ptr<RenderContext>& context,
                                                  std::vector<std::uint8_t> atfBytes, float scale = 1);
  // Opaque-to-transparent fill: colour 0xAARRGGBB.
  static std::shared_ptr<TexturePage> fromColor(const std::shared_ptr<RenderContext>& context,
                                                    int pixelWidth, int pixelHeight,
                                                    std::uint32_t argb = 0xFFFFFFFF, float scale = 1);

  ~TexturePage() override;

  float width() const override { return static_cast<float>(_pixelWidth) / _scale; }
  float height() const override { return static_cast<float>(_pixelHeight) / _scale; }
  float scale() const override { return _scale; }
  TexturePage* root() override { return isReleased() ? nullptr : this; }

  int pixelWidth() const { return _pixelWidth; }
  int pixelHeight() const { return _pixelHeight; }
  bool isRenderTarget() const { return _renderTarget; }

  // Each returns false (and changes nothing) when the data do not fit this texture or the
  // texture is released.
  bool uploadPixels(std::span<const std::uint8_t> rgba);
  bool uploadAtf(std::span<const std::uint8_t> atfBytes);
  bool clear(std::uint32_t rgb = 0, float alpha = 0);

  void setRestoreHook(RestoreHook hook) { _restoreHook = std::move(hook); }
  // Frees the GPU memory now; the texture draws nothing from then on.
  void release();
  bool isReleased() const;

  // The backend's handle, for the Painter; 0 when released or the context is gone.
  std::uint32_t handle() const;
  std::shared_ptr<RenderContext> context() const { return _context.lock(); }

  // Called by the context after a lost device.
  void recreate();

 private:
  static std::shared_ptr<TexturePage> make(const std::shared_ptr<RenderContext>& context, int pixelWidth,
                                           int pixelHeight, float scale, bool renderTarget, bool cleared);
  TexturePage(const std::shared_ptr<RenderContext>& context, std::uint32_t handle, int pixelWidth,
                  int pixelHeight, float scale, bool renderTarget);

  std::weak_ptr<RenderContext> _context;
  std::uint32_t _handle;
  int _pixelWidth;
  int _pixelHeight;
  float _scale;
  bool _renderTarget;
  RestoreHook _restoreHook;
};

}  // namespace pelloria::platform
