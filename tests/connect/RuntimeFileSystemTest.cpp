/*
 * Checks the key-value layer that keeps messages, ids and logs in one local store. The first group
 * runs on a real SQLite store in a temporary folder, where leaving a scope and opening again
 * stands for a new run. The second group uses a fake store with scripted flush results to show
 * when the layer gives up on the store and keeps its data in memory. The script has to be set
 * before the layer is built, because opening already performs a first flush.
 */
#include <gtest/gtest.h>

#include <memory>

#include "AnalyticsFixtures.h"
#include "connect/RuntimeFileSystem.h"
#include "core/TraceCapture.h"
#include "platform/store/ILocalStore.h"
#include "platform/store/SqliteLocalStoreProvider.h"
#include "platform/store/StoreFolder.h"

namespace pelloria {
namespace {

using platform::FlushResult;
using platform::json::Value;

class RuntimeFileSystemTest : public platform::StoreFolder {
 protected:
  // A new provider over the same folder on each call, so a reopened store has to read what is on
  // disk.
  std::shared_ptr<platform::SqliteLocalStoreProvider> provider() {
    return std::make_shared<platform::SqliteLocalStoreProvider>(folder);
  }
};

TEST_F(RuntimeFileSystemTest, LoadStorageReturnsOnlyWellFormedMessagesUnderTheirOwnIds) {
  testing::TraceCapture trace;
  {
    // The inner scope ends the writing run, so the load below sees only what was stored.
    const auto stores = provider();
    RuntimeFileSystem files(stores, "AnalyticsEvents");
    for (const char* id : {"M1", "M2"}) files.saveData(id, testing::message(id)->toJson());
    files.saveData("UserId", "U");
    files.saveData("DeviceId", "D");
    files.addData("log", testing::message("L")->toJson());
    files.saveData("OTHER-ID", testing::message("M3")->toJson());  // keyed unlike its id
    auto wrongKind = testing::message("M4")->toJson();
    wrongKind["createTimeNumber"] = "soon";
    files.saveData("M4", wrongKind);
    // Written straight to the store, because these entries are not what saving a message produces:
    // one is text cut short, the other an integer. Going around saveData also means the flush has
    // to be called by hand.
    const auto store = stores->open("AnalyticsEvents", std::nullopt).store;
    store->set("M5", std::string("{\"eventName\":"));  // cut short
    store->set("M6", std::int64_t{6});
    store->flush();
  }
  RuntimeFileSystem files(provider(), "AnalyticsEvents");
  std::vector<std::string> found;
  for (const auto& message : files.loadStorage()) found.push_back(message->eventId);
  // Sorted so that the test does not depend on the order in which the store lists its entries.
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{"M1", "M2"}));
  for (const char* key : {"OTHER-ID", "M4", "M5", "M6"})
    EXPECT_TRUE(
        trace.contains(std::string("RuntimeFileSystem => skipped a stored entry that is not a message: ") + key))
        << key;
  // The user and device ids share the store with the messages and are passed over without a trace
  // line.
  EXPECT_FALSE(trace.contains("RuntimeFileSystem => skipped a stored entry that is not a message: UserId"));
}

TEST_F(RuntimeFileSystemTest, SavesFlushRemovalsWaitForTheNextFlush) {
  {
    RuntimeFileSystem files(provider(), "AnalyticsEvents");
    files.saveData("A", "1");
    files.saveData("B", "2");
    // Gone at once for this run, but the removal is not flushed, so the next run finds A again.
    files.clearData(std::string("A"));
    EXPECT_FALSE(files.loadData("A"));
  }
  {
    RuntimeFileSystem files(provider(), "AnalyticsEvents");
    EXPECT_EQ(files.loadData("A"), Value("1")) << "an unflushed removal comes back";
    files.clearData(std::string("A"));
    // Saving flushes the whole store, and the pending removal of A goes out with it.
    files.saveData("C", "3");
  }
  RuntimeFileSystem files(provider(), "AnalyticsEvents");
  EXPECT_FALSE(files.loadData("A")) << "the next write flushed the removal";
  EXPECT_EQ(files.loadOrSetDefaultData("B", "default"), Value("2"));
  // A missing key gets the default, which is also stored; an existing one, like B above, keeps its
  // value.
  EXPECT_EQ(files.loadOrSetDefaultData("D", "default"), Value("default"));
  EXPECT_EQ(files.loadData("D"), Value("default"));
  files.clearData();
  EXPECT_FALSE(files.loadData("B"));
  EXPECT_TRUE(RuntimeFileSystem(provider(), "AnalyticsEvents").loadStorage().empty());
}

