#pragma once

#include <memory>
#include <optional>

#include "platform/display/Texture.h"

namespace pelloria::platform {

// A region of another texture (an atlas entry). `region` is in the parent's points; a rotated
// region holds the picture turned a quarter clockwise, so the picture is region.height wide.
// `frame` is the untrimmed picture's box for trimmed regions. Keeps its parent alive.
class SubTexture : public Texture {
 public:
  SubTexture(std::shared_ptr<Texture> parent, const Rectangle& region,
             std::optional<Rectangle> frame = std::nullopt, bool rotated = false);

  float width() const override { return _rotated ? _region.height : _region.width; }
  float height() const override { return _rotated ? _region.width : _region.height; }
  float scale() const override { return _parent->scale(); }
  TexturePage* root() override { return _parent->root(); }
  std::optional<Rectangle> frame() const override { return _frame; }
  Matrix toRoot() const override { return _toParent.then(_parent->toRoot()); }

  const std::shared_ptr<Texture>& parent() const { return _parent; }
  const Rectangle& region() const { return _region; }
  bool rotated() const { return _rotated; }

 private:
  std::shared_ptr<Texture> _parent;
  Rectangle _region;
  std::optional<Rectangle> _frame;
  bool _rotated;
  Matrix _toParent;
};

}  // namespace pelloria::platform
