#include "platform/store/SqliteLocalStore.h"

#include <cctype>
#include <chrono>
#include <system_error>

#include <sqlite3.h>

#include "platform/store/ILocalStoreProvider.h"
#include "platform/store/SetAsideName.h"

namespace pelloria::platform {
namespace {

constexpr int BUSY_TIMEOUT_MS = 2000;

constexpr const char* SCHEMA =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"
    " WITHOUT ROWID;"
    // A row of a kind we cannot read is copied here before its key is written over.
    "CREATE TABLE IF NOT EXISTS set_aside(key TEXT NOT NULL, kind INTEGER, value, set_aside_at INTEGER NOT NULL);";

// The kind column holds the LocalValue alternative's index.
enum Kind { TEXT = 0, INTEGER = 1, NUMBER = 2, BOOLEAN = 3 };

class Statement {
 public:
  Statement(sqlite3* database, const char* sql) : _prepared(sqlite3_prepare_v2(database, sql, -1, &_statement, nullptr)) {}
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
    // A statement that could not be prepared answers why (a file that is no database, say).
    int code = _statement ? sqlite3_step(_statement) : (_prepared == SQLITE_OK ? SQLITE_ERROR : _prepared);
    if (code != SQLITE_ROW) sqlite3_reset(_statement);
    return code;
  }

 private:
  sqlite3_stmt* _statement = nullptr;
  int _prepared;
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
    default: return std::nullopt;  // not written by us: left unread rather than guessed
  }
}

struct Attempt {
  std::unique_ptr<sqlite3, void (*)(sqlite3*)> database{nullptr, [](sqlite3* d) { sqlite3_close_v2(d); }};
  std::map<std::string, LocalValue, std::less<>> values;
  std::set<std::string, std::less<>> unreadKeys;  // rows of a kind we cannot read
  std::string error;
  bool corrupt = false;
  bool readOnly = false;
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
    if (auto value = columnValue(select.get(), sqlite3_column_int(select.get(), 1)))
      attempt.values.insert_or_assign(columnText(select.get(), 0), std::move(*value));
    else
      attempt.unreadKeys.insert(columnText(select.get(), 0));
  }
  return code == SQLITE_DONE || fail(attempt, code);
}

Attempt connect(const std::string& name, int flags) {
  Attempt attempt;
  sqlite3* raw = nullptr;
  const int code = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  attempt.database.reset(raw);
  if (code != SQLITE_OK) fail(attempt, code);
  else sqlite3_busy_timeout(raw, BUSY_TIMEOUT_MS);
  return attempt;
}

Attempt openWritable(const std::filesystem::path& file) {
  Attempt attempt = connect(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  if (!attempt.error.empty()) return attempt;
  sqlite3* database = attempt.database.get();
  if (sqlite3_db_readonly(database, "main") == 1) {
    attempt.error = "the store file cannot be written";
    return attempt;
  }
  const int code = sqlite3_exec(database, SCHEMA, nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) fail(attempt, code);
  else if (passesQuickCheck(attempt)) loadEntries(attempt);
  return attempt;
}

// A URI for SQLite: every byte but the unreserved ones and "/" percent-encoded.
std::string fileUri(const std::filesystem::path& file, const char* query) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : file.string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += HEX[c >> 4];
      uri += HEX[c & 15];
    }
  }
  return uri + query;
}

