#include "core/assets/LoaderFile.h"

#include "core/assets/IFile.h"
#include "core/assets/IFileManager.h"

namespace pelloria {

LoaderFile::LoaderFile(IFileManager& fileManager, std::string resourceId, std::string path, int type)
    : Loader(fileManager, std::move(resourceId), std::move(path)),
      _type(type),
      _completeListener(platform::makeListener([this](platform::Event&) { onFileEnded(false); })),
      _errorListener(platform::makeListener([this](platform::Event&) { onFileEnded(true); })) {}

LoaderFile::~LoaderFile() = default;

void LoaderFile::load() {
  _file = _fileManager.createFileFromFileInfo(FileInfo(_path, _type), _type != FileInfo::STRING_TYPE);
  _file->addEventListener(platform::Event::COMPLETE, _completeListener);
  _file->addEventListener(platform::Event::ERROR, _errorListener);
  _file->load();
}

void LoaderFile::onFileEnded(bool failed) {
  const auto file = std::move(_file);
  file->removeEventListener(platform::Event::COMPLETE, _completeListener);
  file->removeEventListener(platform::Event::ERROR, _errorListener);
  if (failed) {
    file->unload();
    loadError("cannot read " + file->path());
    return;
  }
  _content = file->content();
  loadComplete();
}

const FileContent& ResourceFile::content() const { return static_cast<const LoaderFile&>(*_loader).content(); }

}  // namespace pelloria
