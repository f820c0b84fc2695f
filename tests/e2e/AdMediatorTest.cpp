/*
 * Puts questions to the game's real ad mediator and checks its answers, its page views and the
 * events it lets onto the bus. The first test needs no game, as it changes the device's name and
 * version and asks a static rule. The others start the game, open level 12 and let time pass so
 * the networks can fill. They then check a kind of ad before showing it, because the check is what
 * records the network that a show uses.
 */
#include <gtest/gtest.h>

#include "AdFixture.h"
#include "device/DeviceProperties.h"

namespace pelloria {
namespace {

using e2e::AdFixture;

TEST(AdMediatorRule, MediabrixIsUsedOffAndroidOrBelowAndroidFive) {
  // An empty version counts as usable and an unreadable one does not. The "10" row needs versions
  // compared as numbers: as text "10" sorts before "5.0" and would wrongly pass as below Android
  // five.
  const std::vector<std::tuple<const char*, const char*, bool>> devices = {
      {"Android", "4.4", true}, {"Android", "5.0", false}, {"Android", "10", false},
      {"Android", "", true},    {"Android", "x", false},   {"Linux", "9", true},
  };
  for (const auto& [name, version, usable] : devices) {
    platform::DeviceInfo::configure(name, version);
    // Nothing reads this object. It is made after the device is configured and before the rule is
    // asked, so the order of these three lines matters.
    DeviceProperties query;
    EXPECT_EQ(AdMediator::isMedibrixSdkOk(), usable) << name << " " << version;
  }
  // The device description is shared by the whole process and this test has no fixture to restore
  // it, so the defaults go back here for the tests that follow.
  platform::DeviceInfo::configure(platform::DeviceInfo::DEFAULT_OS_NAME, platform::DeviceInfo::DEFAULT_OS_VERSION);
  DeviceProperties reset;
}

TEST_F(AdFixture, ChecksPickANetworkThatStaysAndShowsOnItOnce) {
  startWithAds();
  openLevel(12);
  runtime->advance(1500);  // the play screen's preloads and Supersonic's start have filled
  AdMediator& ads = mediator();
  EXPECT_TRUE(ads.checkRescueMovesAdAvailability());
  EXPECT_TRUE(ads.checkInterstitialAdAvailability());
  EXPECT_TRUE(ads.checkOptInAdAvailability());
  EXPECT_EQ(provider(IAdMediator::RESCUE_MOVES_AD), "Mediabrix");
  EXPECT_EQ(provider(IAdMediator::INTERSTITIAL_AD), "Mediabrix");
  EXPECT_EQ(provider(IAdMediator::OPT_IN_AD), "Supersonic") << "the opt-in zone is never loaded";
  EXPECT_EQ(traced("pageView AdPlacementPotential").size(), 3u);
  EXPECT_EQ(traced("pageView AdPlacementPotential").front(),
            "pageView AdPlacementPotential {\"AdType\":\"RescueMovesAd\"}");

  EXPECT_TRUE(ads.showAd(IAdMediator::RESCUE_MOVES_AD));
  EXPECT_FALSE(ads.showAd(IAdMediator::RESCUE_MOVES_AD)) << "the zone's one ad is taken";
  EXPECT_FALSE(ads.checkRescueMovesAdAvailability());
  EXPECT_EQ(provider(IAdMediator::RESCUE_MOVES_AD), "Mediabrix") << "a failing check keeps the entry";
  EXPECT_FALSE(ads.showAd(IAdMediator::RESCUE_LIVES_AD)) << "never checked";
  // Three shows were asked for and one succeeded, yet there are three page views.
  EXPECT_EQ(traced("pageView AdPlacementFilled").size(), 3u) << "logged whatever the outcome";

  data().playerData()->onPlayerWatchInterstitialAd();  // its cool-down closes the gate
  // Counted again here, since another check has run since the three above.
  const auto potentials = traced("pageView AdPlacementPotential").size();
  EXPECT_FALSE(ads.checkInterstitialAdAvailability());
  EXPECT_EQ(traced("pageView AdPlacementPotential").size(), potentials) << "no page view behind a closed gate";
  EXPECT_EQ(provider(IAdMediator::INTERSTITIAL_AD), "Mediabrix");
}

TEST_F(AdFixture, AReadyZoneIsLoadedForWhoeverHearsTheReadyEvent) {
  startWithAds();
  bool availableOnReady = false;
  // The check runs inside the dispatch, so it passes only if the zone is already marked as loaded
  // when the event goes out. Several ready events may come, and one success is enough.
  auto onReady = platform::makeListener(
      [&](platform::Event&) { availableOnReady = availableOnReady || mediator().checkRescueMovesAdAvailability(); });
  bus().addEventListener(AdMediatorEvent::EVENT_READY, onReady);
  openLevel(12);
  runtime->advance(1500);
  EXPECT_TRUE(availableOnReady);
  // The listener refers to a local of this test, so it has to leave the bus before the test
  // returns.
  bus().removeEventListener(AdMediatorEvent::EVENT_READY, onReady);
}

TEST_F(AdFixture, OutcomesPassOnlyFromTheNetworkShowingTheLastShownAdUntilItEnds) {
  platform::AdScript supersonic;
  // These reports, and the MediaBrix one below, come at 1000, 1100 and 1200 ms, before the show
  // that follows the 1500 ms wait. If one got through, its event would stand ahead of AdStarted in
  // the list compared below.
  supersonic.reports = {{1000, "rv_ad_credited", std::nullopt}, {1100, "is_did_close", std::nullopt}};
  platform::AdScript mediabrix;
  mediabrix.reports = {{1200, "reward", "Android_Rally"}};
  startWithAds(mediabrix, supersonic);
  openLevel(12);
  runtime->advance(1500);
  ASSERT_TRUE(mediator().checkOptInAdAvailability());
  ASSERT_TRUE(mediator().showAd(IAdMediator::OPT_IN_AD));
  EXPECT_EQ(mediator().showingProvider(), "Supersonic");
  runtime->advance(16000);
  std::vector<std::string> outcomes;
  for (const auto& line : busEvents())
    if (line != "bus AdMediatorEvent.Ready") outcomes.push_back(line);
  EXPECT_EQ(outcomes, (std::vector<std::string>{"bus AdMediatorEvent.AdStarted", "bus AdMediatorEvent.AdClicked",
                                                "bus AdMediatorEvent.RewardConfirmed", "bus AdMediatorEvent.AdStopped"}))
      << "the reports sent while nothing showed paid nothing";
  EXPECT_FALSE(mediator().showingProvider()) << "ended with its stop";
  EXPECT_EQ(busEvents().front(), "bus AdMediatorEvent.Ready") << "ready reports always pass";
}

TEST_F(AdFixture, AMediatorDestroyedWhileItsAdShowsHearsNothingMore) {
  startWithAds();
  openLevel(12);
  runtime->advance(1500);
  ASSERT_TRUE(mediator().checkRescueMovesAdAvailability());
  ASSERT_TRUE(mediator().showAd(IAdMediator::RESCUE_MOVES_AD));
  const auto from = trace.size();
  // Holding the pointer keeps the mediator alive through its own destroy. The trace position was
  // taken after the show, so events sent by the show itself do not count.
  auto mediatorShown = managers().adMediator();
  mediatorShown->destroy();
  runtime->advance(16000);
  EXPECT_TRUE(busEvents(from).empty());
}

}  // namespace
}  // namespace pelloria
