#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/assets/FileInfo.h"
#include "platform/events/EventDispatcher.h"

namespace pelloria {

class IFile;
class IFileManager;

// Loads a few files together and reports one "complete" or one "error" for all of them. The
// manager must outlive the list (both belong to the asset pipeline for the whole run).
class FileList : public platform::EventDispatcher {
 public:
  static constexpr const char* FILE_NOT_FOUNDED = "file not founded";

  FileList(IFileManager& fileManager, std::vector<FileInfo> list, bool cache = false);
  ~FileList() override;

  void load();
  void unload();
  bool isLoaded() const;
  // The file made for the description of that name, loaded or not.
  std::shared_ptr<IFile> getLoadedFile(const std::string& name) const;

 private:
  void onFileComplete();
  void onFileError();
  void stopListening();

  bool _cash;
  int _countLoad;
  int _countLoaded = 0;
  IFileManager& _fileManager;
  std::vector<FileInfo> _list;
  std::vector<std::shared_ptr<IFile>> _listLoader;
  std::map<std::string, std::shared_ptr<IFile>, std::less<>> _listLoadedFile;
  bool _unloaded = false;
  platform::Listener _completeListener;
  platform::Listener _errorListener;
};

}  // namespace pelloria
