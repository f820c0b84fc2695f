/*
 * Opens the goal banner through the real director and follows it from sliding in to closing, on a
 * stage of 960 by 762. The fixture starts the game, and openBanner sets the level data and sends
 * the event that brings the banner up. Time moves only as the tests advance the runtime, so each
 * check belongs to a known moment of the animation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameInProcess.h"
#include "core/CommonManagers.h"
#include "core/eventbus/IQorEventBus.h"
#include "core/ui/QorTextField.h"
#include "data/DataManager.h"
#include "events/GameFlowEvent.h"
#include "game/GameFlowDirector.h"
#include "panels/GoalBannerPopup.h"
#include "platform/display/DisplayCensus.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"

namespace pelloria {
namespace {

// The goal banner as the director opens it at a level's start, on a stage twice as wide as the
// design space.
class GoalBanner : public e2e::GameInProcess {
 protected:
  // The stage is wide from the first frame, so the banner is laid out for it without a resize.
  std::shared_ptr<platform::HeadlessRuntime> makeRuntime() override {
    return std::make_shared<platform::HeadlessRuntime>(
        platform::HeadlessRuntime::Options{.stage = {960, 762}, .applicationDirectory = PELLORIA_BINARY_DIR});
  }
  void SetUp() override {
    GameInProcess::SetUp();
    start();
  }
  CommonManagers& managers() const { return *CommonManagers::instance(); }
  // The level and its number of goals are set before the event that opens the panel. Callers check
  // the result before they use it.
  std::shared_ptr<GoalBannerPopup> openBanner() {
    managers().dataManager()->setCurrentLevel(4);
    managers().dataManager()->setNumGoalCriteria(1);
    GameFlowEvent open(GameFlowEvent::OPEN_GAME_PANEL);
    managers().eventBus()->dispatchDisplayEvent(open);
    return top<GoalBannerPopup>();
  }
  // Both phases are posted before the one frame that handles them, which makes a complete tap.
  void touchAt(float x, float y) {
    runtime->postTouch({platform::RawTouch::Phase::Began, x, y});
    runtime->postTouch({platform::RawTouch::Phase::Ended, x, y});
    runtime->runFrames(1);
  }
  // Searches by name through all active panels, so the answer does not depend on the banner being
  // on top or still alive.
  bool bannerOpen() const {
    for (const auto& panel : game()->gameFlowDirector()->activePanels())
      if (panel->panelName() == "GoalBannerPopup") return true;
    return false;
  }
};

TEST_F(GoalBanner, ItSlidesInCentredOnTheWholeStageOverAVeilThatCoversIt) {
  const auto banner = openBanner();
  ASSERT_TRUE(banner);
  runtime->advance(700);
  EXPECT_EQ(banner->backSprite()->alpha(), 0) << "the back waits 0.8 s";
  EXPECT_NEAR(banner->scrim()->alpha(), 0.5, 0.02);
  runtime->advance(700);  // 1.4 s: fully in
  EXPECT_FLOAT_EQ(banner->backSprite()->alpha(), 1);
  EXPECT_FLOAT_EQ(banner->popupContainer()->alpha(), 1);
  EXPECT_FLOAT_EQ(banner->backSprite()->x(), 480);
  EXPECT_FLOAT_EQ(banner->backSprite()->y(), 381);
  EXPECT_FLOAT_EQ(banner->backSprite()->width(), GoalBannerPopup::BANNER_WIDTH);
  // The back stands on the stage's centre, 960 / 2 = 480 and 762 / 2 = 381; the container stands
  // left of it and above it, at 260 and 316.
  EXPECT_FLOAT_EQ(banner->popupContainer()->x(), 480 - 240 + 20);
  EXPECT_FLOAT_EQ(banner->popupContainer()->y(), 381 - 65);
  const auto veil = banner->scrim()->getBounds(nullptr);
  EXPECT_LE(veil.x, 0);
  EXPECT_GE(veil.x + veil.width, 960);
  EXPECT_GE(veil.y + veil.height, 762);
  EXPECT_EQ(banner->goalsHeaderText()->text(), GoalBannerPopup::HEADER);
}

TEST_F(GoalBanner, AnIconTakesItsBoxAndNarrowsTheGoalText) {
  const auto banner = openBanner();
  ASSERT_TRUE(banner);
  EXPECT_FALSE(banner->icon());
  EXPECT_FLOAT_EQ(banner->goalCriteriaText()->width(), 480);
  auto icon = platform::Sprite::create();
  icon->addChild(platform::Quad::create(40, 40));
  banner->acceptIconImageFromGoalCriteria(icon);
  ASSERT_TRUE(banner->icon());
  EXPECT_FLOAT_EQ(banner->icon()->x(), 344);
  EXPECT_FLOAT_EQ(banner->icon()->y(), 15);
  // The quad is 40 wide, and 30 + 40 + 30 = 100, the same 100 that the goal text gives up in going
  // from 480 to 380.
  EXPECT_FLOAT_EQ(icon->x(), 30);
  EXPECT_FLOAT_EQ(icon->y(), 30);
  EXPECT_FLOAT_EQ(banner->goalCriteriaText()->width(), 380);
}

TEST_F(GoalBanner, ATouchBeforeItIsSeenSendsItOffAndItClosesOnceHoweverOftenTouched) {
  // Only a weak pointer is kept, or the test itself would keep the closed banner alive and fail
  // the last two checks.
  std::weak_ptr<GoalBannerPopup> banner = openBanner();
  ASSERT_FALSE(banner.expired());
  runtime->advance(200);
  touchAt(100, 100);
  // These touches fall about 150, 300 and 450 ms after the first, all within the 0.7 s the banner
  // takes to leave. None of them may restart the leaving or cut it short.
  for (int touch = 0; touch < 3; ++touch) {
    runtime->advance(150);
    touchAt(900, 700);
  }
  EXPECT_TRUE(bannerOpen()) << "still leaving";
  runtime->advance(300);  // 0.7 s after the first touch, and more
  EXPECT_FALSE(bannerOpen());
  // Counted once the banner is gone: a late second close would take away another panel and lower
  // the number.
  const auto open = game()->gameFlowDirector()->activePanels().size();
  runtime->advance(1000);  // the later touches' ends find nothing more to close
  EXPECT_EQ(game()->gameFlowDirector()->activePanels().size(), open);
  EXPECT_TRUE(banner.expired());
  EXPECT_EQ(platform::DisplayCensus::count<GoalBannerPopup>(), 0);
}

}  // namespace
}  // namespace pelloria
