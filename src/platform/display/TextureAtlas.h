#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Rectangle.h"

namespace pelloria::platform {

class Texture;
class SubTexture;

// Named regions of one texture, read from the atlas description XML (docs/formats.md):
// <TextureAtlas><SubTexture name x y width height [frameX frameY frameWidth frameHeight]
// [rotated]/>...</TextureAtlas>, values in pixels of the atlas image.
class TextureAtlas {
 public:
  // Null, with the reason in `error`, when the XML is malformed or a region is out of bounds.
  static std::shared_ptr<TextureAtlas> fromXml(std::shared_ptr<Texture> texture, std::string_view xml,
                                               std::string* error = nullptr);
  explicit TextureAtlas(std::shared_ptr<Texture> texture);

  // The same object for every call with one name; null for an unknown name.
  std::shared_ptr<Texture> getTexture(std::string_view name) const;
  // Every region whose name begins with the prefix, by name (case-insensitive, as packers do).
  std::vector<std::shared_ptr<Texture>> getTextures(std::string_view prefix = "") const;
  std::vector<std::string> getNames(std::string_view prefix = "") const;

  // Region and frame in points; a name given again replaces the region.
  void addRegion(const std::string& name, const Rectangle& region,
                 std::optional<Rectangle> frame = std::nullopt, bool rotated = false);
  void removeRegion(std::string_view name);

  const std::shared_ptr<Texture>& texture() const { return _texture; }

 private:
  std::shared_ptr<Texture> _texture;
  std::map<std::string, std::shared_ptr<SubTexture>, std::less<>> _regions;
};

}  // namespace pelloria::platform
