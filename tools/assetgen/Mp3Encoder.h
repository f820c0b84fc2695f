#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pelloria::assetgen {

// Encodes mono 44.1 kHz samples in [-1, 1] as a constant-bit-rate MP3 file.
void writeMp3(const std::string& path, const std::vector<float>& samples, int kbps);

}  // namespace pelloria::assetgen
