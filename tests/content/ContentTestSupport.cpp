#include "ContentTestSupport.h"

#include <gtest/gtest.h>
#include <zlib.h>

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
  for (const auto& sub : doc.child("TextureAtlas").children("SubTexture"))
    regions[sub.attribute("name").value()] = {sub.attribute("x").as_int(), sub.attribute("y").as_int(),
                                               sub.attribute("width").as_int(), sub.attribute("height").as_int()};
  return regions;
}

DecodedAtf readAtf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  DecodedAtf out;
  if (bytes.size() < 20) {
    ADD_FAILURE() << path << " is too short";
    return out;
  }
  auto u32 = [&](std::size_t at) {
    return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 | std::uint32_t(bytes[at + 2]) << 16 |
           std::uint32_t(bytes[at + 3]) << 24;
  };
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "PATF");
  EXPECT_EQ(bytes[4], 1) << "version";
  EXPECT_EQ(bytes[5], 0) << "format RGBA8888";
  EXPECT_EQ(bytes[6], 1) << "mip count";
  out.width = int(u32(8));
  out.height = int(u32(12));
  const std::uint32_t packed = u32(16);
  EXPECT_EQ(bytes.size(), 20 + std::size_t(packed));
  uLongf size = uLongf(out.width) * out.height * 4;
  out.rgba.resize(size);
  EXPECT_EQ(uncompress(out.rgba.data(), &size, bytes.data() + 20, packed), Z_OK);
  EXPECT_EQ(size, out.rgba.size());
  return out;
}

std::vector<std::string> listedRegions() {
  std::vector<std::string> names;
  std::ifstream in(kSourceDir / "art/regions.txt");
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') names.push_back(line);
  return names;
}

}  // namespace pelloria::content_test
