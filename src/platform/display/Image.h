#pragma once

#include <memory>

#include "platform/display/Quad.h"

namespace pelloria::platform {

class Texture;

// A quad showing a texture, tinted by its colour (white: untinted). Its size is the texture's
// (the untrimmed frame for trimmed atlas regions) until width/height rescale it. A missing
// texture draws nothing and is reported once through PlatformLog.
class Image : public Quad {
 public:
  static std::shared_ptr<Image> create(std::shared_ptr<Texture> texture);

  const std::shared_ptr<Texture>& texture() const { return _texture; }
  // Keeps the current local size; call readjustSize() to take the new texture's.
  void setTexture(std::shared_ptr<Texture> texture);
  void readjustSize();

  bool smoothing() const { return _smoothing; }
  void setSmoothing(bool value);  // false: nearest-pixel filtering

  std::array<Vertex, 4> vertices() const override;
  void render(Painter& painter) override;

 protected:
  explicit Image(std::shared_ptr<Texture> texture);

 private:
  std::shared_ptr<Texture> _texture;
  bool _smoothing = true;
  bool _reportedMissing = false;
};

}  // namespace pelloria::platform
