/*
 * Connects a loader to the creation of its texture: file content is turned into texture data, and
 * the creation's answer becomes the loader's success or failure. In both directions a decoded
 * image takes precedence over raw bytes.
 */
#include "core/assets/TextureLoader.h"

#include "core/assets/AdvancedTexture.h"
#include "platform/display/TexturePage.h"
#include "platform/files/ImageDecoder.h"

namespace pelloria {

TextureLoader::TextureLoader(IFileManager& fileManager, std::string resourceId, std::string path,
                             TextureManager& textureManager)
    : Loader(fileManager, std::move(resourceId), std::move(path)), _textureManager(textureManager) {}

TextureCreated TextureLoader::endWhenCreated() {
  // Held weakly, so a waiting request does not keep the loader alive. This needs a loader owned by
  // a shared_ptr.
  std::weak_ptr<EventDispatcher> weak = weak_from_this();
  return [weak](const std::string& error) {
    const auto self = std::static_pointer_cast<TextureLoader>(weak.lock());
    if (!self) return;
    if (error.empty())
      self->loadComplete();
    else
      self->loadError(self->describe(error));
  };
}

TextureData TextureLoader::dataOf(FileContent content) {
  TextureData data;
  if (content.image)
    data.image = std::move(content.image);
  else
    data.compressed = std::move(content.bytes);
  return data;
}

bool TextureLoader::upload(platform::TexturePage& base, const FileContent& content) {
  return content.image ? AdvancedTexture::uploadPixels(base, *content.image)
                       : AdvancedTexture::uploadAtf(base, content.bytes);
}

}  // namespace pelloria
