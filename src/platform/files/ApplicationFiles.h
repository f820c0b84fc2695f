#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/files/FileResult.h"

namespace pelloria::platform {

class IRuntime;

// Reads the files shipped in the application folder, named by paths relative to it. A path
// that is absolute, climbs out with "..", or names a scheme is refused and never read.
class ApplicationFiles {
 public:
  // The folder may end in "/"; an empty one is the working folder.
  explicit ApplicationFiles(std::string applicationDirectory);

  FileResult read(std::string_view relativePath) const;
  // Reads on the runtime's worker pool; onDone gets the outcome on the main thread at the start
  // of a later frame, unless the owner is gone by then.
  void readAsync(IRuntime& runtime, std::string relativePath, std::function<void(FileResult)> onDone,
                 std::weak_ptr<const void> owner = {}) const;

  // The largest file of the path's kind that read() takes (docs/formats.md lists them).
  static std::uint64_t capFor(std::string_view path);

  // Why the path is refused, or "" when it is acceptable.
  static std::string refusal(std::string_view path);

  const std::string& applicationDirectory() const { return _directory; }

 private:
  std::string fullPath(const std::string& relativePath) const;

  std::string _directory;
};

}  // namespace pelloria::platform
