#pragma once

#include <string>

namespace pelloria {

// Turns the names of the application's files into loadable files and caches them by name. The
// start-up sets the root path, the folder put in front of every name, once the modules are
// initialised and before preloading.
class IFileManager {
 public:
  static constexpr const char* NAME = "com.quorvia.core.assets::IFileManager";

  virtual ~IFileManager() = default;
  virtual void initialize() = 0;
  virtual void destroy() = 0;
  virtual const std::string& rootPath() const = 0;
  virtual void setRootPath(const std::string& rootPath) = 0;
};

}  // namespace pelloria
