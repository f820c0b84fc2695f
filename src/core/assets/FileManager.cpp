/*
 * Makes files from their descriptions and keeps the cached ones by name. createFileFromFileInfo()
 * looks in the cache first, then puts the root path in front of the url and lets makeFile() choose
 * the class. loadIcon() goes its own way, with no cache and no root path, and holds the file in
 * _icons until it completes or fails.
 */
#include "core/assets/FileManager.h"

#include <algorithm>

#include "core/ErrorLog.h"
#include "core/assets/FileBinary.h"
#include "core/assets/FileImage.h"
#include "core/assets/FileInfo.h"
#include "core/assets/FileList.h"
#include "platform/display/NativeContainer.h"

namespace pelloria {

FileManager::FileManager(std::shared_ptr<const FileSource> source)
    : _source(std::move(source)), _iconEnded(platform::makeListener([this](platform::Event& event) {
        std::erase_if(_icons, [&](const auto& icon) { return icon.get() == event.currentTarget(); });
      })) {}

void FileManager::initialize() {
  _listFiles.clear();
  _rootPath.clear();
}

std::shared_ptr<IFile> FileManager::makeFile(FileInfo file, std::shared_ptr<const FileSource> source) {
  // An empty url is only reported; a file is still made.
  if (file.url().empty()) ErrorLog::add("name not found");
  if (file.type() == FileInfo::IMAGE_TYPE) return std::make_shared<FileImage>(std::move(file), std::move(source));
  return std::make_shared<FileBinary>(std::move(file), std::move(source));
}

// The cache is consulted even when the cache argument is false; the flag only decides whether a
// new file is kept.
std::shared_ptr<IFile> FileManager::createFileFromFileInfo(FileInfo file, bool cache, bool addRoot) {
  // A cached file that gave up (unloaded) is made afresh: asking again is a new chance.
  if (auto cached = getFile(file.name()); cached && cached->file()) return cached;
  // Only the url changes: with root "assets/", "a.png" is read from "assets/a.png" but cached as
  // "a.png". No slash is added between the two.
  if (addRoot) file.addRootPath(_rootPath);
  const std::string name = file.name();
  auto made = makeFile(std::move(file), _source);
  if (cache) _listFiles[name] = made;
  return made;
}

std::shared_ptr<FileList> FileManager::createFilesFromFileInfoList(std::vector<FileInfo> files, bool cache) {
  return std::make_shared<FileList>(*this, std::move(files), cache);
}

std::shared_ptr<IFile> FileManager::getFile(const std::string& name) const {
  const auto found = _listFiles.find(name);
  return found == _listFiles.end() ? nullptr : found->second;
}

FileInfo FileManager::createFileInfo(const std::string& name) const { return FileInfo(name); }

std::shared_ptr<platform::NativeContainer> FileManager::loadIcon(const std::string& name, int width, int height,
                                                                 const std::string& align, bool smoothing) {
  auto container = platform::NativeContainer::create();
  auto icon = std::make_shared<FileImage>(FileInfo(name), _source, container, width, height, align, smoothing);
  icon->addEventListener(platform::Event::COMPLETE, _iconEnded);
  icon->addEventListener(platform::Event::ERROR, _iconEnded);
  // Stored before loading: an icon that ended within load() would otherwise be added after
  // _iconEnded had run, and stay there.
  _icons.push_back(icon);
  icon->load();
  return container;
}

}  // namespace pelloria
