#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/AndroidApplicationStarter.h"
#include "app/BaseApplicationConfigurator.h"
#include "connect/Events.h"
#include "core/CommonManagers.h"
#include "core/app/Application.h"
#include "core/eventbus/IQorEventBus.h"
#include "core/game/IGame.h"
#include "core/panels/BaseGamePanel.h"
#include "core/storage/StorageManagerLocalStore.h"
#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "events/GameFlowEvent.h"
#include "events/LevelAndBoardParams.h"
#include "game/Game.h"
#include "game/GameFlowDirector.h"
#include "platform/runtime/HeadlessRuntime.h"
#include "platform/store/SqliteLocalStoreProvider.h"
#include "platform/store/StoreFolder.h"

namespace pelloria::e2e {

// The whole start-up on virtual time over the built application folder, in this process, with
// the game's local store in a folder of the test's own.
class GameInProcess : public platform::StoreFolder {
 protected:
  // The starter reads the data folder's sandbox.conf as it is made, so it comes once the data
  // folder is the test's.
  void SetUp() override {
    StoreFolder::SetUp();
    setenv("PELLORIA_DATA_DIR", folder.c_str(), 1);
    runtime = makeRuntime();
    starter = std::make_shared<AndroidApplicationStarter>(runtime);
  }
  virtual std::shared_ptr<platform::HeadlessRuntime> makeRuntime() {
    return std::make_shared<platform::HeadlessRuntime>(
        platform::HeadlessRuntime::Options{.stage = {480, 762}, .applicationDirectory = PELLORIA_BINARY_DIR});
  }
  void TearDown() override {
    // The run ends here, while what a test's runtime reads (its wall clock) still exists.
    endRun();
    unsetenv("PELLORIA_DATA_DIR");
    StoreFolder::TearDown();
  }
  void endRun() {
    starter.reset();
    runtime.reset();
    // The service locator and the analytics client are process-wide and outlive a game started
    // in the process: the next game makes its own.
    CommonManagers::forgetInstance();
    Events::reset();
  }

  // Runs frames until the game exists.
  void start() {
    starter->onAddedToStage();
    for (int frame = 0; frame < 600 && !game(); ++frame) runtime->runFrames(1);
    ASSERT_TRUE(game()) << starter->startupWaitingFor();
  }
  // Writes the game's local store as an earlier run would have left it.
  void storeBeforeStart(const std::string& key, const StorageValue& value) {
    platform::SqliteLocalStoreProvider stores;
    StorageManagerLocalStore store(stores, BaseApplicationConfigurator::SHARED_OBJECT_NAME, std::nullopt);
    store.saveData(key, value);
    store.destroy();
  }
  // A player who chose not to be signed in to the game service at start.
  void storeSignedOutPlayer() {
    storeBeforeStart(PlayerData::SAVE_KEY, std::string(R"({"shouldAutoLogInToGameServices":false})"));
  }
  // The play screen's end of the level: the level and board parameters of a level with one goal,
  // met when it was won, and the end-of-level popup asked for.
  void endLevel(int level, bool won, bool hatMode = false) {
    auto& data = *CommonManagers::instance()->dataManager();
    data.setIsHardMode(hatMode);
    data.setCurrentLevel(level);
    data.setNumGoalCriteria(1);
    data.setAreAllGoalsFulfilled(won);
    LevelAndBoardParams params;
    params.levelNum = level;
    params.isHardMode = hatMode;
    params.didWinLevel = won;
    GameFlowEvent over(GameFlowEvent::OPEN_GAME_OVER_POPUP, false, params);
    CommonManagers::instance()->eventBus()->dispatchDisplayEvent(over);
  }
  std::shared_ptr<Game> game() const {
    return starter->application() ? std::dynamic_pointer_cast<Game>(starter->application()->game()) : nullptr;
  }
  // The director's open panels by name, bottom first.
  std::vector<std::string> openPanels() const {
    std::vector<std::string> names;
    for (const auto& panel : game()->gameFlowDirector()->activePanels()) names.push_back(panel->panelName());
    return names;
  }
  // The topmost open panel as that popup, or null when it is another or none is open.
  template <class Popup>
  std::shared_ptr<Popup> top() const {
    const auto& panels = game()->gameFlowDirector()->activePanels();
    return panels.empty() ? nullptr : std::dynamic_pointer_cast<Popup>(panels.back());
  }

  std::shared_ptr<platform::HeadlessRuntime> runtime;
  std::shared_ptr<AndroidApplicationStarter> starter;
};

}  // namespace pelloria::e2e
