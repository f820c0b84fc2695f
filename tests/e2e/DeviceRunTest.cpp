#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "constants/GameProperties.h"
#include "constants/SaveDataKeys.h"
#include "game/AndroidGame.h"
#include "game/notifications/INotificationManager.h"
#include "core/ui/QorTextField.h"
#include "panels/CreditsPopup.h"
#include "panels/GameOverPopup.h"
#include "platform/display/Button.h"
#include "platform/events/PlatformLog.h"
#include "platform/runtime/InputScript.h"
#include "platform/sdk/LocalNotificationService.h"

namespace pelloria {
namespace {

constexpr int LIVES_FULL = INotificationManager::NOTIFICATION_LIVESAREFULL_ID;

// The game on the device, in this process, over the headless runtime's wall clock: a store with
// levels 1 to 10 won, played by the first play of rescue-ad.input (the title's play button,
// level 11, seven drags that spend its moves, the out-of-moves popup closed: lost).
class DeviceRun : public e2e::EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    platform::PlatformLog::setHook([this](const std::string& line) { log.push_back(line); });
  }
  void TearDown() override {
    EconomyFixture::TearDown();
    platform::PlatformLog::setHook(nullptr);
  }
  static platform::InputScript levelElevenLost() {
    std::ifstream file(std::string(PELLORIA_SOURCE_DIR) + "/tests/e2e/rescue-ad.input");
    std::stringstream firstPlay;
    for (std::string line; std::getline(file, line);) {
      firstPlay << line << "\n";
      if (line == "28000 tap 426 245") break;  // the out-of-moves popup closed
    }
    return platform::InputScript::parse(firstPlay.str());
  }
  platform::LocalNotificationService& notifications() const { return *platform::LocalNotificationService::installed(); }
  bool logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

  std::vector<std::string> log;
};

TEST_F(DeviceRun, LevelElevenLostBringsTheLivesFullNotificationHalfAnHourOnAndItsArrivalCancelsIt) {
  for (int level = 1; level <= 10; ++level) storeBeforeStart(SaveDataKeys::didCompleteLevel(level, false), true);
  start();
  ASSERT_TRUE(std::dynamic_pointer_cast<AndroidGame>(game()));
  EXPECT_EQ(openPanels(), std::vector<std::string>{"IntroPanel"});
  levelElevenLost().schedule(*runtime);
  runtime->advance(4000);
  EXPECT_EQ(openPanels(), std::vector<std::string>{"LevelSelectPanel"});
  runtime->advance(3000);
  EXPECT_EQ(openPanels().front(), "GamePanel");
  ASSERT_TRUE(notifications().pending().contains(LIVES_FULL)) << "level 11 took a life";
  EXPECT_EQ(notifications().pending().at(LIVES_FULL).fireAtMs, wall + GameProperties::TIME_BETWEEN_REGAIN_LIVES);
  EXPECT_TRUE(notifications().pending().contains(INotificationManager::NOTIFICATION_PLEASECOMEBACK_2DAY_ID));
  EXPECT_TRUE(notifications().pending().contains(INotificationManager::NOTIFICATION_PLEASECOMEBACK_7DAY_ID));
  runtime->advance(23000);
  const auto lost = top<GameOverPopup>();
  ASSERT_TRUE(lost);
  EXPECT_EQ(lost->header()->text(), GameOverPopup::HEADER_LOST_A_LIFE);

  tap(*lost->menuButton());
  runtime->advance(8000);  // the interstitial that a level from 8 on shows first
  EXPECT_EQ(openPanels(), std::vector<std::string>{"LevelSelectPanel"});
  send(GameFlowEvent::OPEN_CREDITS_POPUP);
  runtime->advance(600);
  const auto credits = top<CreditsPopup>();
  ASSERT_TRUE(credits);
  tap(*credits->moreGamesButton());
  EXPECT_EQ(runtime->openedURLs(), std::vector<std::string>{GameProperties::QuorviaStoreLink()});

  const std::size_t before = notifications().calls().size();
  wall += 31 * MINUTE_MS;
  runtime->advance(1100);
  EXPECT_TRUE(logged("Notification received: 5560 Ready?"));
  const auto& calls = notifications().calls();
  EXPECT_NE(std::find(calls.begin() + static_cast<std::ptrdiff_t>(before), calls.end(), "cancel 5560"), calls.end());
  EXPECT_FALSE(notifications().pending().contains(LIVES_FULL));
  EXPECT_EQ(notifications().pending().size(), 2u) << "the come-back reminders stay";
}

}  // namespace
}  // namespace pelloria
