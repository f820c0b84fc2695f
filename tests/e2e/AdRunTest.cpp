#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "GameRun.h"
#include "app/BaseApplicationConfigurator.h"
#include "constants/SaveDataKeys.h"
#include "core/storage/StorageManagerLocalStore.h"
#include "data/LevelDescription.h"
#include "data/LevelFile.h"
#include "data/PlayerData.h"
#include "data/ShippedLevelFile.h"

namespace pelloria {
namespace {

class AdRun : public e2e::GameRunTest {
 protected:
  // The game's local store in the run's data folder, closed again once fn has used it.
  template <typename Fn>
  auto withStore(Fn fn) const {
    platform::SqliteLocalStoreProvider stores(folder);
    StorageManagerLocalStore local(stores, BaseApplicationConfigurator::SHARED_OBJECT_NAME, std::nullopt);
    auto result = fn(local);
    local.destroy();
    platform::SqliteLocalStoreProvider::closeAll();
    return result;
  }
};

// Levels 1 to 10 won, on a phone where rescue ads show: when level 11 runs out of moves, its
// rescue ad gives two moves and the level goes on; the shop's opt-in ad then pays 20 coins. The
// draws are seeded, so every run plays the same boards; the script's drags spend level 11's
// moves without a mama on each of the seeds 1 to 12 and on unseeded runs too.
TEST_F(AdRun, LevelElevenGoesOnAfterItsRescueAdAndTheShopsAdPaysItsCoins) {
  const auto levels = shippedLevelFile();
  ASSERT_TRUE(levels && levels->find(11, false));
  ASSERT_EQ(levels->find(11, false)->numMovesAllowed, 7) << "rescue-ad.input spends level 11's moves in 7 drags a play";
  withStore([](StorageManagerLocalStore& store) {
    for (int level = 1; level <= 10; ++level) store.saveData(SaveDataKeys::didCompleteLevel(level, false), true);
    store.saveData(PlayerData::SAVE_KEY, std::string(R"({"numCurrency": 5})"));
    return true;
  });
  writeSandbox("device.os = Android 4.4\nrandom.seed = 1\n");
  const auto run = runGame("--headless --input " + e2e::inputFile("rescue-ad.input") + " --seconds 190");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::string lost = "endGamePlay 11 Failed";
  const auto found = e2e::inOrder(run.output, {lost, lost, lost, lost, "pageView RescueMovesAdStart",
                                               "pageView RescueMovesAdComplete", "endGamePlay 11 Quit",
                                               "pageView OptInAdStart", "pageView OptInAdComplete"});
  ASSERT_NE(found.back(), std::string::npos) << run.output;
  const std::size_t quit = found[6] + 1;
  EXPECT_NE(run.output.substr(quit, run.output.find('\n', quit) - quit).find("\"NumSurplusMoves\":1"), std::string::npos)
      << "one of the two moves back was played before the quit";
  const auto player = withStore([](StorageManagerLocalStore& store) { return store.loadData(PlayerData::SAVE_KEY); });
  ASSERT_TRUE(player && std::holds_alternative<std::string>(*player));
  EXPECT_EQ(nlohmann::json::parse(std::get<std::string>(*player))["numCurrency"], 25);
}

// The sandbox is read before anything starts; a script step no network knows ends the run there.
TEST_F(AdRun, AnAdScriptWithAnUnknownStepStopsTheStartNamingItsKey) {
  writeSandbox("ads.supersonic.script.rewarded = watch, dance\n");
  const auto run = runGame("--headless --frames 20");
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.output.find("ads.supersonic.script.rewarded"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("beginSession"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace pelloria
