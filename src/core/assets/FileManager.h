#pragma once

#include <string>

#include "core/assets/IFileManager.h"

namespace pelloria {

// The file manager. For now it keeps the root path; files and their cache come with the asset
// pipeline.
class FileManager : public IFileManager {
 public:
  void initialize() override { _rootPath.clear(); }
  void destroy() override {}
  const std::string& rootPath() const override { return _rootPath; }
  void setRootPath(const std::string& rootPath) override { _rootPath = rootPath; }

 private:
  std::string _rootPath;
};

}  // namespace pelloria
