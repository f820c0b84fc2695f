/*
 * Reads application files into memory in stages that stop at the first error. The path text is
 * judged first, without touching the disk; then the file is opened, its kind and size are checked
 * on the open descriptor, and its bytes are read in chunks. Errors travel as text in the result,
 * where an empty text means success. The asynchronous read runs the same steps in the background
 * and hands over the result afterwards.
 */
#include "platform/files/ApplicationFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/runtime/IRuntime.h"

namespace pelloria::platform {

namespace {

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// "scheme:" as in an address: a letter, then letters, digits, "+", "-" or ".". A drive letter
// ("C:") is one too.
bool namesScheme(std::string_view path) {
  const auto colon = path.find(':');
  // The cast matters: isalpha on a negative char is undefined.
  if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(path[0])))
    return false;
  return std::all_of(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(colon), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
  });
}

// Compares whole segments: "a/../b" splits into "a", ".." and "b" and is caught, while "a..b" is
// one segment and passes.
bool climbsOut(std::string_view path) {
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = start;
    while (end < path.size() && !isSeparator(path[end])) ++end;
    if (path.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

std::string quoted(std::string_view path) { return "\"" + std::string(path) + "\""; }

// Closes the descriptor on every way out.
class Descriptor {
 public:
  explicit Descriptor(int fd) : _fd(fd) {}
  ~Descriptor() {
    if (_fd >= 0) ::close(_fd);
  }
  // A copy would close the same descriptor twice.
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return _fd; }

 private:
  int _fd;
};

std::string failure(std::string_view path, const char* reason) { return "cannot read " + quoted(path) + ": " + reason; }

// The whole file, or an error naming the path. Opened without blocking, so a FIFO or a device
// in a file's place is refused rather than waited on; an oversized file is refused before any
// memory is taken for it.
std::string readWhole(const std::string& fullPath, std::string_view path, std::vector<std::uint8_t>& bytes) {
  const Descriptor file(::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.get() < 0) return failure(path, std::strerror(errno));
  struct stat info {};
  // Asks the open descriptor, not the path, so the checks hold for the very file that is read even
  // if the path is replaced meanwhile.
  if (::fstat(file.get(), &info) != 0) return failure(path, std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return failure(path, "it is not a regular file");
  const auto size = static_cast<std::uint64_t>(info.st_size);
  if (const std::uint64_t cap = ApplicationFiles::capFor(path); size > cap)
    return "refused " + quoted(path) + ": it is " + std::to_string(size) + " bytes, more than the " +
           std::to_string(cap) + " such a file may have";
  bytes.reserve(static_cast<std::size_t>(size));
  std::uint8_t chunk[64 * 1024];
  // With a size of 100000, full reads bring 65536 and 34464 bytes, and a third returns 0 to end
  // the loop.
  for (;;) {
    const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
    if (got == 0) return "";
    // A signal interrupted the read before any data came; trying again loses nothing.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return failure(path, std::strerror(errno));
    // Tested before the insert, so the buffer never outgrows the size checked against the cap.
    if (bytes.size() + static_cast<std::size_t>(got) > size)  // it grew while being read
      return failure(path, "it changed while it was read");
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
}

bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

ApplicationFiles::ApplicationFiles(std::string applicationDirectory) : _directory(std::move(applicationDirectory)) {}

std::uint64_t ApplicationFiles::capFor(std::string_view path) {
  constexpr std::uint64_t MiB = 1024 * 1024;
  struct Cap {
    std::string_view ending;
    std::uint64_t bytes;
  };
  // Room for many times what the game ships of each kind, far below what would strain memory.
  static constexpr Cap CAPS[] = {
      {"levels.xml", 16 * MiB}, {".xml", 4 * MiB},  {".conf", MiB}, {".atf", 64 * MiB},
      {".png", 64 * MiB},       {".jpg", 64 * MiB}, {".mp3", 32 * MiB},   {".wav", 32 * MiB},
  };
  // The first match wins, so "levels.xml" must stand before ".xml": "data/levels.xml" gets 16 MiB,
  // "data/a.xml" 4 MiB. Case counts, so "a.PNG" falls through to the default.
  for (const Cap& cap : CAPS)
    if (endsWith(path, cap.ending)) return cap.bytes;
  return 4 * MiB;
}

// The order matters: the empty test comes first because front() needs a character.
std::string ApplicationFiles::refusal(std::string_view path) {
  if (path.empty()) return "refused an empty path: it names no application file";
  // open() takes a C string and would stop at the NUL, reading another file than the one named.
  if (path.find('\0') != std::string_view::npos) return "refused a path with a NUL character in it";
  if (isSeparator(path.front()))
    return "refused " + quoted(path) + ": it is absolute, and application files are named relative to their folder";
  if (namesScheme(path)) return "refused " + quoted(path) + ": it names a scheme, and application files are plain paths";
  if (climbsOut(path)) return "refused " + quoted(path) + ": it climbs out of the application folder with \"..\"";
  return "";
}

FileResult ApplicationFiles::read(std::string_view relativePath) const {
  FileResult result{std::string(relativePath), refusal(relativePath), {}};
  if (!result.ok()) return result;
  // Runs only after refusal() accepted the path, as readWhole() does not check its text.
  result.error = readWhole(fullPath(result.path), result.path, result.bytes);
  if (!result.ok()) result.bytes.clear();  // never half a file
  return result;
}

std::string ApplicationFiles::fullPath(const std::string& relativePath) const {
  // Adding "/" to an empty folder would turn the relative path into an absolute one.
  if (_directory.empty()) return relativePath;
  return _directory.back() == '/' ? _directory + relativePath : _directory + "/" + relativePath;
}

void ApplicationFiles::readAsync(IRuntime& runtime, std::string relativePath, std::function<void(FileResult)> onDone,
                                 std::weak_ptr<const void> owner) const {
  // Shared by both callbacks: the background one fills it, the later one moves it out.
  auto result = std::make_shared<FileResult>();
  runtime.runInBackground(
      [files = *this, path = std::move(relativePath), result] { *result = files.read(path); },
      [result, onDone = std::move(onDone)] {
        if (onDone) onDone(std::move(*result));
      },
      std::move(owner));
}

}  // namespace pelloria::platform
