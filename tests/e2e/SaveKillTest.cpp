#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "PlayScreenFixture.h"
#include "constants/GameProperties.h"
#include "constants/SaveDataKeys.h"
#include "data/PlayerData.h"
#include "game/purchase/IAPDirector.h"

extern char** environ;

namespace {

// Armed in a child below: the count of the game store's fdatasyncs still to come before the
// process kills itself, as kill -9 or a crash would, at that very sync.
std::atomic<int> syncsBeforeKill{0};

bool isGameStore(int descriptor) {
  char path[512];
  const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
  const ssize_t length = readlink(link.c_str(), path, sizeof path - 1);
  return length > 0 && std::string_view(path, static_cast<std::size_t>(length)).find("/PelloriaSO-") != std::string_view::npos;
}

}  // namespace

// Stands in for the C library's, for SQLite as for everything else in this test program.
extern "C" int fdatasync(int descriptor) {
  if (syncsBeforeKill.load() > 0 && isGameStore(descriptor) && syncsBeforeKill.fetch_sub(1) == 1)
    kill(getpid(), SIGKILL);
  return static_cast<int>(syscall(SYS_fdatasync, descriptor));
}

namespace pelloria {
namespace {

constexpr const char* FOLDER_VARIABLE = "PELLORIA_SAVE_KILL_FOLDER";
constexpr const char* KILL_AT_VARIABLE = "PELLORIA_SAVE_KILL_AT";
constexpr const char* EVENT_VARIABLE = "PELLORIA_SAVE_KILL_EVENT";
constexpr int LEVEL = 4;
constexpr int COIN_PACK = 0;

double field(const nlohmann::json& record, const char* name) {
  return record.is_object() && record.contains(name) && record[name].is_number() ? record[name].get<double>() : 0;
}

// The game store of a run's data folder as the next start reads it.
struct StoredProgress {
  explicit StoredProgress(const std::filesystem::path& folder) {
    platform::SqliteLocalStoreProvider stores(folder);
    StorageManagerLocalStore store(stores, BaseApplicationConfigurator::SHARED_OBJECT_NAME, std::nullopt);
    for (const std::string& key : {SaveDataKeys::didCompleteLevel(LEVEL, false), SaveDataKeys::highScore(LEVEL, false),
                                   SaveDataKeys::fewestMovesUsed(LEVEL, false)})
      levelKeys += store.loadData(key) ? 1 : 0;
    if (const auto text = store.loadData(PlayerData::SAVE_KEY)) player = nlohmann::json::parse(std::get<std::string>(*text));
    store.destroy();
    platform::SqliteLocalStoreProvider::closeAll();
  }
  int levelKeys = 0;  // of the three a first win can write
  nlohmann::json player;
};

// The child: plays one game event in a game of its own on the given data folder, with the kill
// armed just before it, and exits normally when no kill came.
class SaveKillChild : public e2e::PlayScreenFixture {
 protected:
  void SetUp() override {
    PlayScreenFixture::SetUp();
    const char* given = std::getenv(FOLDER_VARIABLE);
    if (!given) GTEST_SKIP() << "the child of the kill tests";
    dataFolder = given;
    setenv("PELLORIA_DATA_DIR", given, 1);  // the application folder stays the fixture's
  }
  // What the event must leave alone or change, as the game holds it just before.
  void writeBefore() const {
    std::ofstream(dataFolder / "before.json") << data().playerData()->toJson().dump();
  }

  std::filesystem::path dataFolder;
};

TEST_F(SaveKillChild, PlaysItsEvent) {
  const std::string event = std::getenv(EVENT_VARIABLE);
  levels.level(LEVEL, e2e::oneMoveLevel(10));
  startGame();
  if (event == "win") {
    data().playerData()->setHighestLevelAccessible(20);  // lives count: the win gives one back
    openLevel(LEVEL);
    writeBefore();
    syncsBeforeKill = std::atoi(std::getenv(KILL_AT_VARIABLE));
    drag(0, 0, "R");
    runtime->advance(4000);
  } else {
    writeBefore();
    syncsBeforeKill = std::atoi(std::getenv(KILL_AT_VARIABLE));
    bus().dispatchDisplayEventWith(IAPDirector::BUY_ITEM_CONFIRMED,
                                   IAPDirector::Outcome{IAPDirector::STORE_ITEM_COINPACKS[COIN_PACK], std::nullopt});
    runtime->runFrames(5);
  }
  syncsBeforeKill = 0;
}

// Kills a game at each of its store's fdatasyncs in turn, from the first after the event's
// start until a run goes through unkilled, and looks at what the next start would find.
class SaveKill : public platform::StoreFolder {
 protected:
  struct Run {
    bool killed;
    nlohmann::json before;  // the player record just before the event
    StoredProgress after;
  };

