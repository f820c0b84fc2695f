#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CaseName.h"
#include "GameRun.h"
#include "core/data/PersistentDataManager.h"
#include "core/splittest/SplitTestData.h"
#include "data/PlayerData.h"
#include "platform/store/ILocalStore.h"
#include "platform/store/SqliteLocalStoreProvider.h"

namespace pelloria {
namespace {

using platform::LocalValue;

constexpr const char* STORE_NAME = "PelloriaSO";
constexpr const char* RECORD_KEYS[] = {PlayerData::SAVE_KEY, SplitTestData::SAVE_DATA_KEY};

struct BadRecord {
  const char* name;
  LocalValue stored;
};

void PrintTo(const BadRecord& record, std::ostream* out) { *out << record.name; }

// The game's own store in a data folder, as the game opens it (default path); closed again on
// return, so the game's process reads what was written here.
std::shared_ptr<platform::ILocalStore> openGameStore(const std::filesystem::path& folder) {
  return platform::SqliteLocalStoreProvider(folder).open(STORE_NAME, std::nullopt).store;
}

std::optional<LocalValue> storedRecord(const std::filesystem::path& folder, const char* key) {
  return openGameStore(folder)->get(key);
}

e2e::GameRun runGameOn(const std::filesystem::path& folder) { return e2e::runGame(folder, "--headless --frames 300"); }

class CorruptRecord : public e2e::GameRunTest, public ::testing::WithParamInterface<BadRecord> {};

// The values kept aside of a record, by the record's key.
std::vector<LocalValue> keptAside(const std::filesystem::path& folder, const std::string& key) {
  const auto store = openGameStore(folder);
  std::vector<LocalValue> kept;
  for (const std::string& stored : store->keys())
    if (stored.starts_with(key + ".unreadable-")) kept.push_back(*store->get(stored));
  return kept;
}

// A record that cannot be read must not stop the game on every start: it is kept aside, gives
// way to the record of a new player, saved at once, and the run says so.
TEST_P(CorruptRecord, TheGameStartsKeepsItAsideLogsItAndSavesTheDefaults) {
  const auto fresh = folder / "fresh";
  ASSERT_TRUE(std::filesystem::create_directories(fresh));
  ASSERT_EQ(runGameOn(fresh).exitCode, 0);

  {
    const auto store = openGameStore(folder);
    for (const char* key : RECORD_KEYS) store->set(key, GetParam().stored);
    ASSERT_EQ(store->flush().status, platform::FlushStatus::Written);
  }
  const auto run = runGameOn(folder);

  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("--- Game is starting now ---"), std::string::npos) << run.output;
  for (const char* key : RECORD_KEYS) {
    const std::string logged = std::string(PersistentDataManager::LOG_UNREADABLE_RECORD) + "," + key + ",";
    EXPECT_NE(run.output.find(logged), std::string::npos) << key << "\n" << run.output;
    EXPECT_EQ(storedRecord(folder, key), storedRecord(fresh, key)) << key;
    EXPECT_EQ(keptAside(folder, key), std::vector<LocalValue>{GetParam().stored}) << key;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Records, CorruptRecord,
    ::testing::Values(BadRecord{"not_json", LocalValue(std::string("{\"numCurrency\": 12, \"currentVersion\""))},
                      BadRecord{"wrong_shape", LocalValue(std::string("[3, \"group\"]"))},
                      BadRecord{"not_a_text", LocalValue(std::int64_t{7})}),
    pelloria::test::CaseName{});

}  // namespace
}  // namespace pelloria
