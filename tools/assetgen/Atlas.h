#pragma once

#include "assetgen/Image.h"

#include <set>
#include <string>
#include <vector>

namespace pelloria::assetgen {

// A named set of pictures packed into one texture page, written as ".atf" plus the XML
// description (TextureAtlas / SubTexture) that the display layer reads.
class Atlas {
public:
  explicit Atlas(std::string name) : _name(std::move(name)) {}

  const std::string& name() const { return _name; }
  void add(Image image);
  void draw(const std::string& region, int width, int height, const DrawFunction& draw);
  const std::set<std::string>& regionNames() const { return _names; }
  // The picture of a region, or null.
  const Image* find(const std::string& region) const;

  // Packs and writes <dir>/<name>.atf and <dir>/<name>.xml; returns the packed page.
  Image write(const std::string& dir) const;

private:
  std::string _name;
  std::vector<Image> _images;
  std::set<std::string> _names;
};

// The page over a checkerboard with each region outlined, for reviewing the art.
Image contactSheet(const Image& page);

}  // namespace pelloria::assetgen
