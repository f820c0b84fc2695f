/*
 * Loads atlas descriptions, texture pages and the list of region names for the content tests. Load
 * and decode errors are reported through EXPECT, so the running test fails but goes on with
 * whatever was read.
 */
#include "ContentTestSupport.h"

#include "platform/display/AtfCodec.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace pelloria::content_test {

pugi::xml_document loadXml(const std::filesystem::path& path) {
  pugi::xml_document doc;
  const pugi::xml_parse_result result = doc.load_file(path.c_str());
  EXPECT_TRUE(result) << path << ": " << result.description();
  return doc;
}

std::map<std::string, Region> atlasRegions(const std::filesystem::path& textureDir, const std::string& atlas) {
  std::map<std::string, Region> regions;
  const pugi::xml_document doc = loadXml(textureDir / (atlas + ".xml"));
  // An absent attribute reads as 0, and a repeated name keeps the last rectangle.
  for (const auto& sub : doc.child("TextureAtlas").children("SubTexture"))
    regions[sub.attribute("name").value()] = {sub.attribute("x").as_int(), sub.attribute("y").as_int(),
                                               sub.attribute("width").as_int(), sub.attribute("height").as_int()};
  return regions;
}

DecodedAtf readAtf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives no bytes, which are then passed to the decoder like any
  // others.
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  // The game's own reader, so the generator and the loader agree on the container.
  platform::AtfCodec::Image image;
  std::string error;
  EXPECT_TRUE(platform::AtfCodec::decode(bytes, image, &error)) << path << ": " << error;
  return {int(image.width), int(image.height), std::move(image.rgba)};
}

std::vector<std::string> listedRegions() {
  std::vector<std::string> names;
  std::ifstream in(kSourceDir / "art/regions.txt");
  // Blank lines and lines starting with '#' are skipped; other lines are taken whole, spaces
  // included.
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') names.push_back(line);
  return names;
}

}  // namespace pelloria::content_test
