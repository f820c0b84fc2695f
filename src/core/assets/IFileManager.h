#pragma once

#include <memory>
#include <string>
#include <vector>

namespace pelloria::platform {
class NativeContainer;
}

namespace pelloria {

class FileInfo;
class FileList;
class FileSource;
class IFile;

// Turns the names of the application's files into loadable files and caches them by name. The
// start-up sets the root path, the folder put in front of every name, once the modules are
// initialised and before preloading. After start-up the data files are read as
//   fileManager->getFile("assets/config/levels.xml")->content().text()
class IFileManager {
 public:
  static constexpr const char* NAME = "com.quorvia.core.assets::IFileManager";

  virtual ~IFileManager() = default;
  virtual void initialize() = 0;
  virtual void destroy() = 0;
  virtual const std::string& rootPath() const = 0;
  virtual void setRootPath(const std::string& rootPath) = 0;

  // The file cached under the description's name whatever its state, else a new file (cached
  // under the name when asked) whose url is the root path and the name. Not started.
  virtual std::shared_ptr<IFile> createFileFromFileInfo(FileInfo file, bool cache = true, bool addRoot = true) = 0;
  virtual std::shared_ptr<FileList> createFilesFromFileInfoList(std::vector<FileInfo> files, bool cache = false) = 0;
  virtual bool isLoadedFile(const std::string& name) const = 0;
  // The cached file under exactly the name as listed (no root path), or null.
  virtual std::shared_ptr<IFile> getFile(const std::string& name) const = 0;
  virtual FileInfo createFileInfo(const std::string& name) const = 0;
  // A container of the runtime's display list that shows the picture of the name (read as it
  // is, neither cached nor under the root path) once it has loaded, fitted into the box.
  virtual std::shared_ptr<platform::NativeContainer> loadIcon(const std::string& name, int width = -1, int height = -1,
                                                              const std::string& align = "center",
                                                              bool smoothing = false) = 0;
  // The road every file of the pipeline is read by, also for files made outside the manager.
  virtual std::shared_ptr<const FileSource> fileSource() const = 0;
};

}  // namespace pelloria
