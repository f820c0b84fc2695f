/*
 * Tests SqliteLocalStore and its provider against real files in a temporary folder. Most tests
 * open a store, set values, flush, release it and open it again, since openers of a live store
 * share one image in memory and only a fresh opening shows what reached the file. Others harm,
 * lock or block the file, at times through a plain SQLite connection, and check what the opening
 * or the flush reports. Expected failures go straight to the provider, because the fixture's
 * open() treats them as test failures.
 */
#include "platform/store/SqliteLocalStore.h"

#include <fstream>
#include <limits>
#include <optional>
#include <set>
#include <vector>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <sqlite3.h>

#include "platform/store/SqliteLocalStoreProvider.h"
#include "ReadOnlyFolder.h"
#include "StoreFolder.h"

namespace pelloria::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class SqliteLocalStoreTest : public StoreFolder {
 protected:
  // For openings that must succeed: a missing store or any reported corruption fails the test.
  std::shared_ptr<ILocalStore> open(std::string_view name = "PelloriaSO",
                                    const std::optional<std::string>& path = std::nullopt) {
    LocalStoreOpening opening = SqliteLocalStoreProvider(folder).open(name, path);
    EXPECT_TRUE(opening.store) << opening.error;
    EXPECT_EQ(opening.corruption, "");
    return opening.store;
  }

  std::filesystem::path fileOf(std::string_view name, const std::optional<std::string>& path = std::nullopt) {
    return std::filesystem::absolute(SqliteLocalStoreProvider(folder).fileFor(name, path));
  }

  // Opening for both reading and writing keeps existing content, so bytes can be patched at an
  // offset. That mode fails when the file does not exist, and the second open then creates it and
  // clears the stream's error state.
  void writeFile(const std::filesystem::path& file, const std::string& bytes, std::streamoff at = 0) {
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    if (!out) out.open(file, std::ios::out | std::ios::binary);
    out.seekp(at);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
};

// Holds values that are easily confused once stored: integer 0, number 0.0 and false, or true and
// the text "true". The zero-byte text is built with its length, 3, because a plain literal would
// end at the zero.
const std::pair<const char*, LocalValue> TYPED_VALUES[] = {
    {"text", LocalValue(std::string("{\"coins\":190}"))},
    {"empty text", LocalValue(std::string())},
    {"text with a zero byte", LocalValue(std::string("a\0b", 3))},
    {"unicode text", LocalValue(std::string("caf\xC3\xA9"))},
    {"zero", LocalValue(std::int64_t{0})},
    {"minus one", LocalValue(std::int64_t{-1})},
    {"large integer", LocalValue(std::numeric_limits<std::int64_t>::max())},
    {"zero number", LocalValue(0.0)},
    {"fraction", LocalValue(-2.5)},
    {"huge number", LocalValue(1e300)},
    {"false", LocalValue(false)},
    {"true", LocalValue(true)},
    {"the text true", LocalValue(std::string("true"))},
};

TEST_F(SqliteLocalStoreTest, TypedValuesKeepTheirKindThroughAFlushAndAReopen) {
  {
    auto store = open();
    for (const auto& [key, value] : TYPED_VALUES) store->set(key, value);
    EXPECT_EQ(store->flush().status, FlushStatus::Written);
  }
  // The writer was released at the end of the block above, so these values come from the file and
  // not from a shared image.
  auto reopened = open();
  for (const auto& [key, value] : TYPED_VALUES) {
    EXPECT_TRUE(reopened->has(key)) << key;
    EXPECT_EQ(reopened->get(key), value) << key;
  }
  // Equal counts show that no stray keys were stored beside the expected ones.
  EXPECT_EQ(reopened->keys().size(), std::size(TYPED_VALUES));
  EXPECT_FALSE(reopened->has("absent"));
  EXPECT_EQ(reopened->get("absent"), std::nullopt);
}

TEST_F(SqliteLocalStoreTest, ChangesReachTheDeviceOnlyWithAFlush) {
  {
    auto store = open();
    store->set("kept", std::int64_t{1});
    store->set("removed", std::int64_t{2});
    store->set("overwritten", std::string("old"));
    ASSERT_EQ(store->flush().status, FlushStatus::Written);
    store->remove("removed");
    store->set("overwritten", std::string("new"));
    // These last three changes are visible in memory at once but are dropped when the store is
    // released, since releasing does not flush.
    store->set("unflushed", true);
    EXPECT_EQ(store->get("overwritten"), LocalValue(std::string("new")));
  }
  auto first = open();
  // Keys come back in sorted order, not in the order they were set.
  EXPECT_THAT(first->keys(), ElementsAre("kept", "overwritten", "removed"));
  EXPECT_EQ(first->get("overwritten"), LocalValue(std::string("old")));
  first->remove("removed");
  first->set("overwritten", std::string("new"));
  ASSERT_EQ(first->flush().status, FlushStatus::Written);
  // Without this release the second opening would get the same image back and prove nothing about
  // the file.
  first.reset();
  auto second = open();
  EXPECT_THAT(second->keys(), ElementsAre("kept", "overwritten"));
  EXPECT_EQ(second->get("overwritten"), LocalValue(std::string("new")));
}

// A child process writes and flushes, tells the parent so with one byte through a pipe, and is
// then killed with no chance to clean up. The parent reads the file as the next run would.
TEST_F(SqliteLocalStoreTest, AFlushedValueSurvivesTheWriterBeingKilled) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    LocalStoreOpening opening = SqliteLocalStoreProvider(folder).open("PelloriaSO", std::nullopt);
    // The child leaves through _exit(), so it runs none of the test program's exit handlers; the
    // codes 1 to 3 tell the parent which step failed.
    if (!opening.store) _exit(1);
    opening.store->set("playerData", std::string("{\"lives\":5}"));
    opening.store->set("muted", false);
    if (opening.store->flush().status != FlushStatus::Written) _exit(2);
    // Set before the parent is told, so the value is in the child's memory when the kill comes and
    // its absence later means something.
    opening.store->set("unflushed", std::int64_t{7});
    char signal = 1;
    if (write(ready[1], &signal, 1) != 1) _exit(3);
    // Waits for the kill, so the store's destructor does not run and cannot save anything.
    for (;;) pause();
  }
  // The parent has to close its own write end. Otherwise read() would wait forever if the child
  // ended early; now it returns 0 and the assertion below reports it.
  close(ready[1]);
  char signal = 0;
  ssize_t got = read(ready[0], &signal, 1);
  close(ready[0]);
  // The child is killed and reaped before any assertion can leave the test, so no process is left
  // behind. A child that has already ended just keeps its exit status.
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_EQ(got, 1) << "the writer ended before flushing, status " << status;
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  auto store = open();
  EXPECT_EQ(store->get("playerData"), LocalValue(std::string("{\"lives\":5}")));
  EXPECT_EQ(store->get("muted"), LocalValue(false));
  EXPECT_FALSE(store->has("unflushed"));
}

