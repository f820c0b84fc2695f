#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "GameRun.h"
#include "constants/GameProperties.h"
#include "constants/SaveDataKeys.h"
#include "core/DebugTrace.h"
#include "core/INotificationManager.h"
#include "core/ui/QorTextField.h"
#include "game/AndroidGame.h"
#include "game/purchase/IAPDirector.h"
#include "panels/CreditsPopup.h"
#include "panels/GameOverPopup.h"
#include "panels/GetCoinsPopup.h"
#include "panels/LevelSelectPanel.h"
#include "platform/display/Button.h"
#include "platform/events/PlatformLog.h"
#include "platform/runtime/InputScript.h"
#include "platform/sdk/BillingExtension.h"
#include "platform/sdk/LocalNotificationService.h"
#include "ui/BuyCoinsButton.h"
#include "ui/CoinsDisplay.h"

namespace pelloria {
namespace {

constexpr int LIVES_FULL = INotificationManager::NOTIFICATION_LIVESAREFULL_ID;

// The game on the device, in this process, over the headless runtime's wall clock: a store with
// levels 1 to 10 won, played by the first play of rescue-ad.input (the title's play button,
// level 11, seven drags that spend its moves, the out-of-moves popup closed: lost), with a visit
// to the shop between level select and level 11.
class DeviceRun : public e2e::EconomyFixture {
 protected:
  static constexpr double LEVEL_ELEVEN_PRESS_MS = 5000;  // level select's level 11 in the script

  void SetUp() override {
    EconomyFixture::SetUp();
    platform::PlatformLog::setHook([this](const std::string& line) { log.push_back(line); });
    previousTrace = DebugTrace::setSink([this](const std::string& line) { log.push_back(line); });
  }
  void TearDown() override {
    EconomyFixture::TearDown();
    DebugTrace::setSink(std::move(previousTrace));
    platform::PlatformLog::setHook(nullptr);
  }
  // The first play's lines timed from `fromMs` up to `toMs`, their times counted from `fromMs`.
  static platform::InputScript firstPlay(double fromMs, double toMs) {
    std::ifstream file(std::string(PELLORIA_SOURCE_DIR) + "/tests/e2e/rescue-ad.input");
    std::stringstream lines;
    for (std::string line; std::getline(file, line);) {
      if (line.empty() || line.front() == '#') continue;
      std::istringstream fields(line);
      double ms = 0;
      std::string step;
      fields >> ms;
      std::getline(fields, step);
      if (ms >= fromMs && ms < toMs) lines << ms - fromMs << step << "\n";
      if (line == "28000 tap 426 245") break;  // the out-of-moves popup closed
    }
    return platform::InputScript::parse(lines.str());
  }
  static platform::InputScript titleToLevelSelect() { return firstPlay(0, LEVEL_ELEVEN_PRESS_MS); }
  static platform::InputScript levelElevenLost() {
    return firstPlay(LEVEL_ELEVEN_PRESS_MS, std::numeric_limits<double>::infinity());
  }
  platform::LocalNotificationService& notifications() const { return *platform::LocalNotificationService::installed(); }
  bool logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
  long timesLogged(const std::string& line) const { return std::count(log.begin(), log.end(), line); }

  std::vector<std::string> log;  // platform log and trace lines
  DebugTrace::Sink previousTrace;
};

TEST_F(DeviceRun, PackOneCreditedOnceThenLevelElevenLostBringsTheLivesFullNotificationHalfAnHourOnWhoseArrivalCancelsIt) {
  for (int level = 1; level <= 10; ++level) storeBeforeStart(SaveDataKeys::didCompleteLevel(level, false), true);
  start();
  ASSERT_TRUE(std::dynamic_pointer_cast<AndroidGame>(game()));
  EXPECT_EQ(openPanels(), std::vector<std::string>{"IntroPanel"});
  titleToLevelSelect().schedule(*runtime);
  runtime->advance(4000);
  ASSERT_EQ(openPanels(), std::vector<std::string>{"LevelSelectPanel"});
  const auto levelSelect = top<LevelSelectPanel>();

  // Pack 01 from the shop: the sandbox store approves it headless and the shop closes once the
  // pack is consumed and credited.
  const int coins = player().numCurrency();
  tap(*levelSelect->coinsDisplay());
  runtime->advance(500);
  const auto shop = top<GetCoinsPopup>();
  ASSERT_TRUE(shop);
  tap(*shop->buyCoinsButtons()[0]);
  runtime->advance(2000);
  EXPECT_EQ(openPanels(), std::vector<std::string>{"LevelSelectPanel"});
  EXPECT_EQ(player().numCurrency(), coins + 100);
  EXPECT_EQ(player().numPurchasesMadeInLifetime(), 1);
  EXPECT_TRUE(player().pendingOrders().empty());
  EXPECT_TRUE(platform::BillingExtension::installed()->owned().empty()) << "consumed";
  EXPECT_EQ(timesLogged("purchase " + std::string(IAPDirector::STORE_ITEM_COINPACK_01)), 1);

  levelElevenLost().schedule(*runtime);
  runtime->advance(2000);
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

  EXPECT_EQ(player().numCurrency(), coins + 100) << "the pack is credited once";
  EXPECT_EQ(timesLogged("purchase " + std::string(IAPDirector::STORE_ITEM_COINPACK_01)), 1);
  endRun();
  EXPECT_EQ(e2e::purchaseSuccesses(folder), 1);
}

}  // namespace
}  // namespace pelloria