  Run run(const std::string& event, int killAt) {
    const auto runFolder = folder / (event + "-" + std::to_string(killAt));
    std::filesystem::create_directories(runFolder);
    const std::string filter = "--gtest_filter=SaveKillChild.PlaysItsEvent";
    // The child is killed before its fixture can remove its folders: they go in the run's folder.
    const std::string variables[] = {std::string(FOLDER_VARIABLE) + "=" + runFolder.string(),
                                     std::string(KILL_AT_VARIABLE) + "=" + std::to_string(killAt),
                                     std::string(EVENT_VARIABLE) + "=" + event, "TMPDIR=" + runFolder.string()};
    std::vector<char*> environment;
    for (char** variable = environ; *variable; ++variable)
      if (std::string_view(*variable).rfind("TMPDIR=", 0) != 0) environment.push_back(*variable);
    for (const std::string& variable : variables) environment.push_back(const_cast<char*>(variable.c_str()));
    environment.push_back(nullptr);
    char* arguments[] = {const_cast<char*>("/proc/self/exe"), const_cast<char*>(filter.c_str()), nullptr};
    pid_t child = 0;
    EXPECT_EQ(posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, arguments, environment.data()), 0);
    int status = 0;
    waitpid(child, &status, 0);
    const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    EXPECT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << "status " << status;
    std::ifstream beforeFile(runFolder / "before.json");
    return {killed, nlohmann::json::parse(beforeFile, nullptr, false), StoredProgress(runFolder)};
  }

  // The event killed at each sync in turn, and last the run that went through.
  std::vector<Run> killAtEverySync(const std::string& event) {
    constexpr int MOST_SYNCS = 40;
    std::vector<Run> runs;
    for (int killAt = 1; killAt <= MOST_SYNCS; ++killAt) {
      SCOPED_TRACE(event + " killed at sync " + std::to_string(killAt));
      runs.push_back(run(event, killAt));
      EXPECT_FALSE(runs.back().before.is_discarded()) << "the child reached its event";
      if (!runs.back().killed || runs.back().before.is_discarded()) break;
    }
    EXPECT_GT(runs.size(), 1u) << "the event reaches the store";
    EXPECT_FALSE(runs.back().killed) << "a run went through";
    return runs;
  }
};

TEST_F(SaveKill, AWinsLevelRecordAndLifeReachTheDiskTogetherOrNotAtAll) {
  const std::vector<Run> runs = killAtEverySync("win");
  const int whole = runs.back().after.levelKeys;
  EXPECT_GE(whole, 2) << "completed and fewest moves, and the high score when there is one";
  for (std::size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE("killed at sync " + std::to_string(i + 1));
    const Run& each = runs[i];
    const double livesFull = field(each.before, "timestampWhenLivesFull");
    const double storedLivesFull = field(each.after.player, "timestampWhenLivesFull");
    if (each.after.levelKeys == 0) {
      EXPECT_EQ(storedLivesFull, livesFull) << "no life given back without the win";
    } else {
      EXPECT_EQ(each.after.levelKeys, whole) << "the level's record is whole";
      EXPECT_EQ(storedLivesFull, livesFull - GameProperties::TIME_BETWEEN_REGAIN_LIVES) << "and so is the life";
    }
  }
}

TEST_F(SaveKill, APurchasesCoinsAndTotalsReachTheDiskTogetherOrNotAtAll) {
  const std::vector<Run> runs = killAtEverySync("purchase");
  for (std::size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE("killed at sync " + std::to_string(i + 1));
    const Run& each = runs[i];
    const double coins = field(each.before, "numCurrency"), purchases = field(each.before, "numPurchasesMadeInLifetime");
    const bool credited = field(each.after.player, "numPurchasesMadeInLifetime") == purchases + 1;
    EXPECT_EQ(field(each.after.player, "numCurrency"),
              credited ? coins + GameProperties::HARD_CURRENCY_PURCHASE_VALUES[COIN_PACK] : coins);
    if (!each.killed) { EXPECT_TRUE(credited); }
  }
}

}  // namespace
}  // namespace pelloria