TEST_F(SqliteLocalStoreTest, OneNameAtTwoPathsIsTwoStores) {
  auto atDefault = open("PelloriaUserID");
  auto atRoot = open("PelloriaUserID", "/");
  atDefault->set("id", std::string("default"));
  atRoot->set("id", std::string("root"));
  atDefault->flush();
  atRoot->flush();
  atDefault.reset();
  atRoot.reset();
  EXPECT_EQ(open("PelloriaUserID")->get("id"), LocalValue(std::string("default")));
  EXPECT_EQ(open("PelloriaUserID", "/")->get("id"), LocalValue(std::string("root")));
  // Both pairs join to "abc", so a file name made by plain joining of name and path would collide.
  EXPECT_NE(fileOf("ab", "c"), fileOf("a", "bc"));
  // An empty path and no path at all are different places.
  EXPECT_NE(fileOf("x", ""), fileOf("x"));
}

TEST_F(SqliteLocalStoreTest, OpenersOfOneStoreShareItsImage) {
  auto first = open("AnalyticsEvents");
  // Not flushed, so the second opener can see it only through the shared image.
  first->set("UserId", std::string("U"));
  auto second = open("AnalyticsEvents");
  EXPECT_EQ(first, second);
  EXPECT_EQ(second->get("UserId"), LocalValue(std::string("U")));
}

TEST_F(SqliteLocalStoreTest, NamesAndPathsCannotLeaveTheDataFolder) {
  // The cases cover parent steps, both kinds of slash, an absolute path, an empty name, control
  // characters and a byte that is not valid UTF-8.
  for (auto [name, path] : {std::pair<const char*, const char*>{"../../escape", "/"},
                            {"a/b\\c", "../.."},
                            {"", "/etc/passwd"},
                            {"\n\t*?", "\xff"}}) {
    std::filesystem::path file = fileOf(name, path);
    // The file must sit directly in the data folder, not merely somewhere below it.
    EXPECT_EQ(file.parent_path(), std::filesystem::absolute(folder)) << name;
    auto store = open(name, path);
    store->set("k", std::int64_t{1});
    EXPECT_EQ(store->flush().status, FlushStatus::Written);
    EXPECT_TRUE(std::filesystem::exists(file));
  }
}

