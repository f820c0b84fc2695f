#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pelloria::assetgen {

// Writes our ".atf" texture container: "PATF", version 1, format 0 (RGBA8888 straight alpha),
// one mip level, then width, height and the length of a level-9 zlib stream of the pixels.
void writeAtf(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace pelloria::assetgen
