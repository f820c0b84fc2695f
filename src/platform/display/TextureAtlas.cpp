/*
 * Builds a table of named regions over one shared texture and looks them up by exact name or by
 * prefix. fromXml() reads the region list, and parseRegion() checks each entry and converts it
 * from pixels to points before addRegion() stores it as a SubTexture. Loading is all or nothing:
 * the first bad entry gives a null atlas and a reason in `error`, which stays untouched on
 * success.
 */
#include "platform/display/TextureAtlas.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/display/SubTexture.h"

namespace pelloria::platform {

namespace {

// Orders by folded case first and falls back to plain order on a tie, so "Run" comes before "run"
// and only identical names compare equal. Digits compare character by character: "walk10" sorts
// before "walk2", while "walk02" sorts before "walk10".
bool lessIgnoringCase(const std::string& a, const std::string& b) {
  const auto lower = [](unsigned char c) { return std::tolower(c); };
  const bool less = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                 [&](char x, char y) { return lower(x) < lower(y); });
  const bool greater = std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(),
                                                    [&](char x, char y) { return lower(x) < lower(y); });
  return less || (!greater && a < b);
}

bool fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return false;
}

std::shared_ptr<TextureAtlas> refuse(std::string* error, std::string reason) {
  fail(error, std::move(reason));
  return nullptr;
}

// One <SubTexture>: values in pixels, turned into points of a texture of that scale.
bool parseRegion(const pugi::xml_node& node, float scale, TextureAtlas& atlas, const Rectangle& bounds,
                 std::string* error) {
  const std::string name = node.attribute("name").as_string();
  if (name.empty()) return fail(error, "SubTexture without a name");
  for (const char* required : {"x", "y", "width", "height"})
    if (!node.attribute(required)) return fail(error, "SubTexture \"" + name + "\" lacks " + required);
  // At scale 2, an attribute of 64 pixels becomes 32 points. An absent attribute reads as 0.
  const auto value = [&](const char* key) { return node.attribute(key).as_float() / scale; };
  // "nan" and "inf" read as numbers and would slip past every comparison below. Only the
  // frame's offsets may be negative: a trimmed picture starts before its region.
  for (const char* key : {"x", "y", "width", "height", "frameX", "frameY", "frameWidth", "frameHeight"}) {
    const bool offset = std::string_view(key) == "frameX" || std::string_view(key) == "frameY";
    // The frame attributes are optional; left out, they read as 0 and pass both checks.
    if (!std::isfinite(value(key)))
      return fail(error, "SubTexture \"" + name + "\" has a " + key + " that is not a finite number");
    if (!offset && value(key) < 0) return fail(error, "SubTexture \"" + name + "\" has a negative " + key);
  }
  const Rectangle region{value("x"), value("y"), value("width"), value("height")};
  // Dividing by the scale can round a region that ends exactly at the image's edge slightly past
  // it. With an image 100 points wide, a right edge at 100.0005 passes and one at 100.01 is
  // refused.
  constexpr float slack = 0.001f;
  if (region.right() > bounds.width + slack || region.bottom() > bounds.height + slack)
    return fail(error, "SubTexture \"" + name + "\" lies outside the atlas image");
  std::optional<Rectangle> frame;
  // A frame needs both sizes; with only one of them the region counts as untrimmed. Absent offsets
  // leave the frame starting at 0.
  if (node.attribute("frameWidth") && node.attribute("frameHeight"))
    frame = Rectangle{value("frameX"), value("frameY"), value("frameWidth"), value("frameHeight")};
  const std::string rotated = node.attribute("rotated").as_string();
  atlas.addRegion(name, region, frame, rotated == "true" || rotated == "1");
  return true;
}

}  // namespace

std::shared_ptr<TextureAtlas> TextureAtlas::fromXml(std::shared_ptr<Texture> texture, std::string_view xml,
                                                    std::string* error) {
  if (!texture) return refuse(error, "atlas without a texture");
  pugi::xml_document document;
  const auto parsed = document.load_buffer(xml.data(), xml.size());
  if (!parsed) return refuse(error, std::string("atlas XML: ") + parsed.description());
  const pugi::xml_node root = document.child("TextureAtlas");
  if (!root) return refuse(error, "atlas XML: no <TextureAtlas> element");
  auto atlas = std::make_shared<TextureAtlas>(texture);
  const Rectangle bounds{0, 0, texture->width(), texture->height()};
  // The bounds are in points, like the converted regions. When two entries share a name, the later
  // one replaces the earlier.
  for (const pugi::xml_node& node : root.children("SubTexture"))
    if (!parseRegion(node, texture->scale(), *atlas, bounds, error)) return nullptr;
  return atlas;
}

TextureAtlas::TextureAtlas(std::shared_ptr<Texture> texture) : _texture(std::move(texture)) {}

std::shared_ptr<Texture> TextureAtlas::getTexture(std::string_view name) const {
  const auto found = _regions.find(name);
  return found == _regions.end() ? nullptr : found->second;
}

// An empty prefix matches every name.
std::vector<std::string> TextureAtlas::getNames(std::string_view prefix) const {
  std::vector<std::string> names;
  for (const auto& [name, region] : _regions)
    if (name.starts_with(prefix)) names.push_back(name);
  std::sort(names.begin(), names.end(), lessIgnoringCase);
  return names;
}

// Textures come in the sorted order of their names, so numbered animation frames play in sequence
// if their numbers are zero-padded.
std::vector<std::shared_ptr<Texture>> TextureAtlas::getTextures(std::string_view prefix) const {
  std::vector<std::shared_ptr<Texture>> textures;
  for (const auto& name : getNames(prefix)) textures.push_back(getTexture(name));
  return textures;
}

// Expects points, not pixels, and replaces an existing region of that name. A texture already
// handed out by getTexture() stays valid for whoever holds it, after a replacement as after
// removeRegion().
void TextureAtlas::addRegion(const std::string& name, const Rectangle& region, std::optional<Rectangle> frame,
                             bool rotated) {
  _regions[name] = std::make_shared<SubTexture>(_texture, region, frame, rotated);
}

void TextureAtlas::removeRegion(std::string_view name) {
  if (auto found = _regions.find(name); found != _regions.end()) _regions.erase(found);
}

}  // namespace pelloria::platform