TEST_F(SqliteLocalStoreTest, ClearEmptiesTheDeviceAtOnce) {
  {
    auto store = open();
    store->set("playerData", std::string("{}"));
    store->set("level_1", std::int64_t{3});
    store->flush();
    // Clearing writes to the file by itself. The value set afterwards is not flushed, so the
    // reopened store is empty.
    EXPECT_EQ(store->clear().status, FlushStatus::Written);
    EXPECT_TRUE(store->keys().empty());
    store->set("afterClear", std::int64_t{0});
  }
  EXPECT_TRUE(open()->keys().empty());
}

TEST_F(SqliteLocalStoreTest, ACorruptFileIsReportedAndReplacedWithAnEmptyStore) {
  struct Damage {
    const char* what;
    std::streamoff at;
    const char* expected;
  };
  // Overwriting from byte 0 destroys the header, so the file is no longer taken for a database.
  // Damage from byte 4096 leaves the header readable and is found by the integrity check instead.
  for (const Damage& damage : {Damage{"header", 0, "not a database"}, Damage{"second page", 4096, "integrity check failed"}}) {
    std::filesystem::path file = fileOf(damage.what);
    {
      auto store = open(damage.what);
      // 200 values of 100 bytes make at least 20,000 bytes, so the file reaches well past the 8192
      // bytes that the second kind of damage touches.
      for (int i = 0; i < 200; ++i) store->set("key" + std::to_string(i), std::string(100, 'v'));
      ASSERT_EQ(store->flush().status, FlushStatus::Written);
    }
    writeFile(file, std::string(4096, '\x5A'), damage.at);

    LocalStoreOpening opening = SqliteLocalStoreProvider(folder).open(damage.what, std::nullopt);
    ASSERT_TRUE(opening.store) << damage.what << ": " << opening.error;
    EXPECT_THAT(opening.corruption, HasSubstr(damage.expected)) << damage.what;
    EXPECT_TRUE(opening.store->keys().empty()) << damage.what;
    opening.store->set("fresh", true);
    EXPECT_EQ(opening.store->flush().status, FlushStatus::Written) << damage.what;
    // Released so that open() reads the replacement from disk; it also checks that the new file is
    // not reported as corrupt in its turn.
    opening.store.reset();
    EXPECT_EQ(open(damage.what)->get("fresh"), LocalValue(true)) << damage.what;
    EXPECT_THAT(opening.corruption, HasSubstr("set aside as " + file.string() + ".corrupt-")) << damage.what;
  }
}

// Lists the copies in whatever order the directory gives them, so callers must not rely on which
// comes first.
std::vector<std::filesystem::path> setAsideCopies(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> copies;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().string().find(".corrupt-") != std::string::npos) copies.push_back(entry.path());
  return copies;
}

// A second damaged store must not replace the copy kept of the first.
TEST_F(SqliteLocalStoreTest, EachCorruptCopyIsKeptUnderANameOfItsOwn) {
  const std::filesystem::path file = fileOf("PelloriaSO");
  // Each round writes over the start of the file at the same path; in the second round that is the
  // store which replaced the first damaged one.
  for (const std::string damage : {"first damage", "second damage"}) {
    writeFile(file, damage + std::string(4096, '\x5A'));
    LocalStoreOpening opening = SqliteLocalStoreProvider(folder).open("PelloriaSO", std::nullopt);
    ASSERT_TRUE(opening.store) << opening.error;
    EXPECT_THAT(opening.corruption, HasSubstr("not a database"));
  }
  const auto copies = setAsideCopies(folder);
  ASSERT_EQ(copies.size(), 2u);
  std::set<std::string> kept;
  for (const auto& copy : copies) {
    std::ifstream in(copy, std::ios::binary);
    // "second damage" has 13 characters and "first damage" has 12, so 13 bytes of the first copy
    // include one filler byte, 0x5A. The set makes the comparison independent of directory order.
    kept.insert(std::string(std::istreambuf_iterator<char>(in), {}).substr(0, 13));
  }
  EXPECT_EQ(kept, (std::set<std::string>{"first damage\x5A", "second damage"}));
}

