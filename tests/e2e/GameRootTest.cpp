/*
 * Runs the whole game inside the test process and checks its root: how it scales to the stage,
 * pauses and resumes sound, and lets everything go at its end. The GameRoot tests find the game
 * already started by SetUp, while StarterSandbox writes a settings file first and then builds a
 * starter of its own to read it. What is posted to the runtime is followed by at least one frame
 * before a test looks at the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "GameInProcess.h"
#include "constants/ScreenProperties.h"
#include "core/CommonManagers.h"
#include "core/app/IApplicationContext.h"
#include "core/panels/BaseGamePanel.h"
#include "core/sounds/ISoundManager.h"
#include "game/GameFlowDirector.h"
#include "platform/display/DisplayCensus.h"
#include "platform/display/Sprite.h"
#include "platform/events/PlatformLog.h"
#include "platform/sdk/GameServiceExtension.h"
#include "platform/sdk/LocalNotificationService.h"
#include "platform/sdk/PushService.h"
#include "platform/sdk/SandboxSettings.h"

namespace pelloria {
namespace {

class GameRoot : public e2e::GameInProcess {
 protected:
  void SetUp() override {
    GameInProcess::SetUp();
    start();
  }
};

TEST_F(GameRoot, TheScaleFactorsFollowTheStageFromTheStartOn) {
  EXPECT_DOUBLE_EQ(ScreenProperties::BackgroundScaleFactor, 1);
  EXPECT_DOUBLE_EQ(ScreenProperties::ContentScaleFactor, 1);
  EXPECT_DOUBLE_EQ(ScreenProperties::ContentPositionOffset.x, 0);
  EXPECT_DOUBLE_EQ(ScreenProperties::ContentPositionOffset.y, 0);
  // Twice the design width at the same height. The background has to cover the stage, so it grows
  // by 960 / 480 = 2. The content has to fit, so the height holds it at 762 / 762 = 1, and it
  // moves right by (960 - 480) / 2 = 240 to stay in the middle.
  runtime->postResize(960, 762);
  runtime->runFrames(1);
  EXPECT_DOUBLE_EQ(ScreenProperties::BackgroundScaleFactor, 2);
  EXPECT_DOUBLE_EQ(ScreenProperties::ContentScaleFactor, 1);
  EXPECT_DOUBLE_EQ(ScreenProperties::ContentPositionOffset.x, 240);
  EXPECT_DOUBLE_EQ(ScreenProperties::ContentPositionOffset.y, 0);
  const auto& title = game()->gameFlowDirector()->activePanels().at(0);
  EXPECT_FLOAT_EQ(title->layers().at(1)->x(), 240) << "the open screen is laid out again";
}

TEST_F(GameRoot, GoingToTheBackgroundPausesEverySoundAndComingBackResumesItWhereItStopped) {
  const auto sounds = starter->application()->context()->getRealization<ISoundManager>();
  const auto track = sounds->playSound("Untitled1050", 0, 1, -1);
  ASSERT_TRUE(track);
  // Half a second of play puts the position well past the start, so a resume that began the track
  // again would end near 300 and not near 800.
  runtime->advance(500);
  runtime->postDeactivate();
  runtime->runFrames(1);
  EXPECT_TRUE(game()->isPaused());
  const double stopped = track->position();
  runtime->advance(2000);
  // While paused the clock moves on by two seconds but the position may not move at all, hence the
  // exact comparison. The one after the resume allows 40 ms.
  EXPECT_DOUBLE_EQ(track->position(), stopped);
  runtime->postActivate();
  runtime->runFrames(1);
  EXPECT_FALSE(game()->isPaused());
  runtime->advance(300);
  EXPECT_NEAR(track->position(), stopped + 300, 40);
}

TEST_F(GameRoot, DestroyEndsTheDirectorAndTheManagersOfItsLocator) {
  // Held across destroy() so that the emptied locator can still be asked for its managers.
  const auto managers = CommonManagers::instance();
  ASSERT_TRUE(managers && managers->dataManager());
  game()->destroy();
  EXPECT_EQ(CommonManagers::instance(), managers) << "the game still owns the emptied locator";
  EXPECT_EQ(managers->dataManager(), nullptr);
  EXPECT_EQ(managers->musicManager(), nullptr);
  EXPECT_EQ(game()->gameFlowDirector(), nullptr);
  EXPECT_EQ(platform::DisplayCensus::count<BaseGamePanel>(), 0) << "the title was closed with the director";
}

// The screens hold the managers, which hold the context that holds the screens: a starter let
// go without its application's teardown kept a finished run alive, runtime and all.
TEST_F(GameRoot, LettingGoOfTheStarterFreesTheWholeRun) {
  // Weak pointers watch the runtime and the managers without keeping them alive themselves.
  const std::weak_ptr<platform::HeadlessRuntime> oldRuntime = runtime;
  const std::weak_ptr<CommonManagers> managers = CommonManagers::instance();
  // The test's own ways to the run go one after the other: the static instance, the starter, the
  // fixture's runtime. With one of them kept, the pointers above could not expire.
  CommonManagers::forgetInstance();
  starter.reset();
  runtime.reset();
  EXPECT_TRUE(managers.expired());
  EXPECT_TRUE(oldRuntime.expired());
  EXPECT_EQ(platform::DisplayCensus::count<BaseGamePanel>(), 0);
}

// The starter reads sandbox.conf once for every stand-in: the device and its ad networks, the
// game service, notifications and push.
class StarterSandbox : public e2e::GameInProcess {
 protected:
  // The hook writes into this fixture's log, so it has to be gone before the fixture is. Taking it
  // away after the base teardown keeps the lines logged while the game closes.
  void TearDown() override {
    GameInProcess::TearDown();
    platform::PlatformLog::setHook(nullptr);
  }
  // Counts entries equal to the whole text; a longer line that merely contains it does not count.
  long logged(const std::string& line) const { return std::count(log.begin(), log.end(), line); }

  std::vector<std::string> log;
};

TEST_F(StarterSandbox, ABadLineIsLoggedOnceAndTheStandInsDoAsTheFileSays) {
  using platform::SandboxSettings;
  std::ofstream(folder / SandboxSettings::FILE_NAME) << "gameService.signIn = fail\n"
                                                        "gameService.signInFailure = Not tonight\n"
                                                        "no key on this line\n"
                                                        "ads.mediabrix.available = maybe\n"
                                                        "notifications.supported = false\n"
                                                        "push.supported = false\n";
  // Set before the starter is built, since the file is read only once and its complaints would
  // otherwise be missed.
  platform::PlatformLog::setHook([this](const std::string& line) { log.push_back(line); });
  starter = std::make_shared<AndroidApplicationStarter>(runtime);  // over the file just written
  start();
  auto& service = *platform::GameServiceExtension::installed();
  std::vector<std::string> refusals;
  // The listener writes into a local vector, so it is removed again at the end of the test.
  const auto refused = platform::makeListener([&refusals](platform::Event& event) {
    refusals.push_back(std::any_cast<const platform::GameServiceNotice&>(event.data()).reason);
  });
  service.addEventListener(platform::GameServiceExtension::SIGN_IN_FAILED, refused);
  service.signIn();
  runtime->runFrames(2);
  EXPECT_EQ(refusals, std::vector<std::string>{"Not tonight"});
  EXPECT_FALSE(service.isSignedIn());
  // The ending :3 is the bad line's place in the file, counted from 1.
  EXPECT_EQ(logged("Sandbox line ignored: " + (folder / SandboxSettings::FILE_NAME).string() + ":3"), 1);
  EXPECT_EQ(logged(std::string(SandboxSettings::LOG_VALUE_IGNORED) + "ads.mediabrix.available"), 1);
  EXPECT_FALSE(platform::LocalNotificationService::installed()->isSupported());
  EXPECT_FALSE(platform::PushService::installed()->isSupported());
  service.removeEventListener(platform::GameServiceExtension::SIGN_IN_FAILED, refused);
}

}  // namespace
}  // namespace pelloria
