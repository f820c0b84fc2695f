#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PlayScreenFixture.h"
#include "constants/SaveDataKeys.h"
#include "core/panels/BasePopup.h"
#include "panels/GameOverPopup.h"
#include "panels/IntroPanel.h"
#include "panels/LevelSelectPanel.h"
#include "panels/OutOfMovesPopup.h"
#include "panels/SignInPair.h"
#include "platform/display/Button.h"
#include "platform/events/PlatformLog.h"
#include "platform/sdk/GameServiceExtension.h"
#include "platform/store/SqliteLocalStoreProvider.h"
#include "ui/LevelButton.h"
#include "ui/LevelButtonsContainer.h"

namespace pelloria {
namespace {

constexpr const char* ZONE_1_LEVELS = "CgkIpel01lEAIQABCD";
constexpr const char* ZONE_1_HATS = "CgkIpel01hEAIQABCD";
constexpr const char* LOGGED = "4: Log :  ";  // how the game's log lines reach the trace

// A player's evening with the hub and its game service, pressed through the runtime's touches:
// one drag wins level 4, level 5 runs out of its one move; the store has levels 1 to 3 won and
// the player is signed out until level select's button. The platform's log lines join the
// trace as "platform <line>".
class AchievementRun : public e2e::PlayScreenFixture {
 protected:
  void SetUp() override {
    PlayScreenFixture::SetUp();
    platform::PlatformLog::setHook([this](const std::string& line) { trace.push_back("platform " + line); });
    levels.level(4, e2e::oneMoveLevel(1)).level(5, e2e::oneMoveLevel(1, false));
    for (int level = 1; level <= 3; ++level) storeBeforeStart(SaveDataKeys::didCompleteLevel(level, false), true);
    storeSignedOutPlayer();
  }
  void TearDown() override {
    PlayScreenFixture::TearDown();
    platform::PlatformLog::setHook(nullptr);
  }

  platform::GameServiceExtension& service() const { return *platform::GameServiceExtension::installed(); }
  std::shared_ptr<LevelSelectPanel> levelSelect() const { return top<LevelSelectPanel>(); }

  // A tap on the button's middle, then time for what it leads to.
  void press(platform::DisplayObject& button, double thenMs = 1500) {
    const auto box = button.getBounds(nullptr);
    tap(box.x + box.width / 2, box.y + box.height / 2);
    runtime->advance(thenMs);
  }
  // The level's one move; when it spends the last move without a win, the offer to go on is
  // declined and the end-of-level popup comes up.
  std::shared_ptr<GameOverPopup> playTheMove() {
    drag(0, 0, "R");
    runtime->advance(4000);
    if (const auto offer = top<OutOfMovesPopup>()) press(*offer->closeButton());
    return top<GameOverPopup>();
  }
  std::vector<std::string> serviceCalls(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const auto& call : service().calls())
      if (call.rfind(prefix, 0) == 0) found.push_back(call);
    return found;
  }
  // A second run of the game on the same device.
  void restartGame() {
    endRun();
    platform::SqliteLocalStoreProvider::closeAll();  // read back from the disk, as at a new start
    runtime = makeRuntime();
    starter = std::make_shared<AndroidApplicationStarter>(runtime);
    start();
  }
};

TEST_F(AchievementRun, StepsMadeSignedOutGoOutAtTheSignInAndTheNextRunsTrophyViewListsThem) {
  startGame();
  runtime->advance(1500);
  ASSERT_EQ(openPanels(), std::vector<std::string>{"IntroPanel"});
  press(*top<IntroPanel>()->playButton());
  ASSERT_TRUE(levelSelect());
  EXPECT_FALSE(service().isSignedIn());

  press(*levelSelect()->levelButtonsContainer()->levelButtons()[3]);
  sendOffTheBanner();
  auto popup = playTheMove();
  ASSERT_TRUE(popup) << "level 4 won";
  press(*popup->nextButton());
  EXPECT_EQ(data().currentLevel(), 5);
  popup = playTheMove();
  ASSERT_TRUE(popup) << "level 5 lost";
  press(*popup->replayButton());
  popup = playTheMove();
  ASSERT_TRUE(popup) << "level 5 lost again";
  press(*popup->menuButton());
  ASSERT_TRUE(levelSelect());
  EXPECT_TRUE(serviceCalls("increment").empty()) << "signed out, the steps wait";

  const int signIn = static_cast<int>(trace.size());
  press(*levelSelect()->signInPair()->signInButton(), 500);
  ASSERT_TRUE(service().isSignedIn());
  // Level 4 won for the first time in one move, within its hat's limit: a level and a hat.
  EXPECT_EQ(serviceCalls("increment"),
            (std::vector<std::string>{std::string("increment ") + ZONE_1_LEVELS + " 1",
                                      std::string("increment ") + ZONE_1_HATS + " 1"}));
  for (const char* id : {ZONE_1_LEVELS, ZONE_1_HATS})
    EXPECT_NE(indexOf(std::string(LOGGED) + "achievement report success:" + id, signIn), -1) << id;
  EXPECT_EQ(traced(std::string(LOGGED) + "achievement report failed"), std::vector<std::string>{});

  // The evening in the order the analytics heard it.
  std::vector<std::string> heard;
  for (const auto& line : trace)
    if (line.rfind("pageView", 0) == 0 || line.rfind("beginGamePlay", 0) == 0 || line.rfind("endGamePlay", 0) == 0)
      heard.push_back(line.substr(0, line.find(" {")));
  EXPECT_EQ(heard, (std::vector<std::string>{
                       "pageView IntroPanel", "pageView LevelSelectPanel", "beginGamePlay 4", "pageView GamePanel",
                       "endGamePlay 4 Succeeded", "beginGamePlay 5", "pageView GamePanel", "pageView OutOfMoves",
                       "endGamePlay 5 Failed", "beginGamePlay 5", "pageView GamePanel", "pageView OutOfMoves",
                       "endGamePlay 5 Failed", "pageView LevelSelectPanel"}));

  restartGame();
  EXPECT_TRUE(service().isSignedIn()) << "the service remembers the sign-in";
  runtime->advance(1500);
  press(*top<IntroPanel>()->playButton());
  const int view = static_cast<int>(trace.size());
  press(*levelSelect()->achievementsButton(), 500);
  const int listing = indexOf("platform Achievements view:", view);
  ASSERT_NE(listing, -1);
  EXPECT_NE(indexOf("platform   Zone 1 Levels: locked 1/27", listing), -1);
  EXPECT_NE(indexOf("platform   Zone 1 Hats: locked 1/27", listing), -1);
  EXPECT_NE(indexOf("platform   Zone 2 Levels: locked 0/25", listing), -1) << "the others as they were";
  EXPECT_TRUE(serviceCalls("increment").empty()) << "nothing is sent twice";
}

}  // namespace
}  // namespace pelloria
