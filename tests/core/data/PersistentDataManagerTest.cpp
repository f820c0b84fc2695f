/*
 * Checks how PersistentDataManager loads a record from a store, and what it does when the stored
 * value is missing or damaged. loadData hands the parsed JSON to the record's parseData; when
 * there is nothing usable it calls buildDefault and saves the result. A damaged value is first
 * copied under a key of its own, so the save can't destroy it. The tests run on a fake local store
 * and look at its keys, its flush count and the captured log.
 */
#include "core/data/PersistentDataManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CaseName.h"
#include "core/Logger.h"
#include "core/TraceCapture.h"
#include "core/data/IPersistentData.h"
#include "core/storage/StorageManagerLocalStore.h"
#include "platform/store/FakeLocalStoreProvider.h"

namespace pelloria {
namespace {

// A record shaped like the player record: two counters with defaults.
struct PlayerRecord : IPersistentData {
  void buildDefault() override {
    ++defaultsBuilt;
    coins = 50;
    lives = 5;
  }
  // Coins are required; lives of the wrong kind are lost alone.
  RecordReading parseData(const nlohmann::ordered_json& data) override {
    ++parsed;
    // is_object has to be tested first, because value() throws on other kinds of JSON. A missing
    // member comes back as null, so it fails is_number just like a text does.
    if (!data.is_object() || !data.value("coins", nlohmann::ordered_json()).is_number())
      return RecordReading::unusable();
    coins = data["coins"].get<int>();
    const auto stored = data.value("lives", nlohmann::ordered_json());
    lives = stored.is_number() ? stored.get<int>() : 5;
    // Names the members that were replaced. For {"coins":12,"lives":"two"} coins becomes 12, lives
    // 5, and "lives" is reported; a missing lives is treated the same way.
    return stored.is_number() ? RecordReading{} : RecordReading{true, {"lives"}};
  }
  // ordered_json keeps this order of members, and the tests compare the saved text character by
  // character.
  nlohmann::ordered_json toJson() const override { return {{"coins", coins}, {"lives", lives}}; }

  int coins = 0;
  int lives = 0;
  int defaultsBuilt = 0;
  int parsed = 0;
};

const std::string DEFAULT_TEXT = "{\"coins\":50,\"lives\":5}";

class PersistentDataManagerTest : public ::testing::Test {
 protected:
  std::shared_ptr<platform::FakeLocalStore> store() { return provider.store("PelloriaSO"); }
  std::optional<platform::LocalValue> stored() { return store()->get("playerData"); }

