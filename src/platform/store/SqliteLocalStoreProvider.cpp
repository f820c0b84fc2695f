/*
 * Turns a (name, path) pair into a database file in the data folder and opens it through
 * SqliteLocalStore. A process-wide table of weak references lets later openers share a store while
 * someone still holds it. closeAll flushes and closes the stores still alive, then empties the
 * table.
 */
#include "platform/store/SqliteLocalStoreProvider.h"

#include <cstdlib>
#include <map>

#include "platform/crypto/Crypto.h"
#include "platform/store/SqliteLocalStore.h"

namespace pelloria::platform {
namespace {

constexpr std::size_t READABLE_NAME_LENGTH = 32;

std::filesystem::path environmentPath(const char* variable) {
  const char* value = std::getenv(variable);
  return value ? std::filesystem::path(value) : std::filesystem::path();
}

std::string readablePart(std::string_view name) {
  std::string readable;
  for (char c : name.substr(0, READABLE_NAME_LENGTH)) {
    bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    readable += safe ? c : '_';
  }
  return readable;
}

// One instance per file for the whole process: every opener of a store shares its image,
// whichever provider opened it.
std::map<std::filesystem::path, std::weak_ptr<SqliteLocalStore>>& openStores() {
  static std::map<std::filesystem::path, std::weak_ptr<SqliteLocalStore>> stores;
  return stores;
}

}  // namespace

std::filesystem::path SqliteLocalStoreProvider::defaultFolder() {
  if (auto folder = environmentPath("PELLORIA_DATA_DIR"); !folder.empty()) return folder;
  // An unset or relative XDG_DATA_HOME fails this test and falls through to HOME.
  if (auto data = environmentPath("XDG_DATA_HOME"); data.is_absolute()) return data / "pelloria";
  if (auto home = environmentPath("HOME"); !home.empty()) return home / ".local" / "share" / "pelloria";
  return std::filesystem::current_path() / "pelloria-data";
}

SqliteLocalStoreProvider::SqliteLocalStoreProvider(std::filesystem::path folder) : _folder(std::move(folder)) {}

std::filesystem::path SqliteLocalStoreProvider::fileFor(std::string_view name,
                                                        const std::optional<std::string>& path) const {
  // The length prefix keeps ("ab", "c") and ("a", "bc") apart; "~" marks the default path.
  std::string identity = std::to_string(name.size()) + ":" + std::string(name) + (path ? "|" + *path : "~");
  // Different names can share a readable part, as "a/b" and "a?b" both give "a_b"; the digest of
  // the identity tells their files apart.
  return _folder / (readablePart(name) + "-" + crypto::md5Hex(identity) + ".sqlite");
}

LocalStoreOpening SqliteLocalStoreProvider::open(std::string_view name, const std::optional<std::string>& path) {
  // The table is keyed by absolute path, so a relative and an absolute folder setting can meet at
  // one entry.
  std::filesystem::path file = std::filesystem::absolute(fileFor(name, path));
  std::weak_ptr<SqliteLocalStore>& shared = openStores()[file];
  if (auto store = shared.lock()) return LocalStoreOpening::opened(store);
  LocalStoreOpening opening = SqliteLocalStore::open(file);
  // A failed opening stores null here, so the next open finds nothing to lock and tries the file
  // again.
  shared = std::static_pointer_cast<SqliteLocalStore>(opening.store);
  return opening;
}

void SqliteLocalStoreProvider::closeAll() {
  for (const auto& [file, shared] : openStores())
    if (const auto store = shared.lock()) store->close();
  // Holders may keep closed stores alive, so the entries must go or a later open would hand one
  // out again.
  openStores().clear();
}

}  // namespace pelloria::platform
