#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/Texture.h"

namespace pelloria::platform {

class TexturePage;
class DisplayObject;
class RenderContext;

// A texture that display objects are drawn into; usable by images like any other. Its
// content is lost with the device (a restore clears it).
class RenderTexture : public Texture {
 public:
  // Null without a usable context.
  static std::shared_ptr<RenderTexture> create(const std::shared_ptr<RenderContext>& context,
                                               int pixelWidth, int pixelHeight, float scale = 1);

  // Draws the object with its own transform (or `transform` in its place) and alpha.
  void draw(DisplayObject& object, const Matrix* transform = nullptr, float alpha = 1);
  void clear(std::uint32_t rgb = 0, float alpha = 0);

  float width() const override;
  float height() const override;
  float scale() const override;
  TexturePage* root() override;

 private:
  explicit RenderTexture(std::shared_ptr<TexturePage> base);
  std::shared_ptr<TexturePage> _base;
};

}  // namespace pelloria::platform
