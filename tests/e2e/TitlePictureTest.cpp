#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "GameInProcess.h"
#include "PaintingRuntime.h"
#include "core/CommonManagers.h"
#include "core/app/IApplicationView.h"
#include "core/eventbus/IQorEventBus.h"
#include "data/DataManager.h"
#include "data/LevelData.h"
#include "data/LevelsData.h"
#include "events/GameFlowEvent.h"
#include "game/GameFlowDirector.h"
#include "panels/LevelSelectPanel.h"
#include "platform/display/NativeOverlay.h"
#include "platform/display/Painter.h"
#include "platform/display/Stage.h"
#include "ui/LevelButtonsContainer.h"

namespace pelloria {
namespace {

class ScreenPicture : public e2e::GameInProcess {
 protected:
  std::shared_ptr<platform::HeadlessRuntime> makeRuntime() override { return painting; }
  void save(const char* name) { ASSERT_TRUE(painting->save(name)); }
  std::vector<std::uint32_t> picture() const {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < 762; ++y)
      for (int x = 0; x < 480; ++x) pixels.push_back(painting->pixel(x, y));
    return pixels;
  }
  // The picture on screen against the same tree drawn again by a painter whose screen is far
  // bigger, which leaves nothing out.
  void expectNothingVisibleLeftOut() {
    platform::Stage& stage = *starter->application()->view()->displayView()->stage();
    const auto drawn = picture();
    platform::Painter everything(stage.context());
    everything.beginFrame(100000, 100000, stage.color());
    everything.render(stage);
    stage.nativeOverlay().draw(everything);
    everything.endFrame();
    EXPECT_EQ(picture(), drawn);
  }
  std::shared_ptr<e2e::PaintingRuntime> painting = std::make_shared<e2e::PaintingRuntime>();
};

TEST_F(ScreenPicture, TheTitleScreenIsDrawnWithItsBackgroundLogoTaglineAndPlayButton) {
  start();
  runtime->advance(500);  // the pulse runs and every frame is drawn
  save("title-screen.png");
  // The background fills the corners; the play button's centre differs from the plain
  // background beside it; the logo's middle tile covers the top middle.
  const std::uint32_t corner = painting->pixel(5, 740);
  EXPECT_NE(corner, 0u) << "the background is drawn";
  EXPECT_NE(painting->pixel(240, 610), painting->pixel(60, 610)) << "the play button is drawn";
  EXPECT_NE(painting->pixel(240, 60), painting->pixel(5, 60)) << "the logo is drawn";
}

}  // namespace
}  // namespace pelloria

namespace pelloria {
namespace {

TEST_F(ScreenPicture, LevelSelectShowsPlayableAndLockedButtonsOfItsPage) {
  start();
  for (int level = 1; level <= 5; ++level) CommonManagers::instance()->dataManager()->levelsData()->levels()[level]->onWonLevel(1);
  GameFlowEvent open(GameFlowEvent::OPEN_LEVEL_SELECT_PANEL);
  CommonManagers::instance()->eventBus()->dispatchDisplayEvent(open);
  runtime->advance(200);
  save("level-select.png");
  // Level 1's button (zone colour) and level 24's (locked) differ from each other and from the
  // background between the rows.
  const std::uint32_t playable = painting->pixel(80 + 10, 122 + 38);
  const std::uint32_t locked = painting->pixel(80 + 3 * 82 + 10, 122 + 5 * 82 + 38);
  const std::uint32_t between = painting->pixel(240, 122 + 79);
  EXPECT_NE(playable, locked);
  EXPECT_NE(playable, between);
  EXPECT_NE(locked, between);
}

TEST_F(ScreenPicture, LevelSelectLeavesOutOnlyWhatIsOffTheStageAtRestAndWhileItsPagesSlide) {
  start();
  GameFlowEvent open(GameFlowEvent::OPEN_LEVEL_SELECT_PANEL);
  CommonManagers::instance()->eventBus()->dispatchDisplayEvent(open);
  runtime->advance(200);
  const auto& panels = game()->gameFlowDirector()->activePanels();
  const auto screen = panels.empty() ? nullptr : std::dynamic_pointer_cast<LevelSelectPanel>(panels[0]);
  ASSERT_TRUE(screen);
  {
    SCOPED_TRACE("at rest on the first page");
    expectNothingVisibleLeftOut();
  }
  screen->levelButtonsContainer()->setCurrentPage(1, true);
  for (int step = 0; step < 3; ++step) {
    runtime->advance(90);
    SCOPED_TRACE(::testing::Message() << "sliding, step " << step);
    expectNothingVisibleLeftOut();
  }
}

TEST_F(ScreenPicture, TheEndOfLevelPopupShowsItsHeaderAndButtonsOverTheScreen) {
  start();
  auto& data = *CommonManagers::instance()->dataManager();
  data.setCurrentLevel(5);
  data.setNumGoalCriteria(1);
  data.setAreAllGoalsFulfilled(true);
  GameFlowEvent open(GameFlowEvent::OPEN_GAME_OVER_POPUP);
  CommonManagers::instance()->eventBus()->dispatchDisplayEvent(open);
  runtime->advance(2000);  // past the delay and the appearing
  save("game-over.png");
  // The dimmed title around the panel, the panel's own back in its middle.
  EXPECT_NE(painting->pixel(240, 381), painting->pixel(20, 381));
}

}  // namespace
}  // namespace pelloria

namespace pelloria {
namespace {

TEST_F(ScreenPicture, TheGoalBannerCrossesTheMiddleOverALightVeil) {
  start();
  auto& data = *CommonManagers::instance()->dataManager();
  data.setCurrentLevel(4);
  GameFlowEvent open(GameFlowEvent::OPEN_GAME_PANEL);
  CommonManagers::instance()->eventBus()->dispatchDisplayEvent(open);
  runtime->advance(1500);  // fully in
  save("goal-banner.png");
  EXPECT_NE(painting->pixel(240, 381), painting->pixel(240, 100)) << "the banner differs from the veiled screen";
}

}  // namespace
}  // namespace pelloria
