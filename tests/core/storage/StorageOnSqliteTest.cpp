/*
 * Runs the local storage manager over real SQLite files in the fixture's folder, checking what
 * survives a restart and what gets logged. The tests write through one manager, destroy it, and
 * then open a new provider and manager on the same folder, so the second set of values can only
 * come from the file. Log lines gathered by a trace show which notices and errors were raised
 * along the way.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fstream>

#include "core/Logger.h"
#include "core/TraceCapture.h"
#include "core/storage/StorageManagerLocalStore.h"
#include "platform/store/ReadOnlyFolder.h"
#include "platform/store/SqliteLocalStoreProvider.h"
#include "platform/store/StoreFolder.h"

namespace pelloria {
namespace {

using Manager = StorageManagerLocalStore;

class StorageOnSqliteTest : public platform::StoreFolder {
 protected:
  // Asks a provider for the path instead of spelling it out, so the tests that touch the file
  // directly hit the one the manager opens under the same name.
  std::filesystem::path storeFile() const {
    return std::filesystem::absolute(platform::SqliteLocalStoreProvider(folder).fileFor("PelloriaSO", std::nullopt));
  }
  void saveAndClose(const std::string& key, const StorageValue& value) {
    platform::SqliteLocalStoreProvider provider(folder);
    Manager manager(provider, "PelloriaSO", std::nullopt);
    manager.saveData(key, value);
    manager.destroy();
  }
  // Matches on the start of a line only, after the logger's prefix and one space, so a message
  // with more text behind it counts too.
  int count(const testing::TraceCapture& trace, const std::string& start) const {
    return static_cast<int>(std::count_if(trace.lines.begin(), trace.lines.end(), [&](const std::string& line) {
      return line.starts_with(std::string(Logger::PREFIX) + " " + start);
    }));
  }
};

TEST_F(StorageOnSqliteTest, ValuesKeepTheirKindAcrossARestart) {
  // Pairs that loose typing would merge: the string "true" beside the bool true, and the integers
  // 1 and 0 beside true and false. Each has to come back as the kind it went in.
  const std::vector<std::pair<std::string, StorageValue>> values = {
      {"text", std::string("{\"coins\":12}")}, {"true text", std::string("true")},
      {"one", std::int64_t{1}},                {"zero", std::int64_t{0}},
      {"minus one", std::int64_t{-1}},         {"number", 0.25},
      {"false", false},                        {"true", true},
  };
  {
    platform::SqliteLocalStoreProvider provider(folder);
    Manager manager(provider, "PelloriaSO", std::nullopt);
    ASSERT_FALSE(manager.isInMemory());
    for (const auto& [key, value] : values) manager.saveData(key, value);
    manager.destroy();
  }
  platform::SqliteLocalStoreProvider provider(folder);
  Manager manager(provider, "PelloriaSO", std::nullopt);
  for (const auto& [key, value] : values) EXPECT_EQ(manager.loadData(key), value) << key;
  EXPECT_EQ(manager.loadData("absent"), std::nullopt);
  // The same name at another path is another store.
  Manager other(provider, "PelloriaSO", std::string("/"));
  EXPECT_EQ(other.loadData("text"), std::nullopt);
}

// The progress is the player's even where it cannot be saved: it is shown, and the run says once
// that it will not be kept, instead of a failed save at every change.
TEST_F(StorageOnSqliteTest, AReadOnlyStoreShowsItsValuesAndSaysOnceThatNothingWillBeSaved) {
  saveAndClose("coins", std::int64_t{55});
  testing::TraceCapture trace;
  {
    // Declared before the provider and the manager, so it is destroyed after both: the folder
    // stays read-only for their whole life and is released before the reopening below.
    platform::ReadOnlyFolder readOnly(folder);
    platform::SqliteLocalStoreProvider provider(folder);
    Manager manager(provider, "PelloriaSO", std::nullopt);
    EXPECT_EQ(manager.loadData("coins"), StorageValue(std::int64_t{55}));
    manager.saveData("coins", std::int64_t{60});
    // A second refused save under another key. With both, the trace must still hold one read-only
    // notice and no save error.
    manager.saveData("level_1", std::string("{}"));
    // The running manager answers with the new 60, while the file still gives 55 to the next one.
    EXPECT_EQ(manager.loadData("coins"), StorageValue(std::int64_t{60}));
    manager.destroy();
  }
  EXPECT_EQ(count(trace, Manager::LOG_READ_ONLY), 1);
  EXPECT_EQ(count(trace, Manager::LOG_SAVE_ERROR), 0);
  platform::SqliteLocalStoreProvider provider(folder);
  EXPECT_EQ(Manager(provider, "PelloriaSO", std::nullopt).loadData("coins"), StorageValue(std::int64_t{55}));
}

// A first start killed before its first write leaves an empty file: that is a new store, not
// one that needs attention.
TEST_F(StorageOnSqliteTest, AnEmptyStoreFileIsANewStoreAndAnUnreadableRowIsLogged) {
  std::filesystem::create_directories(folder);
  // Opening and closing the stream leaves a file of zero bytes. The folder has to exist first, as
  // a stream creates no directories.
  std::ofstream(storeFile()).close();
  {
    testing::TraceCapture trace;
    platform::SqliteLocalStoreProvider provider(folder);
    Manager manager(provider, "PelloriaSO", std::nullopt);
    manager.saveData("coins", std::int64_t{55});
    EXPECT_EQ(count(trace, Manager::LOG_STORE_NOTICE), 0);
    EXPECT_EQ(count(trace, Manager::LOG_OPEN_ERROR), 0);
    EXPECT_FALSE(manager.isInMemory());
    manager.destroy();
  }
  // A plain SQLite connection rewrites the row behind the manager's back, after that manager was
  // destroyed. Kind 7 is one the manager reports as unreadable.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(storeFile().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "UPDATE entries SET kind = 7 WHERE key = 'coins'", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);

  testing::TraceCapture trace;
  platform::SqliteLocalStoreProvider provider(folder);
  Manager manager(provider, "PelloriaSO", std::nullopt);
  // The unreadable row loads as if the key were absent, and the notice carries the number of such
  // rows, here 1.
  EXPECT_EQ(manager.loadData("coins"), std::nullopt);
  EXPECT_EQ(count(trace, std::string(Manager::LOG_STORE_NOTICE) + ",1 stored rows of a kind this build cannot read"), 1);
}

}  // namespace
}  // namespace pelloria
