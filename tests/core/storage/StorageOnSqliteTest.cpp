#include <gtest/gtest.h>

#include "core/storage/StorageManagerLocalStore.h"
#include "platform/store/SqliteLocalStoreProvider.h"
#include "platform/store/StoreFolder.h"

namespace pelloria {
namespace {

using Manager = StorageManagerLocalStore;

class StorageOnSqliteTest : public platform::StoreFolder {};

TEST_F(StorageOnSqliteTest, ValuesKeepTheirKindAcrossARestart) {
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

}  // namespace
}  // namespace pelloria
