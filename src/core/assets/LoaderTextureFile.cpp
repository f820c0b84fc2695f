/*
 * Reads one picture or compressed texture file and either creates a texture from it or refills one
 * that exists. The path through readFile and onFileEnded is shared, and onFileArrived decides what
 * becomes of the content: the base class asks the texture manager for a new texture, the restoring
 * class uploads into the registered one.
 */
#include "core/assets/LoaderTextureFile.h"

#include "core/assets/FileInfo.h"
#include "core/assets/IFile.h"
#include "core/assets/IFileManager.h"
#include "core/assets/TextureManager.h"
#include "platform/display/Texture.h"

namespace pelloria {

LoaderTextureFile::LoaderTextureFile(IFileManager& fileManager, std::string resourceId, std::string path,
                                     TextureManager& textureManager, const LoaderArguments&)
    : TextureLoader(fileManager, std::move(resourceId), std::move(path), textureManager),
      _outcome([this](bool failed) { onFileEnded(failed); }) {}

LoaderTextureFile::~LoaderTextureFile() = default;

void LoaderTextureFile::load() {
  if (_textureManager.isTexture(_path)) return loadComplete();
  readFile();
}

void LoaderTextureFile::readFile() {
  // The file is cached by default, so it may have ended already; listening first catches the
  // report that load() then makes inside the call.
  _file = _fileManager.createFileFromFileInfo(FileInfo(_path));
  _outcome.listenTo(_file);
  _file->load();
}

void LoaderTextureFile::onFileEnded(bool failed) {
  // Since takeRead empties _file, the local is what holds the file while onFileArrived works on
  // it.
  const auto file = takeRead(_file, failed, "cannot read " + _file->path());
  if (!file) return;
  _progress = PROGRESS_FILES_ARRIVED;
  onFileArrived(*file);
}

void LoaderTextureFile::onFileArrived(IFile& file) {
  // Another load may have registered the texture during the read.
  if (_textureManager.isTexture(_path)) return loadComplete();
  // Compressed bytes leave the cached file; a picture stays with it and is shared.
  TextureData data = file.content().image ? dataOf(file.content()) : dataOf(file.takeContent());
  _textureManager.createTexture(_path, false, std::move(data), {}, TextureManager::PRIORITY_LOW, endWhenCreated());
}

void RestoreLoaderTextureFile::onFileArrived(IFile& file) {
  // Nothing to fill once the texture has left the registry.
  if (_textureManager.isTexture(_path)) {
    const auto texture = _textureManager.getTexture(_path);
    // A missing texture or root skips the upload, and the load still completes.
    if (auto* root = texture ? texture->root() : nullptr) upload(*root, file.content());
  }
  loadComplete();
}

}  // namespace pelloria
