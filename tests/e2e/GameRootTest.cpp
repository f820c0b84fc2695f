#include <gtest/gtest.h>

#include <cstdlib>

#include "app/AndroidApplicationStarter.h"
#include "constants/ScreenProperties.h"
#include "core/app/Application.h"
#include "core/app/IApplicationContext.h"
#include "core/game/IGame.h"
#include "core/sounds/ISoundManager.h"
#include "platform/runtime/HeadlessRuntime.h"
#include "platform/store/StoreFolder.h"

namespace pelloria {
namespace {

// The whole start-up on virtual time over the built application folder, up to the game.
class GameRoot : public platform::StoreFolder {
 protected:
  void SetUp() override {
    StoreFolder::SetUp();
    setenv("PELLORIA_DATA_DIR", folder.c_str(), 1);
    starter->onAddedToStage();
    for (int frame = 0; frame < 600 && !game(); ++frame) runtime->runFrames(1);
    ASSERT_TRUE(game()) << starter->startupWaitingFor();
  }
  void TearDown() override {
    unsetenv("PELLORIA_DATA_DIR");
    StoreFolder::TearDown();
  }
  std::shared_ptr<IGame> game() const { return starter->application() ? starter->application()->game() : nullptr; }

  std::shared_ptr<platform::HeadlessRuntime> runtime = std::make_shared<platform::HeadlessRuntime>(
      platform::HeadlessRuntime::Options{.stage = {480, 762}, .applicationDirectory = PELLORIA_BINARY_DIR});
  std::shared_ptr<AndroidApplicationStarter> starter = std::make_shared<AndroidApplicationStarter>(runtime);
};

TEST_F(GameRoot, TheScaleFactorsFollowTheStageFromTheStartOn) {
  EXPECT_DOUBLE_EQ(ScreenProperties::BackgroundScaleFactor, 1);
  EXPECT_DOUBLE_EQ(ScreenProperties::ContentScaleFactor, 1);
  EXPECT_DOUBLE_EQ(ScreenProperties::ContentPositionOffset.x, 0);
  EXPECT_DOUBLE_EQ(ScreenProperties::ContentPositionOffset.y, 0);
  runtime->postResize(960, 762);
  runtime->runFrames(1);
  EXPECT_DOUBLE_EQ(ScreenProperties::BackgroundScaleFactor, 2);
  EXPECT_DOUBLE_EQ(ScreenProperties::ContentScaleFactor, 1);
  EXPECT_DOUBLE_EQ(ScreenProperties::ContentPositionOffset.x, 240);
  EXPECT_DOUBLE_EQ(ScreenProperties::ContentPositionOffset.y, 0);
}

TEST_F(GameRoot, GoingToTheBackgroundPausesEverySoundAndComingBackResumesItWhereItStopped) {
  const auto sounds = starter->application()->context()->getRealization<ISoundManager>();
  const auto track = sounds->playSound("Untitled1050", 0, 1, -1);
  ASSERT_TRUE(track);
  runtime->advance(500);
  runtime->postDeactivate();
  runtime->runFrames(1);
  EXPECT_TRUE(game()->isPaused());
  const double stopped = track->position();
  runtime->advance(2000);
  EXPECT_DOUBLE_EQ(track->position(), stopped);
  runtime->postActivate();
  runtime->runFrames(1);
  EXPECT_FALSE(game()->isPaused());
  runtime->advance(300);
  EXPECT_NEAR(track->position(), stopped + 300, 40);
}

}  // namespace
}  // namespace pelloria
