#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/assets/IFileManager.h"
#include "platform/events/EventDispatcher.h"

namespace pelloria::platform {
class IRuntime;
}

namespace pelloria {

// The file manager: the root path and the cache of files by name. Files read through one
// FileSource over the runtime. A cached file stays for the whole run, whatever happens to it.
class FileManager : public IFileManager {
 public:
  explicit FileManager(std::shared_ptr<const FileSource> source);

  void initialize() override;
  void destroy() override { _listFiles.clear(); }
  const std::string& rootPath() const override { return _rootPath; }
  void setRootPath(const std::string& rootPath) override { _rootPath = rootPath; }

  std::shared_ptr<IFile> createFileFromFileInfo(FileInfo file, bool cache = true, bool addRoot = true) override;
  std::shared_ptr<FileList> createFilesFromFileInfoList(std::vector<FileInfo> files, bool cache = false) override;
  bool isLoadedFile(const std::string& name) const override { return _listFiles.contains(name); }
  std::shared_ptr<IFile> getFile(const std::string& name) const override;
  FileInfo createFileInfo(const std::string& name) const override;
  std::shared_ptr<platform::NativeContainer> loadIcon(const std::string& name, int width = -1, int height = -1,
                                                      const std::string& align = "center",
                                                      bool smoothing = false) override;
  std::shared_ptr<const FileSource> fileSource() const override { return _source; }

  // A file of the kind its type asks for (an image file for type 1), not cached.
  static std::shared_ptr<IFile> makeFile(FileInfo file, std::shared_ptr<const FileSource> source);

 private:
  std::shared_ptr<const FileSource> _source;
  std::map<std::string, std::shared_ptr<IFile>, std::less<>> _listFiles;
  std::string _rootPath;
  // Icons being read: held until their file ends.
  std::vector<std::shared_ptr<IFile>> _icons;
  platform::Listener _iconEnded;
};

}  // namespace pelloria
