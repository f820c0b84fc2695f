#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pelloria::platform {

// The outcome of reading an application file: its bytes, or an error that names the path.
struct FileResult {
  std::string path;  // as asked for, relative to the application folder
  std::string error;
  std::vector<std::uint8_t> bytes;

  bool ok() const { return error.empty(); }
  std::string text() const { return {bytes.begin(), bytes.end()}; }
};

}  // namespace pelloria::platform
