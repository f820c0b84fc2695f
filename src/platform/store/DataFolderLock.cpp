/*
 * Takes the folder's lock without waiting and returns an object in every case, whose outcome tells
 * whether the lock is held. The open descriptor is the lock: it stays open exactly as long as a
 * Held object lives.
 */
#include "platform/store/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace pelloria::platform {

namespace {

constexpr const char* LOCK_FILE = ".lock";

int openLockFile(const std::filesystem::path& file) {
  // Never follows a link: the lock is the folder's own file.
  const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (descriptor >= 0 || (errno != EACCES && errno != EROFS)) return descriptor;
  // Without O_CREAT this works only when the file already exists.
  return ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);  // a lock needs no write access
}

}  // namespace

std::unique_ptr<DataFolderLock> DataFolderLock::take(const std::filesystem::path& folder) {
  const auto made = [](int descriptor, Outcome outcome, std::string error) {
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(descriptor, outcome, std::move(error)));
  };
  std::error_code ignored;
  // A failure is ignored here because opening the file then fails and gives the error to report.
  std::filesystem::create_directories(folder, ignored);
  const std::filesystem::path file = folder / LOCK_FILE;
  const int descriptor = openLockFile(file);
  if (descriptor < 0) return made(-1, Outcome::Unlockable, file.string() + ": " + std::strerror(errno));
  // flock belongs to the opening, not the process, so a second take in the same process is Busy as
  // well.
  if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) return made(descriptor, Outcome::Held, {});
  // Saved first, since close may overwrite errno.
  const int error = errno;
  ::close(descriptor);
  if (error == EWOULDBLOCK) return made(-1, Outcome::Busy, "another game is using the data folder " + folder.string());
  return made(-1, Outcome::Unlockable, file.string() + ": " + std::strerror(error));
}

DataFolderLock::DataFolderLock(int descriptor, Outcome outcome, std::string error)
    : _descriptor(descriptor), _outcome(outcome), _error(std::move(error)) {}

DataFolderLock::~DataFolderLock() {
  if (_descriptor >= 0) ::close(_descriptor);
}

}  // namespace pelloria::platform
