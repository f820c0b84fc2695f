#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace pelloria::platform {

// Makes a folder and its files read-only for the scope, as a full disk image or a copied-back
// backup can leave them. Root ignores file modes, so a test running as root also takes the
// identity of "nobody" for the scope.
class ReadOnlyFolder {
 public:
  static constexpr uid_t NOBODY = 65534;

  explicit ReadOnlyFolder(std::filesystem::path folder) : _folder(std::move(folder)) {
    for (const auto& entry : std::filesystem::directory_iterator(_folder)) chmod(entry.path().c_str(), 0444);
    chmod(_folder.c_str(), 0555);
    if (geteuid() == 0 && seteuid(NOBODY) == 0) _wasRoot = true;
  }
  ~ReadOnlyFolder() {
    if (_wasRoot) static_cast<void>(seteuid(0));
    chmod(_folder.c_str(), 0755);
    for (const auto& entry : std::filesystem::directory_iterator(_folder)) chmod(entry.path().c_str(), 0644);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

 private:
  std::filesystem::path _folder;
  bool _wasRoot = false;
};

}  // namespace pelloria::platform
