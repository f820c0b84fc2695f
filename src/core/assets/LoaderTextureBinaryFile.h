#pragma once

#include <cstdint>
#include <vector>

#include "core/assets/TextureLoader.h"
#include "platform/events/OwnerToken.h"

namespace pelloria {

// A single texture from the bytes of an encoded image (the first extra argument, a byte
// vector), decoded off the main thread.
class LoaderTextureBinaryFile : public TextureLoader {
 public:
  LoaderTextureBinaryFile(IFileManager& fileManager, std::string resourceId, std::string path,
                          TextureManager& textureManager, const LoaderArguments& extra);

  void load() override;

 private:
  std::vector<std::uint8_t> _bytes;
  platform::OwnerToken _token;
};

}  // namespace pelloria
