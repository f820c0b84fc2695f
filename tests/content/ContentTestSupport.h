/*
 * Shares the paths, atlas names and loading helpers of the content tests. The two directories come
 * from macros that the build must define.
 */
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace pelloria::content_test {

inline const std::filesystem::path kAppDir = PELLORIA_BINARY_DIR;
inline const std::filesystem::path kSourceDir = PELLORIA_SOURCE_DIR;
inline const std::vector<std::string> kAtlases = {"gameatlas", "backgrounds-atlas", "narrator-atlas"};
inline const std::vector<std::string> kFaces = {"BPReplay-Gold", "BPReplay-Plain", "BPReplay-Plain-Small",
                                                "BPReplay-WithShadow", "BPReplay-WithShadow-Small"};

// A rectangle in page pixels, with x and y at its top left corner.
struct Region {
  int x, y, width, height;
};

// The pixels are four bytes each in the order red, green, blue, alpha, with width * 4 bytes to a
// row.
struct DecodedAtf {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};

pugi::xml_document loadXml(const std::filesystem::path& path);
std::map<std::string, Region> atlasRegions(const std::filesystem::path& textureDir, const std::string& atlas);
// Decodes an ".atf" file; fails the running test on a malformed one.
DecodedAtf readAtf(const std::filesystem::path& path);
std::vector<std::string> listedRegions();

}  // namespace pelloria::content_test
