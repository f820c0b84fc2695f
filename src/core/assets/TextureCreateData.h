#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pelloria::platform {
struct DecodedImage;
}

namespace pelloria {

// What a texture is made from: decoded pixels, or the bytes of our compressed container. The
// kind of data, not the name, decides the road.
struct TextureData {
  std::shared_ptr<const platform::DecodedImage> image;
  std::vector<std::uint8_t> compressed;

  bool isCompressed() const { return !image; }
};

// The requester's answer: empty on success, else why the texture could not be made.
using TextureCreated = std::function<void(const std::string& error)>;

// One queued creation.
struct TextureCreateData {
  std::string nameTexture;
  bool isAtlas = false;
  TextureData data;
  std::string config;  // the atlas description
  int priority = 1;
  bool compressed = false;  // fixed at the request: the data are released after creation
  bool atf() const { return compressed; }
};

}  // namespace pelloria