TEST_F(SqliteLocalStoreTest, AnEmptyStoreFileIsANewStore) {
  // Writing no bytes still creates the file, with length 0. SQLite takes such a file as a new
  // database, so neither corruption nor a notice is expected.
  writeFile(fileOf("PelloriaSO"), "");
  LocalStoreOpening opening = SqliteLocalStoreProvider(folder).open("PelloriaSO", std::nullopt);
  ASSERT_TRUE(opening.store) << opening.error;
  EXPECT_TRUE(opening.notices.empty());
  EXPECT_EQ(opening.corruption, "");
  EXPECT_TRUE(opening.store->keys().empty());
}

// Neither a file that would block the start nor one too large to read whole is opened; the
// opening names it, and the file is left as it is.
TEST_F(SqliteLocalStoreTest, AFifoOrAnOversizedFileIsRefusedUnopened) {
  const std::filesystem::path file = fileOf("PelloriaSO");
  // Opening a FIFO for reading normally waits for a writer, so its type has to be checked before
  // it is opened.
  ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
  LocalStoreOpening fifo = SqliteLocalStoreProvider(folder).open("PelloriaSO", std::nullopt);
  EXPECT_FALSE(fifo.store);
  EXPECT_EQ(fifo.error, file.string() + " is not a regular file");
  std::filesystem::remove(file);

  writeFile(file, "x");
  // One byte over the limit: 268435456 + 1 gives the 268435457 in the message below.
  std::filesystem::resize_file(file, SqliteLocalStore::MAX_FILE_BYTES + 1);  // sparse: takes no room
  LocalStoreOpening large = SqliteLocalStoreProvider(folder).open("PelloriaSO", std::nullopt);
  EXPECT_FALSE(large.store);
  EXPECT_EQ(large.error, file.string() + " is 268435457 bytes, more than the 268435456 a store may have");
  EXPECT_EQ(std::filesystem::file_size(file), SqliteLocalStore::MAX_FILE_BYTES + 1);
}

// A row this build cannot read (a later version's kind, say) is neither shown, dropped nor
// written over: writing its key first copies it aside in the same file.
TEST_F(SqliteLocalStoreTest, ARowOfAnUnknownKindIsToldAndKept) {
  {
    auto store = open();
    store->set("coins", std::int64_t{55});
    ASSERT_EQ(store->flush().status, FlushStatus::Written);
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(fileOf("PelloriaSO").c_str(), &other), SQLITE_OK);
  // A plain connection adds a row of kind 9, which the store does not know, with a three-byte
  // value. The store was released first, so the next opening has to read this row.
  ASSERT_EQ(sqlite3_exec(other, "INSERT INTO entries VALUES('playerData', 9, x'C0FFEE')", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(other);

  LocalStoreOpening opening = SqliteLocalStoreProvider(folder).open("PelloriaSO", std::nullopt);
  ASSERT_TRUE(opening.store) << opening.error;
  EXPECT_THAT(opening.notices, ElementsAre(HasSubstr("1 stored rows of a kind this build cannot read are kept unread: playerData")));
  // The unread row is mentioned in the notice but is not among the keys.
  EXPECT_THAT(opening.store->keys(), ElementsAre("coins"));
  opening.store->set("playerData", std::string("{}"));
  ASSERT_EQ(opening.store->flush().status, FlushStatus::Written);
  opening.store.reset();

  ASSERT_EQ(sqlite3_open(fileOf("PelloriaSO").c_str(), &other), SQLITE_OK);
  sqlite3_stmt* kept = nullptr;
  // hex() turns the stored bytes into text that can be compared with what was inserted.
  ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT key, kind, hex(value) FROM set_aside", -1, &kept, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(kept), SQLITE_ROW);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(sqlite3_column_text(kept, 0))), "playerData");
  EXPECT_EQ(sqlite3_column_int(kept, 1), 9);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(sqlite3_column_text(kept, 2))), "C0FFEE");
  // The statement must be finalized first, because sqlite3_close() refuses to close a connection
  // that still has one.
  sqlite3_finalize(kept);
  sqlite3_close(other);
  EXPECT_EQ(open()->get("playerData"), LocalValue(std::string("{}")));
}

TEST_F(SqliteLocalStoreTest, AStoreThatCannotBeWrittenOpensReadOnlyWithItsValues) {
  {
    auto store = open();
    store->set("coins", std::int64_t{55});
    ASSERT_EQ(store->flush().status, FlushStatus::Written);
  }
  // Declared before the opening, so it is destroyed after it: the store is released while the
  // folder is still read-only, and then the modes are restored.
  ReadOnlyFolder readOnly(folder);
  LocalStoreOpening opening = SqliteLocalStoreProvider(folder).open("PelloriaSO", std::nullopt);
  ASSERT_TRUE(opening.store) << opening.error;
  EXPECT_TRUE(opening.readOnly);
  EXPECT_EQ(opening.store->get("coins"), LocalValue(std::int64_t{55}));
  // The change is accepted in memory; it is the flush that reports the failure.
  opening.store->set("coins", std::int64_t{56});
  EXPECT_EQ(opening.store->flush().status, FlushStatus::Failed);
}

