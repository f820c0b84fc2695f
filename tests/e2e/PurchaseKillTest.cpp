#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "GameRun.h"
#include "app/BaseApplicationConfigurator.h"
#include "constants/GameProperties.h"
#include "core/storage/StorageManagerLocalStore.h"
#include "data/PlayerData.h"
#include "platform/sdk/SandboxSettings.h"

namespace pelloria {
namespace {

constexpr const char* PACK_02 = "pelloria.storeitem.coinpack_02";

struct KilledRun {
  bool killed = false;
  std::string output;
};

// The game binary's runs over one data folder, the first of them killed with SIGKILL as soon as
// the store has said what the test waits for.
class PurchaseKill : public e2e::GameRunTest {
 protected:
  // Runs the binary headless, reading what it prints line by line, and kills it at the first
  // line holding `line`. A run that never prints it ends at its own limit of virtual time.
  KilledRun runUntil(const std::string& arguments, const std::string& line) const {
    e2e::writeTestSettings(folder);
    const std::string command = std::string(PELLORIA_BINARY_DIR) + "/pelloria --data-dir '" + folder.string() + "' " +
                                arguments + " 2>&1";
    int pipes[2];
    if (pipe(pipes) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
      dup2(pipes[1], STDOUT_FILENO);
      close(pipes[0]);
      close(pipes[1]);
      execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(pipes[1]);
    KilledRun run;
    FILE* reading = fdopen(pipes[0], "r");
    char buffer[4096];
    while (fgets(buffer, sizeof buffer, reading)) {
      run.output += buffer;
      if (std::string(buffer).find(line) != std::string::npos) {
        kill(child, SIGKILL);
        run.killed = true;
        break;
      }
    }
    fclose(reading);
    int status = 0;
    waitpid(child, &status, 0);
    run.killed = run.killed && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    return run;
  }
  nlohmann::json player() const {
    platform::SqliteLocalStoreProvider stores(folder);
    StorageManagerLocalStore store(stores, BaseApplicationConfigurator::SHARED_OBJECT_NAME, std::nullopt);
    const auto text = store.loadData(PlayerData::SAVE_KEY);
    store.destroy();
    platform::SqliteLocalStoreProvider::closeAll();
    return text ? nlohmann::json::parse(std::get<std::string>(*text)) : nlohmann::json();
  }
  static int count(const std::string& output, const std::string& line) {
    int found = 0;
    for (auto at = output.find(line); at != std::string::npos; at = output.find(line, at + 1)) ++found;
    return found;
  }
  // A killed purchase, then a run with the normal store that credits it once, then one that
  // finds nothing more to credit.
  void buyKillAndRestart(const std::string& consume, const std::string& killLine) {
    writeSandbox("billing.consume = " + consume + "\n");
    const KilledRun bought = runUntil("--headless --input " + e2e::inputFile("buy-pack-02.input") + " --seconds 60", killLine);
    ASSERT_TRUE(bought.killed) << bought.output;
    const int coins = GameProperties::HARD_CURRENCY_STARTING_VALUE;
    EXPECT_EQ(count(bought.output, "purchase " + std::string(PACK_02)), 0) << "nothing credited before the kill";

    std::filesystem::remove(folder / platform::SandboxSettings::FILE_NAME);
    const auto credited = runGame("--headless --seconds 8");
    ASSERT_EQ(credited.exitCode, 0) << credited.output;
    EXPECT_EQ(count(credited.output, "purchase " + std::string(PACK_02)), 1) << credited.output;
    const auto record = player();
    EXPECT_EQ(record.value("numCurrency", 0), coins + 600);
    EXPECT_EQ(record.value("numPurchasesMadeInLifetime", 0), 1);
    EXPECT_TRUE(record["pendingOrders"].empty());
    EXPECT_EQ(e2e::purchaseSuccesses(folder), 1);

    const auto again = runGame("--headless --seconds 8");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(count(again.output, "purchase " + std::string(PACK_02)), 0) << again.output;
    EXPECT_EQ(player().value("numCurrency", 0), coins + 600);
  }
};

// Killed after the store sold pack 02 and before its consumption answered: the next start
// finds it owned, consumes it and credits it.
TEST_F(PurchaseKill, APackBoughtButNotConsumedWhenKilledIsCreditedOnceAtTheNextStart) {
  buyKillAndRestart("hang", "Sandbox store: bought " + std::string(PACK_02));
}

// Killed after the store consumed pack 02 without a word: the next start finds it pending and
// no longer owned, and credits it.
TEST_F(PurchaseKill, APackConsumedUnheardWhenKilledIsCreditedOnceAtTheNextStart) {
  buyKillAndRestart("unanswered", "Sandbox store: consumed " + std::string(PACK_02));
}

}  // namespace
}  // namespace pelloria