// A store that cannot be written still holds the player's progress: read it as it is. Plain
// read-only access needs the journal's index file, which a read-only folder may lack; an
// immutable view needs nothing but the file.
Attempt openReadOnly(const std::filesystem::path& file) {
  Attempt attempt;
  for (const char* query : {"?mode=ro", "?immutable=1"}) {
    attempt = connect(fileUri(file, query), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    if (attempt.error.empty() && passesQuickCheck(attempt) && loadEntries(attempt)) break;
  }
  attempt.readOnly = true;
  return attempt;
}

Attempt attemptOpen(const std::filesystem::path& file) {
  Attempt attempt = openWritable(file);
  if (attempt.error.empty() || attempt.corrupt || !std::filesystem::exists(file)) return attempt;
  // Read as it is, a store that cannot be written may still show that it is damaged.
  Attempt readable = openReadOnly(file);
  return readable.error.empty() || readable.corrupt ? std::move(readable) : std::move(attempt);
}

bool pathTaken(const std::string& name) {
  std::error_code ignored;
  return std::filesystem::exists(name, ignored);
}

// Keeps the broken copy, with its journal, for inspection instead of deleting what may be the
// player's data. Each copy gets a name of its own, so a later one never replaces it. Gives the
// copy's name, or why the file could not be moved.
struct SetAside {
  std::string name;
  std::string error;
};

SetAside setAside(const std::filesystem::path& file) {
  std::error_code error, ignored;
  const std::string corrupt = SetAsideName::make(file.string(), "corrupt", pathTaken);
  std::filesystem::rename(file, corrupt, error);
  if (error) return {{}, error.message()};
  std::filesystem::rename(file.string() + "-wal", corrupt + "-wal", ignored);
  std::filesystem::remove(file.string() + "-shm", ignored);
  return {corrupt, {}};
}

// The whole store is read at start, so a file that would block (a FIFO) or take too much memory
// is refused before SQLite opens it. "" when the file is missing or usable.
std::string refusalOf(const std::filesystem::path& file) {
  std::error_code error;
  const auto status = std::filesystem::status(file, error);
  if (error || status.type() == std::filesystem::file_type::not_found) return {};
  if (status.type() != std::filesystem::file_type::regular) return file.string() + " is not a regular file";
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (!error && size > SqliteLocalStore::MAX_FILE_BYTES)
    return file.string() + " is " + std::to_string(size) + " bytes, more than the " +
           std::to_string(SqliteLocalStore::MAX_FILE_BYTES) + " a store may have";
  return {};
}

// An empty file (a first start cut short before anything was written) is simply a new store.
std::vector<std::string> noticesOf(const Attempt& attempt) {
  std::vector<std::string> notices;
  if (!attempt.unreadKeys.empty()) {
    std::string keys;
    for (const std::string& key : attempt.unreadKeys) keys += (keys.empty() ? "" : " ") + key;
    notices.push_back(std::to_string(attempt.unreadKeys.size()) +
                      " stored rows of a kind this build cannot read are kept unread: " + keys);
  }
  return notices;
}

std::int64_t nowMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

void SqliteLocalStore::Closer::operator()(sqlite3* database) const { sqlite3_close_v2(database); }

SqliteLocalStore::SqliteLocalStore(Database database, std::set<std::string, std::less<>> unreadKeys)
    : _database(std::move(database)), _unreadKeys(std::move(unreadKeys)) {}

LocalStoreOpening SqliteLocalStore::open(const std::filesystem::path& file) {
  LocalStoreOpening opening;
  std::error_code folderError;
  std::filesystem::create_directories(file.parent_path(), folderError);
  if (folderError) {
    opening.error = "cannot create " + file.parent_path().string() + ": " + folderError.message();
    return opening;
  }
  if (std::string refusal = refusalOf(file); !refusal.empty()) {
    opening.error = std::move(refusal);
    return opening;
  }
  Attempt attempt = attemptOpen(file);
  if (attempt.corrupt) {
    attempt.database.reset();
    const SetAside aside = setAside(file);
    if (!aside.error.empty()) {
      opening.error = "the store is damaged (" + attempt.error + ") and cannot be set aside: " + aside.error;
      return opening;
    }
    opening.corruption = attempt.error + "; set aside as " + aside.name;
    attempt = attemptOpen(file);
  }
  if (!attempt.error.empty()) {
    opening.error = attempt.error;
    return opening;
  }
  opening.notices = noticesOf(attempt);
  opening.readOnly = attempt.readOnly;
  auto store = std::shared_ptr<SqliteLocalStore>(
      new SqliteLocalStore(Database(attempt.database.release()), std::move(attempt.unreadKeys)));
  store->load(std::move(attempt.values));
  opening.store = std::move(store);
  return opening;
}

std::string SqliteLocalStore::writeChanges() {
  sqlite3* database = _database.get();
  Statement wipe(database, "DELETE FROM entries");
  Statement upsert(database, "INSERT OR REPLACE INTO entries(key, kind, value) VALUES(?1, ?2, ?3)");
  Statement erase(database, "DELETE FROM entries WHERE key = ?1");
  Statement keepAside(database,
                      "INSERT INTO set_aside(key, kind, value, set_aside_at)"
                      " SELECT key, kind, value, ?2 FROM entries WHERE key = ?1");
  if (wasCleared() && wipe.run() != SQLITE_DONE) return sqlite3_errmsg(database);
  for (const std::string& key : changedKeys()) {
    if (_unreadKeys.contains(key)) {
      keepAside.bindText(1, key);
      sqlite3_bind_int64(keepAside.get(), 2, nowMilliseconds());
      if (keepAside.run() != SQLITE_DONE) return sqlite3_errmsg(database);
    }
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
  if (!_database) return FlushResult::failed("the store is closed");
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
  // A row kept aside once is ours from now on; a clear removed every unread row.
  for (const std::string& key : changedKeys()) _unreadKeys.erase(key);
  if (wasCleared()) _unreadKeys.clear();
  forgetChanges();
  return FlushResult::written();
}

FlushResult SqliteLocalStore::close() {
  FlushResult result = flush();
  _database.reset();
  return result;
}

FlushResult SqliteLocalStore::clear() {
  clearValues();
  return flush();
}

}  // namespace pelloria::platform
