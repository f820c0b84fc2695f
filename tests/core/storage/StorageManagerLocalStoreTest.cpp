/*
 * Checks StorageManagerLocalStore over a fake store whose flush answers are scripted. Opening a
 * manager already flushes once, and that answer matters most: an open error or a failed opening
 * flush moves the manager to memory for the rest of the run, while a failed flush on a later save
 * is only logged. Tests script an answer, open or save, then look at loaded values, isInMemory(),
 * the flush count and the captured log.
 */
#include "core/storage/StorageManagerLocalStore.h"

#include <gtest/gtest.h>

#include "CaseName.h"
#include "core/Logger.h"
#include "core/TraceCapture.h"
#include "platform/store/FakeLocalStoreProvider.h"

namespace pelloria {
namespace {

using platform::FlushResult;
using Manager = StorageManagerLocalStore;

std::string logLine(const std::string& text) { return std::string(Logger::PREFIX) + " " + text; }

class StorageManagerTest : public ::testing::Test {
 protected:
  std::shared_ptr<platform::FakeLocalStore> store() { return provider.store("PelloriaSO"); }
  // Opening consumes a scripted flush answer, so script it before this call to affect the opening
  // and after it to affect a save.
  std::unique_ptr<Manager> open() { return std::make_unique<Manager>(provider, "PelloriaSO", std::nullopt); }

