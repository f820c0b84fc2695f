#include "platform/store/SqliteLocalStore.h"

#include <system_error>

#include <sqlite3.h>

#include "platform/store/ILocalStoreProvider.h"

namespace pelloria::platform {
namespace {

constexpr int BUSY_TIMEOUT_MS = 2000;

constexpr const char* SCHEMA =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"
    " WITHOUT ROWID;";

// The kind column holds the LocalValue alternative's index.
enum Kind { TEXT = 0, INTEGER = 1, NUMBER = 2, BOOLEAN = 3 };

class Statement {
 public:
  Statement(sqlite3* database, const char* sql) { sqlite3_prepare_v2(database, sql, -1, &_statement, nullptr); }
  ~Statement() { sqlite3_finalize(_statement); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  sqlite3_stmt* get() const { return _statement; }
  void bindText(int index, std::string_view text) {
    sqlite3_bind_text(_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  void bindValue(int index, const LocalValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) bindText(index, *text);
    else if (const auto* integer = std::get_if<std::int64_t>(&value)) sqlite3_bind_int64(_statement, index, *integer);
    else if (const auto* number = std::get_if<double>(&value)) sqlite3_bind_double(_statement, index, *number);
    else sqlite3_bind_int(_statement, index, std::get<bool>(value) ? 1 : 0);
  }
  // SQLITE_DONE or SQLITE_ROW on success; the statement is ready to run again afterwards.
  int run() {
    int code = _statement ? sqlite3_step(_statement) : SQLITE_ERROR;
    if (code != SQLITE_ROW) sqlite3_reset(_statement);
    return code;
  }

 private:
  sqlite3_stmt* _statement = nullptr;
};

std::string columnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, sqlite3_column_bytes(statement, column)) : std::string();
}

std::optional<LocalValue> columnValue(sqlite3_stmt* statement, int kind) {
  switch (kind) {
    case TEXT: return LocalValue(columnText(statement, 2));
    case INTEGER: return LocalValue(static_cast<std::int64_t>(sqlite3_column_int64(statement, 2)));
    case NUMBER: return LocalValue(sqlite3_column_double(statement, 2));
    case BOOLEAN: return LocalValue(sqlite3_column_int(statement, 2) != 0);
    default: return std::nullopt;  // not written by us: skipped rather than guessed
  }
}

struct Attempt {
  std::unique_ptr<sqlite3, void (*)(sqlite3*)> database{nullptr, [](sqlite3* d) { sqlite3_close_v2(d); }};
  std::map<std::string, LocalValue, std::less<>> values;
  std::string error;
  bool corrupt = false;
};

bool fail(Attempt& attempt, int code) {
  attempt.error = attempt.database ? sqlite3_errmsg(attempt.database.get()) : sqlite3_errstr(code);
  attempt.corrupt = code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
  return false;
}

bool passesQuickCheck(Attempt& attempt) {
  Statement check(attempt.database.get(), "PRAGMA quick_check");
  int code = check.run();
  if (code != SQLITE_ROW) return fail(attempt, code);
  std::string verdict = columnText(check.get(), 0);
  if (verdict == "ok") return true;
  attempt.error = "integrity check failed: " + verdict;
  attempt.corrupt = true;
  return false;
}

bool loadEntries(Attempt& attempt) {
  Statement select(attempt.database.get(), "SELECT key, kind, value FROM entries");
  int code = SQLITE_ROW;
  while ((code = select.run()) == SQLITE_ROW) {
    if (auto value = columnValue(select.get(), sqlite3_column_int(select.get(), 1))) {
      attempt.values.insert_or_assign(columnText(select.get(), 0), std::move(*value));
    }
  }
  return code == SQLITE_DONE || fail(attempt, code);
}

Attempt attemptOpen(const std::filesystem::path& file) {
  Attempt attempt;
  sqlite3* raw = nullptr;
  int code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  attempt.database.reset(raw);
  if (code != SQLITE_OK) {
    fail(attempt, code);
    return attempt;
  }
  sqlite3_busy_timeout(raw, BUSY_TIMEOUT_MS);
  code = sqlite3_exec(raw, SCHEMA, nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) fail(attempt, code);
  else if (passesQuickCheck(attempt)) loadEntries(attempt);
  return attempt;
}

// Keeps the broken copy for inspection instead of deleting what may be the player's data.
void setAside(const std::filesystem::path& file) {
  std::error_code ignored;
  std::filesystem::path corrupt = file;
  corrupt += ".corrupt";
  std::filesystem::rename(file, corrupt, ignored);
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::path companion = file;
    companion += suffix;
    std::filesystem::remove(companion, ignored);
  }
}

}  // namespace

void SqliteLocalStore::Closer::operator()(sqlite3* database) const { sqlite3_close_v2(database); }

SqliteLocalStore::SqliteLocalStore(Database database) : _database(std::move(database)) {}

LocalStoreOpening SqliteLocalStore::open(const std::filesystem::path& file) {
  LocalStoreOpening opening;
  std::error_code folderError;
  std::filesystem::create_directories(file.parent_path(), folderError);
  if (folderError) {
    opening.error = "cannot create " + file.parent_path().string() + ": " + folderError.message();
    return opening;
  }
  Attempt attempt = attemptOpen(file);
  if (attempt.corrupt) {
    opening.corruption = attempt.error;
    attempt.database.reset();
    setAside(file);
    attempt = attemptOpen(file);
  }
  if (!attempt.error.empty()) {
    opening.error = attempt.error;
    return opening;
  }
  auto store = std::shared_ptr<SqliteLocalStore>(new SqliteLocalStore(Database(attempt.database.release())));
  store->load(std::move(attempt.values));
  opening.store = std::move(store);
  return opening;
}

std::string SqliteLocalStore::writeChanges() {
  sqlite3* database = _database.get();
  Statement wipe(database, "DELETE FROM entries");
  Statement upsert(database, "INSERT OR REPLACE INTO entries(key, kind, value) VALUES(?1, ?2, ?3)");
  Statement erase(database, "DELETE FROM entries WHERE key = ?1");
  if (wasCleared() && wipe.run() != SQLITE_DONE) return sqlite3_errmsg(database);
  for (const std::string& key : changedKeys()) {
    auto found = values().find(key);
    int code = SQLITE_DONE;
    if (found == values().end()) {
      erase.bindText(1, key);
      code = erase.run();
    } else {
      upsert.bindText(1, key);
      sqlite3_bind_int(upsert.get(), 2, static_cast<int>(found->second.index()));
      upsert.bindValue(3, found->second);
      code = upsert.run();
    }
    if (code != SQLITE_DONE) return sqlite3_errmsg(database);
  }
  return {};
}

FlushResult SqliteLocalStore::flush() {
  if (!hasChanges()) return FlushResult::written();
  sqlite3* database = _database.get();
  if (sqlite3_exec(database, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    return FlushResult::failed(sqlite3_errmsg(database));
  }
  std::string error = writeChanges();
  if (error.empty() && sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(database);
  }
  if (!error.empty()) {
    // The changes stay recorded, so the next flush tries them again.
    sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
    return FlushResult::failed(error);
  }
  forgetChanges();
  return FlushResult::written();
}

FlushResult SqliteLocalStore::clear() {
  clearValues();
  return flush();
}

}  // namespace pelloria::platform