// The damaged file can be neither repaired nor moved: the opening says so rather than calling
// the store merely read-only, and leaves the file where it is.
TEST_F(SqliteLocalStoreTest, ACorruptStoreInAReadOnlyFolderIsDamagedAndCannotBeSetAside) {
  const std::filesystem::path file = fileOf("PelloriaSO");
  // The damage has to be written before the folder becomes read-only in the block below.
  writeFile(file, std::string(4096, '\x5A'));
  {
    ReadOnlyFolder readOnly(folder);
    LocalStoreOpening opening = SqliteLocalStoreProvider(folder).open("PelloriaSO", std::nullopt);
    EXPECT_FALSE(opening.store);
    EXPECT_THAT(opening.error, HasSubstr("the store is damaged ("));
    EXPECT_THAT(opening.error, HasSubstr(") and cannot be set aside: "));
  }
  EXPECT_TRUE(setAsideCopies(folder).empty());
  EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(SqliteLocalStoreTest, AFailedFlushIsReportedAndItsChangesAreWrittenByTheNextOne) {
  auto store = open();
  store->set("coins", std::int64_t{190});
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(fileOf("PelloriaSO").c_str(), &other), SQLITE_OK);
  // Takes the lock on the whole database from a second connection, so the flush cannot write until
  // the rollback.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  FlushResult locked = store->flush();
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  EXPECT_EQ(locked.status, FlushStatus::Failed);
  EXPECT_THAT(locked.error, HasSubstr("locked"));
  EXPECT_EQ(store->get("coins"), LocalValue(std::int64_t{190}));
  // Nothing is set again in between, so the store itself must have kept the change as unsaved
  // after the failure.
  EXPECT_EQ(store->flush().status, FlushStatus::Written);
  store.reset();
  EXPECT_EQ(open()->get("coins"), LocalValue(std::int64_t{190}));
}

TEST_F(SqliteLocalStoreTest, AFolderThatCannotBeMadeIsAnOpenError) {
  // A regular file stands where the path needs a folder, so "data" cannot be created below it.
  writeFile(folder / "occupied", "a file, not a folder");
  LocalStoreOpening opening = SqliteLocalStoreProvider(folder / "occupied" / "data").open("PelloriaSO", std::nullopt);
  EXPECT_FALSE(opening.store);
  EXPECT_THAT(opening.error, HasSubstr("cannot create"));
}

// Changes the process environment, so the three variables are saved first and put back at the end
// for the tests that follow.
TEST(SqliteLocalStoreProvider, DataFolderFollowsTheEnvironment) {
  const char* names[] = {"PELLORIA_DATA_DIR", "XDG_DATA_HOME", "HOME"};
  std::vector<std::optional<std::string>> saved;
  // Copies the text, because a pointer from getenv() may no longer be valid once setenv() changes
  // the variable. A variable that was not set is kept as nullopt, so it can be unset again rather
  // than left empty.
  for (const char* name : names) saved.push_back(std::getenv(name) ? std::optional<std::string>(std::getenv(name)) : std::nullopt);
  auto put = [&](std::size_t i, const char* value) {
    if (value) setenv(names[i], value, 1);
    else unsetenv(names[i]);
  };
  auto folderWith = [&](const char* data, const char* xdg, const char* home) {
    put(0, data);
    put(1, xdg);
    put(2, home);
    return SqliteLocalStoreProvider::defaultFolder();
  };
  // The first variable wins and is used as it stands, while the other two get a subfolder added.
  EXPECT_EQ(folderWith("/tmp/d", "/x", "/h"), "/tmp/d");
  EXPECT_EQ(folderWith(nullptr, "/x", "/h"), "/x/pelloria");
  // A relative XDG_DATA_HOME is passed over in favour of the home folder, and below an empty first
  // variable counts as not set.
  EXPECT_EQ(folderWith(nullptr, "relative", "/h"), "/h/.local/share/pelloria");
  EXPECT_EQ(folderWith("", nullptr, "/h"), "/h/.local/share/pelloria");
  for (std::size_t i = 0; i < saved.size(); ++i) put(i, saved[i] ? saved[i]->c_str() : nullptr);
}

}  // namespace
}  // namespace pelloria::platform
