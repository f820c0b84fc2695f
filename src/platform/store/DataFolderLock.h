#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace pelloria::platform {

// One game per data folder. Each game reads its stores whole at start and writes its own copy
// back, so a second game on the same folder would overwrite the first one's progress. The lock
// is an exclusive lock on the file ".lock" in the folder, held while the object lives and let go
// by the system when the process ends, however it ends.
class DataFolderLock {
 public:
  enum class Outcome {
    Held,        // ours until destroyed
    Busy,        // another process holds it
    Unlockable,  // no lock file can be had (a read-only folder): nothing can be written there either
  };

  // Creates the folder when it is missing.
  static std::unique_ptr<DataFolderLock> take(const std::filesystem::path& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  Outcome outcome() const { return _outcome; }
  const std::string& error() const { return _error; }

 private:
  DataFolderLock(int descriptor, Outcome outcome, std::string error);

  int _descriptor;
  Outcome _outcome;
  std::string _error;
};

}  // namespace pelloria::platform
