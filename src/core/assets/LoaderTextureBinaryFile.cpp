/*
 * Decodes image bytes supplied by the caller in the background and registers the result as a
 * texture under the loader's path. The constructor copies the bytes, load() passes them to the
 * file source, and the callback ends in an error, an early completion or a request to create the
 * texture.
 */
#include "core/assets/LoaderTextureBinaryFile.h"

#include "core/assets/FileSource.h"
#include "core/assets/IFileManager.h"
#include "core/assets/TextureManager.h"

namespace pelloria {

LoaderTextureBinaryFile::LoaderTextureBinaryFile(IFileManager& fileManager, std::string resourceId, std::string path,
                                                 TextureManager& textureManager, const LoaderArguments& extra)
    : TextureLoader(fileManager, std::move(resourceId), std::move(path), textureManager) {
  if (!extra.empty())
    if (const auto* bytes = std::any_cast<std::vector<std::uint8_t>>(&extra.front())) _bytes = *bytes;
}

void LoaderTextureBinaryFile::load() {
  if (_textureManager.isTexture(_path)) return loadComplete();
  // The callback uses this, so it goes with _token, a member that lives as long as the loader.
  _fileManager.fileSource()->decode(
      std::move(_bytes),
      [this](FileSource::Outcome outcome) {
        if (!outcome.image) return loadError(_path + ": " + outcome.file.error);
        _progress = PROGRESS_FILES_ARRIVED;
        // The name may have been registered while the decoding ran.
        if (_textureManager.isTexture(_path)) return loadComplete();
        TextureData data;
        data.image = std::move(outcome.image);
        _textureManager.createTexture(_path, false, std::move(data), {}, TextureManager::PRIORITY_LOW,
                                      endWhenCreated());
      },
      _token);
}

}  // namespace pelloria
