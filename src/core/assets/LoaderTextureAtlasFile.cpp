/*
 * Reads an atlas picture and its description as one file list, then has the texture manager create
 * the atlas under the picture's path. Both classes share readFiles and onListEnded and differ in
 * the files they request and in what onFilesArrived does with them. The restoring class uploads
 * the picture into the root texture of the atlas already registered.
 */
#include "core/assets/LoaderTextureAtlasFile.h"

#include "core/assets/FileInfo.h"
#include "core/assets/FileList.h"
#include "core/assets/IFile.h"
#include "core/assets/IFileManager.h"
#include "core/assets/TextureManager.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureAtlas.h"

namespace pelloria {

namespace {

// A string literal put into a std::any is stored as a const char*, so both forms are accepted; a
// null pointer, another type or no argument gives an empty path.
std::string firstText(const LoaderArguments& extra) {
  if (extra.empty()) return {};
  if (const auto* text = std::any_cast<std::string>(&extra.front())) return *text;
  if (const auto* text = std::any_cast<const char*>(&extra.front())) return *text ? *text : "";
  return {};
}

}  // namespace

LoaderTextureAtlasFile::LoaderTextureAtlasFile(IFileManager& fileManager, std::string resourceId, std::string path,
                                               TextureManager& textureManager, const LoaderArguments& extra)
    : TextureLoader(fileManager, std::move(resourceId), std::move(path), textureManager),
      _pathXml(firstText(extra)),
      _outcome([this](bool failed) { onListEnded(failed); }) {}

void LoaderTextureAtlasFile::load() {
  if (_textureManager.isTextureAtlas(_path)) return loadComplete();
  readFiles({FileInfo(_path), FileInfo(_pathXml, FileInfo::STRING_TYPE)});
}

void LoaderTextureAtlasFile::readFiles(std::vector<FileInfo> files) {
  _list = _fileManager.createFilesFromFileInfoList(std::move(files), false);
  _outcome.listenTo(_list);
  _list->load();
}

void LoaderTextureAtlasFile::onListEnded(bool failed) {
  // The list moves from _list to the local, which keeps it alive through onFilesArrived until it
  // is unloaded.
  const auto list = takeRead(_list, failed, "cannot read the atlas " + _path + " or its description " + _pathXml);
  if (!list) return;
  _progress = PROGRESS_FILES_ARRIVED;
  onFilesArrived(*list);
  list->unload();
}

void LoaderTextureAtlasFile::onFilesArrived(FileList& files) {
  // Checked again because the atlas may have been registered while the files were being read.
  if (_textureManager.isTextureAtlas(_path)) return loadComplete();
  // Picture and description are both taken out as values of their own, since onListEnded unloads
  // the list as soon as this returns.
  TextureData data = dataOf(files.getLoadedFile(_path)->takeContent());
  std::string description = files.getLoadedFile(_pathXml)->content().text();
  _textureManager.createTexture(_path, true, std::move(data), std::move(description), TextureManager::PRIORITY_LOW,
                                endWhenCreated());
}

std::string LoaderTextureAtlasFile::describe(const std::string& error) const {
  const std::string_view refused = TextureManager::DESCRIPTION_REFUSED;
  // Puts the description's path in place of the manager's marker: the marker followed by "bad
  // region" becomes "a.xml: bad region" when _pathXml is "a.xml". Other errors pass unchanged.
  return error.starts_with(refused) ? _pathXml + ": " + error.substr(refused.size()) : error;
}

// Leaves out the base's check for a registered atlas, because here that atlas is the one to fill.
void RestoreLoaderTextureAtlasFile::load() { readFiles({FileInfo(_path)}); }

void RestoreLoaderTextureAtlasFile::onFilesArrived(FileList& files) {
  if (_textureManager.isTextureAtlas(_path)) {
    const auto atlas = _textureManager.getTextureAtlas(_path);
    if (auto* root = atlas && atlas->texture() ? atlas->texture()->root() : nullptr)
      upload(*root, files.getLoadedFile(_path)->content());
  }
  // Completes with or without an upload, so an atlas removed in the meantime is not a failure.
  loadComplete();
}

}  // namespace pelloria
