#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/store/LocalStoreMap.h"

struct sqlite3;

namespace pelloria::platform {

struct LocalStoreOpening;

// A local store kept in one SQLite database file. A flush commits the changes of the image in
// one transaction (WAL, synchronous=FULL), so a flushed value survives a crash or a kill and a
// failed flush leaves the previous copy whole. SQLite never asks for room, so flushes are
// Written or Failed, never Pending. A row of a kind this build does not know is left unread
// on the device; writing its key first copies it to the table "set_aside".
class SqliteLocalStore : public LocalStoreMap {
 public:
  // Far above what the game's stores grow to; a larger file, or one that is not a regular file,
  // is refused unopened.
  static constexpr std::uintmax_t MAX_FILE_BYTES = 256u * 1024 * 1024;

  // A file that is not a database, or fails its integrity check, is renamed to
  // "<file>.corrupt-<time>" and replaced with an empty database; the opening reports why and
  // where it went, or fails when the folder does not let it move. A file that can be read but
  // not written opens read-only.
  static LocalStoreOpening open(const std::filesystem::path& file);

  FlushResult flush() override;
  FlushResult clear() override;
  // Writes what is left and closes the database: the journal is folded into the file and
  // removed, so the file alone holds every value. Later flushes fail.
  FlushResult close();

 private:
  struct Closer {
    void operator()(sqlite3* database) const;
  };
  using Database = std::unique_ptr<sqlite3, Closer>;

  SqliteLocalStore(Database database, std::set<std::string, std::less<>> unreadKeys);
  std::string writeChanges();

  Database _database;
  std::set<std::string, std::less<>> _unreadKeys;
};

}  // namespace pelloria::platform