  // Members are built in the order written: storage needs the provider, and manager needs storage.
  platform::FakeLocalStoreProvider provider;
  std::shared_ptr<StorageManagerLocalStore> storage =
      std::make_shared<StorageManagerLocalStore>(provider, "PelloriaSO", std::nullopt);
  PersistentDataManager manager{storage};
  PlayerRecord record;
  testing::TraceCapture trace;
};

TEST_F(PersistentDataManagerTest, FirstStartBuildsAndSavesTheDefaults) {
  manager.loadData("playerData", record);
  EXPECT_EQ(record.defaultsBuilt, 1);
  EXPECT_EQ(record.parsed, 0);
  EXPECT_EQ(stored(), platform::LocalValue(DEFAULT_TEXT));
}

TEST_F(PersistentDataManagerTest, StoredRecordIsParsedAndNothingIsSaved) {
  // Lives come first here, unlike in toJson, so a needless save would also change the text.
  storage->saveData("playerData", std::string("{\"lives\":2,\"coins\":12}"));
  // Taken after the test's own save, so that any later flush must come from loadData.
  const int flushes = store()->flushCount();

  manager.loadData("playerData", record);

  EXPECT_EQ(record.coins, 12);
  EXPECT_EQ(record.lives, 2);
  EXPECT_EQ(record.defaultsBuilt, 0);
  EXPECT_EQ(store()->flushCount(), flushes);
}

struct BrokenRecord {
  const char* name;
  StorageValue stored;
  bool logged;  // an empty text is merely absent
};

// GoogleTest finds this by its name and prints the case's name in place of the bytes of the
// struct.
void PrintTo(const BrokenRecord& record, std::ostream* out) { *out << record.name; }

class PersistentBrokenRecordTest : public PersistentDataManagerTest,
                                   public ::testing::WithParamInterface<BrokenRecord> {};

// Nothing is written over a stored value that could not be read before it is kept aside.
TEST_P(PersistentBrokenRecordTest, IsKeptAsideAndGivesWayToSavedDefaults) {
  storage->saveData("playerData", GetParam().stored);
  // Drops the lines of the save above, so only what loadData logs is examined.
  trace.lines.clear();

  manager.loadData("playerData", record);

  EXPECT_EQ(record.defaultsBuilt, 1);
  EXPECT_EQ(record.coins, 50);
  EXPECT_EQ(stored(), platform::LocalValue(DEFAULT_TEXT));
  const std::string logStart =
      std::string(Logger::PREFIX) + " " + PersistentDataManager::LOG_UNREADABLE_RECORD + ",playerData,";
  const bool logged = std::any_of(trace.lines.begin(), trace.lines.end(),
                                  [&](const std::string& line) { return line.starts_with(logStart); });
  EXPECT_EQ(logged, GetParam().logged);
  const auto keys = store()->keys();
  // Relies on "playerData" being the first key; what follows it must be the kept copy.
  const std::vector<std::string> aside(keys.begin() + 1, keys.end());
  ASSERT_EQ(aside.size(), GetParam().logged ? 1u : 0u);
  if (GetParam().logged) {
    EXPECT_TRUE(aside[0].starts_with("playerData.unreadable-")) << aside[0];
    // The visit turns whichever kind is held into a LocalValue, so the copy must match in kind
    // too: the number 12 stays a number and doesn't become text.
    EXPECT_EQ(store()->get(aside[0]), std::visit([](const auto& v) { return platform::LocalValue(v); }, GetParam().stored));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Records, PersistentBrokenRecordTest,
    ::testing::Values(BrokenRecord{"EmptyText", std::string(), false},
                      BrokenRecord{"NotJson", std::string("{\"coins\":12,"), true},
                      BrokenRecord{"JsonNull", std::string("null"), true},
                      BrokenRecord{"Array", std::string("[12,2]"), true},
                      BrokenRecord{"WrongKindOfARequiredMember", std::string("{\"coins\":\"many\",\"lives\":2}"), true},
                      BrokenRecord{"MissingRequiredMember", std::string("{\"lives\":2}"), true},
                      BrokenRecord{"NotAText", std::int64_t{12}, true}),
    pelloria::test::CaseName{});

TEST_F(PersistentDataManagerTest, AMemberOfTheWrongKindIsLostAloneAndTheRecordKeptAside) {
  const std::string text = "{\"coins\":12,\"lives\":\"two\"}";
  storage->saveData("playerData", text);
  trace.lines.clear();

  manager.loadData("playerData", record);

  EXPECT_EQ(record.coins, 12);
  EXPECT_EQ(record.lives, 5);
  // The repaired record is saved at once, so the next load finds nothing wrong with it.
  EXPECT_EQ(stored(), platform::LocalValue(std::string("{\"coins\":12,\"lives\":5}")));
  const auto keys = store()->keys();
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(store()->get(keys[1]), platform::LocalValue(text));
  ASSERT_EQ(trace.lines.size(), 3u);  // the kept copy's save, the log line, the record's save
  // The line names the lost member and the key of the copy, so whoever reads the log can find the
  // original text.
  EXPECT_EQ(trace.lines[1], std::string(Logger::PREFIX) + " " + PersistentDataManager::LOG_MEMBERS_LOST +
                                ",playerData,lives," + keys[1]);
}

// Two bad records in a row leave two kept copies.
TEST_F(PersistentDataManagerTest, EachUnreadableRecordIsKeptUnderAKeyOfItsOwn) {
  for (const char* text : {"{broken", "{broken again"}) {
    // The first load has replaced the bad text with defaults, so the second bad text is a new
    // fault and must not overwrite the first copy.
    storage->saveData("playerData", std::string(text));
    manager.loadData("playerData", record);
  }
  std::vector<platform::LocalValue> kept;
  for (const std::string& key : store()->keys())
    if (key != "playerData") kept.push_back(*store()->get(key));
  // The order of the keys is left open, since it need not follow the order of saving.
  EXPECT_THAT(kept, ::testing::UnorderedElementsAre(platform::LocalValue(std::string("{broken")),
                                                  platform::LocalValue(std::string("{broken again"))));
}

TEST_F(PersistentDataManagerTest, ClearEmptiesTheWholeStore) {
  // Written past the manager on purpose: clearData must also remove keys that the manager did not
  // save itself.
  storage->saveData("level_3", std::string("{}"));
  manager.saveData("SplitTest", nlohmann::ordered_json::object());
  manager.clearData();
  EXPECT_TRUE(store()->keys().empty());
}

}  // namespace
}  // namespace pelloria