  platform::FakeLocalStoreProvider provider;
  testing::TraceCapture trace;
};

// Pairs the store's answer to a save with the single log line expected for it.
struct SaveOutcome {
  const char* name;
  FlushResult answer;
  const char* logText;
};

void PrintTo(const SaveOutcome& outcome, std::ostream* out) { *out << outcome.name; }

class StorageSaveOutcomeTest : public StorageManagerTest, public ::testing::WithParamInterface<SaveOutcome> {};

TEST_P(StorageSaveOutcomeTest, LogsTheFlushAnswerAndKeepsTheValueReadable) {
  auto manager = open();
  store()->scriptFlush(GetParam().answer);
  // Drops what opening logged, because the whole list is compared below.
  trace.lines.clear();

  manager->saveData("coins", std::int64_t{40});

  // Equality with a one-element list also rules out extra lines, and shows that the reason "disk
  // full" is not appended on a save.
  EXPECT_EQ(trace.lines, std::vector<std::string>{logLine(GetParam().logText)});
  EXPECT_EQ(manager->loadData("coins"), StorageValue(std::int64_t{40}));
  // Even a failed flush leaves the manager on the store, with the new value readable.
  EXPECT_FALSE(manager->isInMemory());
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, StorageSaveOutcomeTest,
    ::testing::Values(SaveOutcome{"Written", FlushResult::written(), Manager::LOG_SAVED},
                      SaveOutcome{"Pending", FlushResult::pending(), Manager::LOG_NOT_ENOUGH_SPACE},
                      SaveOutcome{"FlushError", FlushResult::failed("disk full"), Manager::LOG_SAVE_ERROR}),
    pelloria::test::CaseName{});

TEST_F(StorageManagerTest, OpenErrorRunsInMemoryForTheRestOfTheRun) {
  // Set before open(), since the manager tries the store while it is being constructed.
  provider.setOpenError("no room for the database");
  auto manager = open();
  EXPECT_TRUE(manager->isInMemory());
  EXPECT_TRUE(trace.contains(logLine(std::string(Manager::LOG_OPEN_ERROR) + ",no room for the database")));
  EXPECT_TRUE(trace.contains(logLine(Manager::LOG_IN_MEMORY)));

  trace.lines.clear();
  manager->saveData("level5", std::int64_t{5});
  EXPECT_EQ(manager->loadData("level5"), StorageValue(std::int64_t{5}));
  EXPECT_TRUE(trace.lines.empty());  // saves in memory log nothing

  // With the error lifted, the next run can open the store. The value is still missing there
  // because it lived only in the first manager's memory.
  provider.setOpenError(std::nullopt);
  provider.restart();
  EXPECT_EQ(open()->loadData("level5"), std::nullopt);
}

TEST_F(StorageManagerTest, FirstFlushErrorSwitchesToMemory) {
  // This answers the opening flush. The failure is logged under the same text as an open error,
  // followed by the store's reason.
  store()->scriptFlush(FlushResult::failed("read-only folder"));
  auto manager = open();
  EXPECT_TRUE(manager->isInMemory());
  EXPECT_TRUE(trace.contains(logLine(std::string(Manager::LOG_OPEN_ERROR) + ",read-only folder")));
  EXPECT_TRUE(trace.contains(logLine(Manager::LOG_IN_MEMORY)));
}

TEST_F(StorageManagerTest, PendingFirstFlushThatFailsSwitchesToMemoryKeepingThisRunsValues) {
  store()->scriptFlush(FlushResult::pending());
  auto manager = open();
  // Pending is not yet a failure, so the manager stays on the store until the answer arrives.
  EXPECT_FALSE(manager->isInMemory());
  // Saved while the answer is open; this value must survive the switch to memory below.
  manager->saveData("playerData", std::string("{\"coins\":7}"));

  store()->settlePendingFlush(FlushResult::failed("space refused"));

  EXPECT_TRUE(manager->isInMemory());
  EXPECT_TRUE(trace.contains(logLine(std::string(Manager::LOG_PENDING_FAILED) + ",space refused")));
  EXPECT_TRUE(trace.contains(logLine(Manager::LOG_IN_MEMORY)));
  EXPECT_EQ(manager->loadData("playerData"), StorageValue(std::string("{\"coins\":7}")));

  const int flushes = store()->flushCount();
  manager->saveData("muted", true);
  // After the switch, saves no longer reach the store, so its flush count stands still while the
  // value can still be loaded.
  EXPECT_EQ(store()->flushCount(), flushes);
  EXPECT_EQ(manager->loadData("muted"), StorageValue(true));
}

TEST_F(StorageManagerTest, PendingFirstFlushThatIsWrittenStaysOnTheStore) {
  store()->scriptFlush(FlushResult::pending());
  auto manager = open();
  // A written answer ends the wait.
  store()->settlePendingFlush(FlushResult::written());

  // Only the opening's pending flush is watched: a later one that fails changes nothing.
  store()->scriptFlush(FlushResult::pending());
  manager->saveData("muted", true);
  store()->settlePendingFlush(FlushResult::failed("space refused"));

  EXPECT_FALSE(manager->isInMemory());
  EXPECT_FALSE(trace.contains(logLine(Manager::LOG_IN_MEMORY)));
}

TEST_F(StorageManagerTest, StatusAfterTheManagerIsGoneIsIgnored) {
  store()->scriptFlush(FlushResult::pending());
  // Destroys the manager at once while its opening flush is still pending. The late answer must
  // not reach the dead object, and nothing may be logged as a switch to memory.
  open().reset();
  store()->settlePendingFlush(FlushResult::failed("space refused"));
  EXPECT_FALSE(trace.contains(logLine(Manager::LOG_IN_MEMORY)));
}

TEST_F(StorageManagerTest, CorruptCopySetAsideIsLogged) {
  provider.setCorruption("file is not a database");
  auto manager = open();
  // Corruption alone does not force memory mode: the manager logs the reason and keeps using the
  // store.
  EXPECT_FALSE(manager->isInMemory());
  EXPECT_TRUE(trace.contains(logLine(std::string(Manager::LOG_CORRUPT_COPY) + ",file is not a database")));
}

// A stored false or 0 counts as present. A test for truth instead of presence would return the
// defaults true and 1 and flush them over the stored values.
TEST_F(StorageManagerTest, LoadOrSetDefaultKeepsStoredFalseAndZero) {
  auto manager = open();
  manager->saveData("muted", false);
  manager->saveData("shown", std::int64_t{0});
  const int flushes = store()->flushCount();

  EXPECT_EQ(manager->loadOrSetDefaultData("muted", true), StorageValue(false));
  EXPECT_EQ(manager->loadOrSetDefaultData("shown", std::int64_t{1}), StorageValue(std::int64_t{0}));
  EXPECT_EQ(store()->flushCount(), flushes);
}

TEST_F(StorageManagerTest, LoadOrSetDefaultSavesTheDefaultOnce) {
  auto manager = open();
  const int flushes = store()->flushCount();
  EXPECT_EQ(manager->loadOrSetDefaultData("level", std::int64_t{-1}), StorageValue(std::int64_t{-1}));
  // The first call stored -1, so the new default 3 is ignored and causes no second flush.
  EXPECT_EQ(manager->loadOrSetDefaultData("level", std::int64_t{3}), StorageValue(std::int64_t{-1}));
  EXPECT_EQ(store()->flushCount(), flushes + 1);
}

TEST_F(StorageManagerTest, ClearRemovesTheKeysOfEveryOwner) {
  auto manager = open();
  manager->saveData("playerData", std::string("{}"));
  manager->saveData("level_1", std::string("{}"));
  manager->clearData();
  EXPECT_EQ(manager->loadData("playerData"), std::nullopt);
  // Reading again after a restart shows that the removal reached the store and not just the open
  // manager's view of it.
  provider.restart();
  EXPECT_EQ(open()->loadData("level_1"), std::nullopt);
}

}  // namespace
}  // namespace pelloria
