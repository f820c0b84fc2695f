/*
 * Checks how the configurator settles the ad user id: it takes the one in a local store, or makes
 * a new one and writes it back. Each ConfiguredContext built over a shared fake store provider
 * plays one run of the game, and the id is read from its parameters without calling start().
 */
#include <gtest/gtest.h>

#include "ConfiguredContext.h"
#include "core/Logger.h"
#include "core/TraceCapture.h"
#include "core/storage/StorageManagerLocalStore.h"
#include "platform/store/FakeLocalStore.h"

namespace pelloria {
namespace {

using platform::FakeLocalStoreProvider;
using platform::LocalValue;
using testing::ConfiguredContext;

constexpr const char* KEY = "PelloriaUserID";

// The second argument matters: without it the provider gives another store of the same name, which
// does not hold the id.
std::shared_ptr<platform::FakeLocalStore> idStore(FakeLocalStoreProvider& stores) {
  return stores.store("PelloriaSO", std::string("/"));
}

TEST(AdUserIdTest, TheFirstRunStoresANewIdAndTheNextRunGivesItAgain) {
  auto stores = std::make_shared<FakeLocalStoreProvider>();
  const std::string first = ConfiguredContext(stores).adUserId();
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(idStore(*stores)->deviceCopy().at(KEY), LocalValue(first));
  // Kept apart from the game's own store of the same name.
  EXPECT_FALSE(stores->store("PelloriaSO")->has(KEY));

  stores->restart();
  EXPECT_EQ(ConfiguredContext(stores).adUserId(), first);
}

// An empty string, a zero of either number type and false all mean that no id is there yet. Each
// row uses a different alternative of the variant, so its index is enough to name a failing row.
TEST(AdUserIdTest, AValueThatCountsAsNotSetIsReplacedAndStored) {
  for (const LocalValue& unset : {LocalValue(std::string()), LocalValue(std::int64_t{0}), LocalValue(0.0),
                                  LocalValue(false)}) {
    auto stores = std::make_shared<FakeLocalStoreProvider>();
    idStore(*stores)->set(KEY, unset);
    const std::string id = ConfiguredContext(stores).adUserId();
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(idStore(*stores)->deviceCopy().at(KEY), LocalValue(id)) << unset.index();
  }
}

TEST(AdUserIdTest, AStoredNumberIsUsedAsItsText) {
  struct Case {
    LocalValue stored;
    std::string id;
  };
  for (const auto& c : {Case{std::int64_t{48213}, "48213"}, Case{2.5, "2.5"}, Case{std::string("ab-12"), "ab-12"}}) {
    auto stores = std::make_shared<FakeLocalStoreProvider>();
    idStore(*stores)->set(KEY, c.stored);
    EXPECT_EQ(ConfiguredContext(stores).adUserId(), c.id);
    // Comparing variants checks the type too: 48213 must still be an integer in the store, not the
    // text handed out as the id.
    EXPECT_EQ(idStore(*stores)->get(KEY), c.stored);  // left as it was
  }
}

TEST(AdUserIdTest, AStoreThatCannotBeUsedGivesAFreshIdEveryRun) {
  auto stores = std::make_shared<FakeLocalStoreProvider>();
  stores->setOpenError("disk unavailable");
  const std::string first = ConfiguredContext(stores).adUserId();
  const std::string second = ConfiguredContext(stores).adUserId();
  EXPECT_FALSE(first.empty());
  EXPECT_NE(first, second);

  stores->setOpenError(std::nullopt);
  // The store opens again but its flush fails, so the id serves this run and is gone after the
  // restart.
  idStore(*stores)->scriptFlush(platform::FlushResult::failed("disk full"));
  const std::string unsaved = ConfiguredContext(stores).adUserId();
  stores->restart();
  EXPECT_NE(ConfiguredContext(stores).adUserId(), unsaved);
}

TEST(AdUserIdTest, ADamagedStoreIsLoggedLikeTheGameStore) {
  auto stores = std::make_shared<FakeLocalStoreProvider>();
  stores->setCorruption("file is not a database; set aside as id.sqlite.corrupt-1");
  // The capture must be in place before the context is built, since the damage is logged within
  // the next statement.
  testing::TraceCapture trace;
  EXPECT_FALSE(ConfiguredContext(stores).adUserId().empty());
  EXPECT_TRUE(trace.contains(std::string(Logger::PREFIX) + " " + StorageManagerLocalStore::LOG_CORRUPT_COPY +
                             ",file is not a database; set aside as id.sqlite.corrupt-1"));
}

}  // namespace
}  // namespace pelloria
