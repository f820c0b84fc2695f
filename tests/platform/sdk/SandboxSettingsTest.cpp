#include <gtest/gtest.h>

#include <fstream>

#include "TempFolder.h"
#include "platform/events/PlatformLog.h"
#include "platform/sdk/GameServiceCatalogue.h"
#include "platform/sdk/SandboxSettings.h"

namespace pelloria::platform {
namespace {

TEST(SandboxSettingsTest, ReadsTheDataFolderFileAndKeepsDefaultsForBadValues) {
  std::vector<std::string> log;
  PlatformLog::setHook([&log](const std::string& line) { log.push_back(line); });
  const testing::TempFolder folder;
  EXPECT_TRUE(SandboxSettings::load(folder).gameServiceSupported());
  EXPECT_EQ(SandboxSettings::load(folder).gameServiceSignIn(), SandboxSettings::SignIn::Succeed);

  std::ofstream(folder.path() / SandboxSettings::FILE_NAME)
      << "# the sandbox\n gameService.supported = false \ngameService.signIn=fail\n"
         "gameService.signInFailure = Offline = for now\n= orphan\n";
  const SandboxSettings read = SandboxSettings::load(folder);
  EXPECT_FALSE(read.gameServiceSupported());
  EXPECT_EQ(read.gameServiceSignIn(), SandboxSettings::SignIn::Fail);
  EXPECT_EQ(read.gameServiceSignInFailure(), "Offline = for now");
  EXPECT_EQ(log, std::vector<std::string>{"Sandbox line ignored: " + (folder.path() / "sandbox.conf").string() + ":5"});

  log.clear();
  const SandboxSettings bad = SandboxSettings::of({{"gameService.supported", "yes"}, {"gameService.signIn", "Hang"}});
  EXPECT_TRUE(bad.gameServiceSupported());
  EXPECT_EQ(bad.gameServiceSignIn(), SandboxSettings::SignIn::Succeed);
  EXPECT_EQ(log, (std::vector<std::string>{std::string(SandboxSettings::LOG_VALUE_IGNORED) + "gameService.supported",
                                           std::string(SandboxSettings::LOG_VALUE_IGNORED) + "gameService.signIn"}));
  PlatformLog::setHook(nullptr);
}

TEST(GameServiceCatalogueTest, MalformedItemsFailAlone) {
  PlatformLog::setHook([](const std::string&) {});
  const GameServiceCatalogue catalogue = GameServiceCatalogue::parse(
      "<c><achievement id='a' name='A' total='5' hidden='true'/><achievement name='no id'/>"
      "<achievement id='a'/><achievement id='b' total='-3'/><leaderboard id='l' order='smaller'/><other/></c>");
  ASSERT_EQ(catalogue.achievements().size(), 2u);
  EXPECT_EQ(catalogue.achievement("a")->type, GameServiceAchievement::TYPE_INCREMENTAL);
  EXPECT_EQ(catalogue.achievement("a")->state, GameServiceAchievement::STATE_HIDDEN);
  EXPECT_EQ(catalogue.achievement("b")->type, GameServiceAchievement::TYPE_STANDARD);
  EXPECT_EQ(catalogue.leaderboard("l")->scoreOrder, GameServiceLeaderboard::ORDER_SMALLER_IS_BETTER);
  EXPECT_TRUE(GameServiceCatalogue::parse("<unclosed").achievements().empty());
  PlatformLog::setHook(nullptr);
}

}  // namespace
}  // namespace pelloria::platform
