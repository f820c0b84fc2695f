/*
 * Loads one file through the file manager and keeps its content for the resource that wraps the
 * loader. The file is requested, listened to and started in load(); onFileEnded then copies the
 * content and reports the end.
 */
#include "core/assets/LoaderFile.h"

#include "core/assets/IFile.h"
#include "core/assets/IFileManager.h"

namespace pelloria {

LoaderFile::LoaderFile(IFileManager& fileManager, std::string resourceId, std::string path, int type)
    : Loader(fileManager, std::move(resourceId), std::move(path)),
      _type(type),
      _outcome([this](bool failed) { onFileEnded(failed); }) {}

LoaderFile::~LoaderFile() = default;

void LoaderFile::load() {
  _file = _fileManager.createFileFromFileInfo(FileInfo(_path, _type), _type != FileInfo::STRING_TYPE);
  // Listening comes first because a cached file that has already ended reports inside load().
  _outcome.listenTo(_file);
  _file->load();
}

void LoaderFile::onFileEnded(bool failed) {
  const auto file = takeRead(_file, failed, "cannot read " + _file->path());
  if (!file) return;
  _content = file->content();
  loadComplete();
}

// The cast is unchecked, so the wrapped loader must be a LoaderFile.
const FileContent& ResourceFile::content() const { return static_cast<const LoaderFile&>(*_loader).content(); }

}  // namespace pelloria
