/*
 * Checks the in-memory store and provider that stand in for real ones: scripted flush answers,
 * pending flushes settled by hand, injected open errors and corruption, and restarts. A store
 * keeps its current values apart from its device copy, and only a written flush brings the copy up
 * to date. A provider restart builds new stores from those copies, so whatever was not written is
 * gone.
 */
#include "platform/store/FakeLocalStoreProvider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace pelloria::platform {
namespace {

using testing::ElementsAre;

// Collects the results carried by a store's STATUS events. The listener is a member initialised
// before the constructor body runs, so it is ready when it is added; the lambda holds this
// object's address, so the log must not be copied or moved.
struct StatusLog {
  explicit StatusLog(ILocalStore& store) {
    store.addEventListener(ILocalStore::STATUS, listener);
  }
  std::vector<FlushResult> seen;
  Listener listener = makeListener([this](Event& event) { seen.push_back(std::any_cast<FlushResult>(event.data())); });
};

TEST(FakeLocalStore, AnswersFlushesAsScriptedThenWritten) {
  FakeLocalStore store;
  // Scripted answers are used up in order, one for each flush; the third flush finds none left and
  // is written.
  store.scriptFlush(FlushResult::failed("disk full"));
  store.scriptFlush(FlushResult::pending());
  store.set("a", std::int64_t{1});
  FlushResult failed = store.flush();
  EXPECT_EQ(failed.status, FlushStatus::Failed);
  EXPECT_EQ(failed.error, "disk full");
  EXPECT_EQ(store.flush().status, FlushStatus::Pending);
  EXPECT_EQ(store.flush().status, FlushStatus::Written);
  EXPECT_EQ(store.flushCount(), 3);
  EXPECT_EQ(store.deviceCopy().size(), 1u);
}

TEST(FakeLocalStore, APendingFlushEndsWithAStatusEvent) {
  FakeLocalStore store;
  StatusLog log(store);
  store.scriptFlush(FlushResult::pending());
  store.scriptFlush(FlushResult::pending());
  store.set("a", false);
  store.flush();
  store.flush();
  EXPECT_TRUE(log.seen.empty());
  EXPECT_TRUE(store.deviceCopy().empty());

  // Each call settles one pending flush and sends one event. The failed one leaves the device copy
  // alone, and the written one saves "a".
  store.settlePendingFlush(FlushResult::failed("no room granted"));
  store.settlePendingFlush(FlushResult::written());
  ASSERT_EQ(log.seen.size(), 2u);
  EXPECT_EQ(log.seen[0].status, FlushStatus::Failed);
  EXPECT_EQ(log.seen[0].error, "no room granted");
  EXPECT_EQ(log.seen[1].status, FlushStatus::Written);
  EXPECT_EQ(store.deviceCopy().at("a"), LocalValue(false));
  // Both pending flushes are settled by now, so a third settlement is a misuse and throws.
  EXPECT_THROW(store.settlePendingFlush(FlushResult::written()), std::logic_error);
}

TEST(FakeLocalStoreProvider, InjectsOpenErrorsAndCorruption) {
  FakeLocalStoreProvider provider;
  provider.setOpenError("store unavailable");
  LocalStoreOpening refused = provider.open("PelloriaSO", std::nullopt);
  EXPECT_FALSE(refused.store);
  EXPECT_EQ(refused.error, "store unavailable");

  // An open error stays in force until it is cleared, whereas corruption is reported by one
  // opening and is gone at the next.
  provider.setOpenError(std::nullopt);
  provider.setCorruption("file is not a database");
  LocalStoreOpening recovered = provider.open("PelloriaSO", std::nullopt);
  EXPECT_EQ(recovered.store, provider.store("PelloriaSO"));
  EXPECT_EQ(recovered.corruption, "file is not a database");
  EXPECT_EQ(provider.open("PelloriaSO", std::nullopt).corruption, "");
  EXPECT_NE(provider.open("PelloriaSO", "/").store, recovered.store);
  // The refused opening counts too; provider.store() does not.
  EXPECT_EQ(provider.openCount(), 4);
}

TEST(FakeLocalStoreProvider, ARestartKeepsOnlyWhatWrittenFlushesSaved) {
  FakeLocalStoreProvider provider;
  auto store = provider.store("PelloriaSO");
  store->set("saved", std::int64_t{5});
  store->flush();
  // The failed flush leaves "lost" out of the device copy, and "unflushed" is set with no flush
  // after it, so just "saved" outlives the restart.
  store->scriptFlush(FlushResult::failed("io"));
  store->set("lost", std::int64_t{6});
  store->flush();
  store->set("unflushed", std::int64_t{7});

  provider.restart();
  auto next = provider.open("PelloriaSO", std::nullopt).store;
  EXPECT_NE(next, store);
  EXPECT_THAT(next->keys(), ElementsAre("saved"));
}

}  // namespace
}  // namespace pelloria::platform
