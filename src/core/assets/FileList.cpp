/*
 * Gets a file from the manager for each description, starts the ones not yet loaded and counts
 * their completes. _listLoader holds those being waited for, while _listLoadedFile keeps the files
 * by name for later lookup. The last complete or the first error ends the wait, and the listeners
 * come off before the list reports.
 */
#include "core/assets/FileList.h"

#include "core/ErrorLog.h"
#include "core/assets/IFile.h"
#include "core/assets/IFileManager.h"

namespace pelloria {

// _countLoad reads the size before _list takes the vector; this holds because _countLoad is
// declared first.
FileList::FileList(IFileManager& fileManager, std::vector<FileInfo> list, bool cache)
    : _cash(cache),
      _countLoad(static_cast<int>(list.size())),
      _fileManager(fileManager),
      _list(std::move(list)),
      _completeListener(platform::makeListener([this](platform::Event&) { onFileComplete(); })),
      _errorListener(platform::makeListener([this](platform::Event&) { onFileError(); })) {}

FileList::~FileList() { stopListening(); }

void FileList::load() {
  for (const FileInfo& info : _list) {
    auto file = _fileManager.createFileFromFileInfo(info, _cash);
    if (file->isLoaded()) {
      ++_countLoaded;
    } else {
      _listLoader.push_back(file);
      file->addEventListener(platform::Event::COMPLETE, _completeListener);
      file->addEventListener(platform::Event::ERROR, _errorListener);
    }
    _listLoadedFile[info.name()] = std::move(file);
  }
  // Started only once all are recorded and subscribed: a file may report within its load.
  const auto started = _listLoader;
  // The copy is needed because onFileComplete() and onFileError() empty _listLoader, which may
  // happen during this loop.
  for (const auto& file : started) file->load();
  if (_listLoader.empty() && isLoaded()) dispatchEventWith(platform::Event::COMPLETE);
}

void FileList::stopListening() {
  for (const auto& file : _listLoader) {
    file->removeEventListener(platform::Event::COMPLETE, _completeListener);
    file->removeEventListener(platform::Event::ERROR, _errorListener);
  }
}

void FileList::onFileComplete() {
  if (++_countLoaded < _countLoad) return;
  stopListening();
  _listLoader.clear();
  dispatchEventWith(platform::Event::COMPLETE);
}

// Unloads the files the list waited for, finished ones included, which drops requests still
// running. Files already loaded when load() asked for them are left alone.
void FileList::onFileError() {
  stopListening();
  const auto started = std::move(_listLoader);
  _listLoader.clear();
  for (const auto& file : started) file->unload();
  dispatchEventWith(platform::Event::ERROR);
}

void FileList::unload() {
  _list.clear();
  _listLoader.clear();
  // Cached files stay loaded in the manager for others to use.
  if (!_cash)
    for (const auto& [name, file] : _listLoadedFile) file->unload();
  _listLoadedFile.clear();
  _unloaded = true;
}

bool FileList::isLoaded() const {
  if (_unloaded) return false;
  for (const auto& [name, file] : _listLoadedFile)
    if (!file->isLoaded()) return false;
  return true;
}

std::shared_ptr<IFile> FileList::getLoadedFile(const std::string& name) const {
  const auto found = _listLoadedFile.find(name);
  if (found != _listLoadedFile.end()) return found->second;
  ErrorLog::add(FILE_NOT_FOUNDED);
  return nullptr;
}

}  // namespace pelloria

