#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "GameInProcess.h"
#include "ads/EmptyAdMediator.h"
#include "core/CommonManagers.h"
#include "core/eventbus/IQorEventBus.h"
#include "data/DataManager.h"
#include "data/LevelData.h"
#include "data/LevelsData.h"
#include "data/PlayerData.h"
#include "events/GameFlowEvent.h"
#include "game/GameFlowDirector.h"
#include "panels/LevelSelectPanel.h"
#include "platform/display/DisplayObject.h"
#include "platform/runtime/InputData.h"

namespace pelloria::e2e {

// The real game over a wall clock the test sets, so lives come back when the test says; with
// helpers to open level select and touch what the panels show.
class EconomyFixture : public GameInProcess {
 public:
  static constexpr std::int64_t START_MS = 1'800'000'000'000;
  static constexpr std::int64_t MINUTE_MS = 60'000;

 protected:
  std::shared_ptr<platform::HeadlessRuntime> makeRuntime() override {
    return std::make_shared<platform::HeadlessRuntime>(platform::HeadlessRuntime::Options{
        .stage = {480, 762}, .wallClock = [this] { return wall; }, .applicationDirectory = PELLORIA_BINARY_DIR});
  }

  CommonManagers& managers() const { return *CommonManagers::instance(); }
  PlayerData& player() const { return *managers().dataManager()->playerData(); }
  void winUpTo(int last) {
    for (int level = 1; level <= last; ++level) managers().dataManager()->levelsData()->levels()[level]->onWonLevel(100);
  }
  void send(const char* type) {
    GameFlowEvent event(type);
    managers().eventBus()->dispatchDisplayEvent(event);
  }
  std::shared_ptr<LevelSelectPanel> openLevelSelect() {
    send(GameFlowEvent::OPEN_LEVEL_SELECT_PANEL);
    runtime->advance(100);
    return std::dynamic_pointer_cast<LevelSelectPanel>(game()->gameFlowDirector()->activePanels().front());
  }
  // A tap on the object's middle: down and up in one frame.
  void tap(const platform::DisplayObject& object) {
    const auto bounds = const_cast<platform::DisplayObject&>(object).getBounds(nullptr);
    const float x = bounds.x + bounds.width / 2, y = bounds.y + bounds.height / 2;
    runtime->postTouch({platform::RawTouch::Phase::Began, x, y});
    runtime->postTouch({platform::RawTouch::Phase::Ended, x, y});
    runtime->runFrames(1);
  }

  // The ad mediator's answers at the seam to the ad networks, by kind.
  struct ScriptedAds : EmptyAdMediator {
    bool optIn = false;
    bool rescueLives = false;
    bool rescueMoves = false;
    bool checkOptInAdAvailability() override { return optIn; }
    bool checkRescueLivesAdAvailability() override { return rescueLives; }
    bool checkRescueMovesAdAvailability() override { return rescueMoves; }
  };
  // The views built from now on ask these.
  ScriptedAds& scriptAds() {
    managers().setAdMediator(ads);
    return *ads;
  }

  std::int64_t wall = START_MS;
  std::shared_ptr<ScriptedAds> ads = std::make_shared<ScriptedAds>();
};

}  // namespace pelloria::e2e