TEST_F(RuntimeFileSystemTest, AddDataNestsEarlierTextsOneLevelDeeper) {
  RuntimeFileSystem files(provider(), "AnalyticsEvents");
  files.addData("log", Value{{"a", 1}});
  EXPECT_EQ(files.loadData("log"), Value("{\"a\":1}"));
  files.addData("log", Value{{"b", 2}});
  // Each addition writes the earlier text as a quoted JSON string and appends the new JSON behind
  // it: {"a":1} becomes "{\"a\":1}"{"b":2}. A third addition would escape all of that once more.
  EXPECT_EQ(files.loadData("log"), Value("\"{\\\"a\\\":1}\"{\"b\":2}"));
}

struct MemoryModeCase {
  const char* how;
  // Run before the file system is built, to set up the failure it will meet.
  std::function<void(platform::FakeLocalStoreProvider&, platform::FakeLocalStore&)> script;
  std::function<void(platform::FakeLocalStore&)> after;  // once the file system is open
};

TEST(RuntimeFileSystemMemoryMode, AnUnusableStoreLeavesDataInMemoryForTheRun) {
  // Three ways to lose the store: it does not open, the first flush fails, or the first flush is
  // left pending and fails later. The last one strikes after the file system is in use, hence its
  // `after` step.
  const std::vector<MemoryModeCase> cases = {
      {"open fails", [](auto& provider, auto&) { provider.setOpenError("disk gone"); }, [](auto&) {}},
      {"first flush fails", [](auto&, auto& store) { store.scriptFlush(FlushResult::failed("full")); }, [](auto&) {}},
      {"deferred first flush fails later", [](auto&, auto& store) { store.scriptFlush(FlushResult::pending()); },
       [](auto& store) { store.settlePendingFlush(FlushResult::failed("denied")); }},
  };
  for (const auto& c : cases) {
    testing::TraceCapture trace;
    platform::FakeLocalStoreProvider provider;
    // The provider lives on the stack, so the pointer gets a deleter that does nothing.
    const auto stores = std::shared_ptr<platform::FakeLocalStoreProvider>(&provider, [](auto*) {});
    auto store = provider.store("AnalyticsEvents");
    c.script(provider, *store);
    RuntimeFileSystem files(stores, "AnalyticsEvents");
    c.after(*store);
    EXPECT_TRUE(files.isInMemory()) << c.how;
    files.saveData("M1", testing::message("M1")->toJson());
    files.saveData("K", "v");
    files.clearData(std::string("K"));
    EXPECT_TRUE(files.loadData("M1")) << c.how;
    EXPECT_FALSE(files.loadData("K")) << c.how;
    // M1 can be loaded by its key, yet loadStorage returns nothing in this mode.
    EXPECT_TRUE(files.loadStorage().empty()) << c.how;
    EXPECT_FALSE(store->has("M1")) << c.how;
    // The switch to memory is traced once, however many saves and removals follow.
    EXPECT_EQ(std::count_if(trace.lines.begin(), trace.lines.end(),
                            [](const auto& line) { return line.starts_with(RuntimeFileSystem::MEMORY_MODE); }),
              1)
        << c.how;
  }
}

TEST(RuntimeFileSystemMemoryMode, ADeferredFlushThatSucceedsKeepsTheStore) {
  auto provider = std::make_shared<platform::FakeLocalStoreProvider>();
  auto store = provider->store("AnalyticsEvents");
  store->scriptFlush(FlushResult::pending());
  RuntimeFileSystem files(provider, "AnalyticsEvents");
  // A pending flush alone must not switch to memory: once it is settled as written, later saves
  // reach the device.
  store->settlePendingFlush(FlushResult::written());
  files.saveData("K", "v");
  EXPECT_FALSE(files.isInMemory());
  EXPECT_TRUE(store->deviceCopy().contains("K"));
}

}  // namespace
}  // namespace pelloria
