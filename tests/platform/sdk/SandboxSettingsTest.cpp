/*
 * Checks how sandbox settings are read from a file or a map, and how a game service catalogue is
 * parsed from XML. Settings come from SandboxSettings::load() or of(), are asked through typed
 * getters, and fall back to defaults when a plain value is missing or unusable; an unknown ad
 * script step throws instead. Ignored values are reported through PlatformLog, whose hook is
 * global, so each test installs its own and removes it at the end.
 */
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TempFolder.h"
#include "platform/events/PlatformLog.h"
#include "platform/sdk/DeviceInfo.h"
#include "platform/sdk/GameServiceCatalogue.h"
#include "platform/sdk/SandboxSettings.h"

namespace pelloria::platform {
namespace {

TEST(SandboxSettingsTest, ReadsTheDataFolderFileAndKeepsDefaultsForBadValues) {
  std::vector<std::string> log;
  PlatformLog::setHook([&log](const std::string& line) { log.push_back(line); });
  const testing::TempFolder folder;
  // The folder is still empty here, so a missing file gives the defaults.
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
  // "yes" is not taken as a boolean and "Hang" is not a known sign-in word in this spelling. Both
  // getters answer with their defaults and the log names the keys.
  const SandboxSettings bad = SandboxSettings::of({{"gameService.supported", "yes"}, {"gameService.signIn", "Hang"}});
  EXPECT_TRUE(bad.gameServiceSupported());
  EXPECT_EQ(bad.gameServiceSignIn(), SandboxSettings::SignIn::Succeed);
  EXPECT_EQ(log, (std::vector<std::string>{std::string(SandboxSettings::LOG_VALUE_IGNORED) + "gameService.supported",
                                           std::string(SandboxSettings::LOG_VALUE_IGNORED) + "gameService.signIn"}));
  // The hook refers to the local log by reference, so it has to be removed before the vector goes
  // out of scope.
  PlatformLog::setHook(nullptr);
}

TEST(SandboxSettingsTest, DeviceSystemAndAdNetworks) {
  std::vector<std::string> log;
  PlatformLog::setHook([&log](const std::string& line) { log.push_back(line); });
  using Os = std::pair<std::string, std::string>;
  EXPECT_EQ(SandboxSettings::of({}).deviceOs(), Os(DeviceInfo::DEFAULT_OS_NAME, DeviceInfo::DEFAULT_OS_VERSION));
  // The text is split into a name and a version. With no version given the second part is empty;
  // the default version is not filled in, since it belongs to the default system.
  EXPECT_EQ(SandboxSettings::of({{"device.os", "Android 4.4"}}).deviceOs(), Os("Android", "4.4"));
  EXPECT_EQ(SandboxSettings::of({{"device.os", "Linux"}}).deviceOs(), Os("Linux", ""));

  // The caller's defaults pass through untouched when no key for the network is set.
  AdScript defaults;
  defaults.interstitialSlots = {"rally"};
  const AdScript unchanged = SandboxSettings::of({}).adScript("mediabrix", defaults);
  EXPECT_TRUE(unchanged.available);
  EXPECT_EQ(unchanged.interstitialSlots, defaults.interstitialSlots);
  EXPECT_TRUE(unchanged.steps.empty());

  // 250 is a usable duration; 1.5 is not whole and -5 is negative, so these two keep the caller's
  // defaults and are logged.
  const SandboxSettings set = SandboxSettings::of({{"ads.mediabrix.available", "false"},
                                                   {"ads.mediabrix.fillDelayMs", "250"},
                                                   {"ads.mediabrix.rewardedMs", "1.5"},
                                                   {"ads.mediabrix.interstitialMs", "-5"},
                                                   {"ads.mediabrix.script.rally", "close 9000, fail"},
                                                   {"ads.supersonic.script.rewarded", "late-credit"}});
  const AdScript mediabrix = set.adScript("mediabrix", defaults);
  EXPECT_FALSE(mediabrix.available);
  EXPECT_EQ(mediabrix.fillDelayMs, 250);
  EXPECT_EQ(mediabrix.rewardedMs, defaults.rewardedMs);
  EXPECT_EQ(mediabrix.interstitialMs, defaults.interstitialMs);
  using Step = AdScript::Step;
  using Word = AdScript::Word;
  // Steps are separated by commas and kept in order, each a word with an optional time: "close
  // 9000, fail" gives Close at 9000 ms, then Fail.
  EXPECT_EQ(mediabrix.steps.at("rally"), (std::deque<Step>{{Word::Close, 9000}, {Word::Fail}}));
  EXPECT_EQ(mediabrix.steps.size(), 1u) << "the other network's keys are its own";
  EXPECT_EQ(set.adScript("supersonic", {}).steps.at("rewarded"), std::deque<Step>{{Word::LateCredit}});
  EXPECT_EQ(log, (std::vector<std::string>{std::string(SandboxSettings::LOG_VALUE_IGNORED) + "ads.mediabrix.rewardedMs",
                                           std::string(SandboxSettings::LOG_VALUE_IGNORED) +
                                               "ads.mediabrix.interstitialMs"}));

  // Building the settings does not check the script, so this line passes even with an unknown
  // step. The error comes when adScript() reads it, and its text has to name the key so that the
  // entry can be found.
  const SandboxSettings unknown = SandboxSettings::of({{"ads.supersonic.script.interstitial", "watch, dance"}});
  try {
    unknown.adScript("supersonic", {});
    ADD_FAILURE() << "an unknown step is taken";
  } catch (const SandboxSettings::ScriptError& error) {
    EXPECT_NE(std::string(error.what()).find("ads.supersonic.script.interstitial"), std::string::npos) << error.what();
  }
  PlatformLog::setHook(nullptr);
}

TEST(SandboxSettingsTest, NotificationAndPushSwitchesDefaultToAWorkingPhone) {
  PlatformLog::setHook([](const std::string&) {});
  const SandboxSettings none = SandboxSettings::of({});
  EXPECT_TRUE(none.notificationsSupported() && none.pushSupported() && none.pushNotificationsAvailable() &&
              none.pushRegistrationSucceeds());
  const SandboxSettings off = SandboxSettings::of({{"notifications.supported", "false"}, {"push.supported", "false"},
                                                   {"push.notificationsAvailable", "false"}, {"push.registration", "fail"}});
  EXPECT_FALSE(off.notificationsSupported() || off.pushSupported() || off.pushNotificationsAvailable() ||
               off.pushRegistrationSucceeds());
  // Registration is set with words rather than booleans: "fail" turns it off, while "false" is not
  // recognised and leaves the default, success.
  EXPECT_TRUE(SandboxSettings::of({{"push.registration", "false"}}).pushRegistrationSucceeds());
  PlatformLog::setHook(nullptr);
}

TEST(SandboxSettingsTest, RandomSeedIsAWholeNumberOrNone) {
  std::vector<std::string> log;
  PlatformLog::setHook([&log](const std::string& line) { log.push_back(line); });
  EXPECT_EQ(SandboxSettings::of({}).randomSeed(), std::nullopt);
  // Zero is a real seed and must stay distinct from no seed at all.
  EXPECT_EQ(SandboxSettings::of({{"random.seed", "0"}}).randomSeed(), 0u);
  // This is the largest unsigned 64-bit value, 2^64 - 1. The last entry of the bad list is one
  // more and has to be refused, not wrapped round to 0.
  EXPECT_EQ(SandboxSettings::of({{"random.seed", "18446744073709551615"}}).randomSeed(), 18446744073709551615u);
  EXPECT_TRUE(log.empty());
  // "12 apples" shows that the whole text must be a number, not just its beginning, and an empty
  // value counts as bad rather than as not set.
  for (const char* bad : {"", "-1", "4.5", "12 apples", "x", "18446744073709551616"}) {
    // Cleared for each value, so the comparison proves that every bad seed logs exactly one line.
    log.clear();
    EXPECT_EQ(SandboxSettings::of({{"random.seed", bad}}).randomSeed(), std::nullopt) << bad;
    EXPECT_EQ(log, std::vector<std::string>{std::string(SandboxSettings::LOG_VALUE_IGNORED) + "random.seed"}) << bad;
  }
  PlatformLog::setHook(nullptr);
}

TEST(GameServiceCatalogueTest, MalformedItemsFailAlone) {
  PlatformLog::setHook([](const std::string&) {});
  // Two achievements survive: the one without an id is dropped, and the second "a" does not
  // replace the first. A total of 5 makes "a" incremental, while the unusable -3 leaves "b"
  // standard. The unknown element does not disturb its neighbours.
  const GameServiceCatalogue catalogue = GameServiceCatalogue::parse(
      "<c><achievement id='a' name='A' total='5' hidden='true'/><achievement name='no id'/>"
      "<achievement id='a'/><achievement id='b' total='-3'/><leaderboard id='l' order='smaller'/><other/></c>");
  ASSERT_EQ(catalogue.achievements().size(), 2u);
  EXPECT_EQ(catalogue.achievement("a")->type, GameServiceAchievement::TYPE_INCREMENTAL);
  EXPECT_EQ(catalogue.achievement("a")->state, GameServiceAchievement::STATE_HIDDEN);
  EXPECT_EQ(catalogue.achievement("b")->type, GameServiceAchievement::TYPE_STANDARD);
  EXPECT_EQ(catalogue.leaderboard("l")->scoreOrder, GameServiceLeaderboard::ORDER_SMALLER_IS_BETTER);
  // XML that cannot be parsed yields an empty catalogue and no exception.
  EXPECT_TRUE(GameServiceCatalogue::parse("<unclosed").achievements().empty());
  PlatformLog::setHook(nullptr);
}

}  // namespace
}  // namespace pelloria::platform
