#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace pelloria::platform {

// A file of "key = value" lines. Each line is split at its first "=" (Base64 values end with
// "=" themselves) and white space around key and value is dropped; blank lines and lines
// starting with "#" are skipped. Values may be secrets, so the outcome names lines by number.
class SettingsFile {
 public:
  using Values = std::map<std::string, std::string, std::less<>>;

  struct Outcome {
    bool read = false;
    // Why a file that is there was refused (too large, not a regular file); "" when it is
    // simply missing or was read.
    std::string error;
    std::vector<int> linesWithoutKey;
  };

  // Adds the file's values over those already in values.
  static Outcome read(const std::filesystem::path& file, Values& values);
};

}  // namespace pelloria::platform
