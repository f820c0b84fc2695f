#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace pelloria::testing {

// A fresh folder of its own under the system's temporary folder, removed with the object, so
// tests running side by side (and several checkouts' test runs) never share files.
class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix = "pelloria") {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder like " + pattern);
    _path = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return _path; }
  operator const std::filesystem::path&() const { return _path; }  // NOLINT: reads as a path

 private:
  std::filesystem::path _path;
};

}  // namespace pelloria::testing
