#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pelloria::platform {
struct DecodedImage;
}

namespace pelloria {

// What a loaded file holds: the bytes of a text or binary file, the decoded picture of an
// image file. Empty before the file has loaded and after unload().
struct FileContent {
  std::vector<std::uint8_t> bytes;
  std::shared_ptr<const platform::DecodedImage> image;

  std::string text() const { return std::string(bytes.begin(), bytes.end()); }
  bool empty() const { return bytes.empty() && !image; }
};

}  // namespace pelloria
