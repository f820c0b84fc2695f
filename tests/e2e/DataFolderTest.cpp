#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameRun.h"
#include "TempFolder.h"
#include "app/BaseApplicationConfigurator.h"
#include "core/storage/StorageManagerLocalStore.h"
#include "data/PlayerData.h"
#include "platform/store/DataFolderLock.h"

namespace pelloria {
namespace {

namespace fs = std::filesystem;

using DataFolder = e2e::GameRunTest;

// A second game on the folder would overwrite the first one's progress with its stale copy.
TEST_F(DataFolder, ASecondGameOnTheFolderExitsAtOnceNamingIt) {
  {
    const auto first = platform::DataFolderLock::take(folder);
    ASSERT_EQ(first->outcome(), platform::DataFolderLock::Outcome::Held);
    const auto second = runGame("--headless --frames 300");
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_NE(second.output.find("another game is using the data folder " + folder.string()), std::string::npos)
        << second.output;
    EXPECT_EQ(platform::DataFolderLock::take(folder)->outcome(), platform::DataFolderLock::Outcome::Busy);
  }
  const auto alone = runGame("--headless --frames 300");
  EXPECT_EQ(alone.exitCode, 0) << alone.output;
}

// Every way a run ends normally closes the stores: in a window (whose close ends the run the same
// way) as headless. A copy of the database files alone, as a backup takes them, then holds
// everything.
TEST_F(DataFolder, AfterARunTheDatabaseFilesAloneHoldTheProgress) {
  for (const char* arguments : {"--headless --frames 300", "--frames 300"}) {
    SCOPED_TRACE(arguments);
    const auto run = runGame(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    testing::TempFolder backup("pelloria-backup");
    int databases = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      EXPECT_EQ(name.find("-wal"), std::string::npos) << "a journal left behind: " << name;
      if (entry.path().extension() == ".sqlite") {
        fs::copy_file(entry.path(), backup.path() / name);
        ++databases;
      }
    }
    EXPECT_GE(databases, 2) << "the game's store and the analytics events";
    platform::SqliteLocalStoreProvider stores(backup.path());
    StorageManagerLocalStore store(stores, BaseApplicationConfigurator::SHARED_OBJECT_NAME, std::nullopt);
    EXPECT_TRUE(store.loadData(PlayerData::SAVE_KEY)) << "the player record is in the copy";
    store.destroy();
    platform::SqliteLocalStoreProvider::closeAll();
  }
}

}  // namespace
}  // namespace pelloria
