#pragma once

#include <optional>

#include "platform/display/Matrix.h"
#include "platform/display/Rectangle.h"

namespace pelloria::platform {

class TexturePage;

// An image that display objects draw: either a GPU texture itself (TexturePage, its own
// root) or a region of one (SubTexture). Sizes are in points: pixels / scale.
class Texture {
 public:
  virtual ~Texture() = default;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  virtual float width() const = 0;
  virtual float height() const = 0;
  virtual float scale() const = 0;
  float nativeWidth() const { return width() * scale(); }
  float nativeHeight() const { return height() * scale(); }

  // The GPU texture this one is drawn from; null once it has been released.
  virtual TexturePage* root() = 0;
  // The untrimmed picture's box relative to this texture (x, y 0 or negative), when trimmed.
  virtual std::optional<Rectangle> frame() const { return std::nullopt; }
  // Maps this texture's own coordinates (0..1 across it) onto the root's.
  virtual Matrix toRoot() const { return {}; }

 protected:
  Texture() = default;
};

}  // namespace pelloria::platform
