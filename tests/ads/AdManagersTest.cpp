/*
 * Drives the Mediabrix and Supersonic ad managers through real providers against simulated ad
 * networks, with time moved by hand through the runtime. The fixture scripts the Mediabrix device,
 * registers both providers with the service registry, and only then initializes the managers from
 * the shared context. The tests then compare what a manager reports about its ads with the calls
 * recorded by the simulated device.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ads/MediabrixAdManager.h"
#include "ads/SupersonicAdManager.h"
#include "core/ads/AdsProviderMediabrixMobileImpl.h"
#include "core/ads/SupersonicAdsConstants.h"
#include "core/ads/SupersonicAdsMobileImpl.h"
#include "core/app/ApplicationContext.h"
#include "core/app/IRealizationProvider.h"
#include "platform/sdk/AdSandboxFixture.h"

namespace pelloria {
namespace {

using platform::MediabrixSdk;
using Manager = MediabrixAdManager;

// A registry kept in a plain map: registering a name again replaces the earlier entry, and an
// unregistered name yields an empty Realization instead of an error.
class Services : public IRealizationProvider {
 public:
  void init(const std::shared_ptr<IApplicationContext>&) override {}
  Realization getRealizationByName(std::string_view name) const override {
    const auto found = _services.find(std::string(name));
    return found == _services.end() ? Realization() : found->second;
  }
  void addRealizationByName(std::string_view name, Realization realization) override {
    _services[std::string(name)] = std::move(realization);
  }
  void clear() override { _services.clear(); }

 private:
  std::map<std::string, Realization> _services;
};

// Both managers over the real providers on the simulated networks.
class AdManagersTest : public platform::test::AdSandboxFixture {
 protected:
  void SetUp() override {
    AdSandboxFixture::SetUp();
    platform::AdScript script;
    // The single step refuses one load of this zone; the next request for it goes through, which
    // the first test relies on.
    script.steps["Android_Rescue_Moves"] = {{platform::AdScript::Word::Refuse}};
    // This report arrives after 100 ms without any load having been requested.
    script.reports = {{100, "ready", "Android_Rewards"}};
    MediabrixSdk::device().setScript(script);
    services->addRealization<IMediabrixProvider>(
        std::make_shared<AdsProviderMediabrixMobileImpl>(std::nullopt, std::nullopt));
    auto supersonic = std::make_shared<SupersonicAdsMobileImpl>();
    supersonic->init("c07e9fd2", "user");
    services->addRealization<ISupersonicAdsProvider>(supersonic);
    context->setRealizationProvider(services);
    mediabrix.initialize(context);
    // The local provider above hides the member of the same name, so the manager has to be reached
    // through this.
    this->supersonic.initialize(context);
  }
  void TearDown() override {
    mediabrix.destroy();
    AdSandboxFixture::TearDown();
  }
  // Counts load calls for every zone together, so a test that compares totals has to allow for
  // each preload it made before.
  int loads() const {
    int count = 0;
    for (const auto& call : MediabrixSdk::device().calls()) count += call.name == "load";
    return count;
  }
  // Gives -1 for a zone the manager holds no entry for, where a plain lookup would have nothing to
  // return.
  int state(const char* zone) const {
    const auto found = mediabrix.adLoadedInfo().find(zone);
    return found == mediabrix.adLoadedInfo().end() ? -1 : found->second;
  }

  std::shared_ptr<Services> services = std::make_shared<Services>();
  std::shared_ptr<ApplicationContext> context = std::make_shared<ApplicationContext>();
  Manager mediabrix;
  SupersonicAdManager supersonic;
};

TEST_F(AdManagersTest, ZonesMoveThroughLoadingLoadedAndShown) {
  // 200 ms is enough for the scripted report at 100 ms to have come in.
  runtime->advance(200);
  EXPECT_TRUE(mediabrix.checkIfAdIsAvailable("Android_Rewards")) << "a ready report for a zone never asked for";
  mediabrix.preloadRallyAd();
  mediabrix.preloadRallyAd();
  // Both preloads reach the network, because a zone that is still loading may be asked for again;
  // only a loaded zone holds the request back, as the unchanged count further down shows.
  EXPECT_EQ(loads(), 2);
  EXPECT_EQ(state("Android_Rally"), Manager::AD_LOADING_IN_PROGRESS);
  EXPECT_FALSE(mediabrix.showAd("Android_Rally", "Android_Rally"));
  runtime->advance(1100);
  EXPECT_EQ(state("Android_Rally"), Manager::AD_LOADED);
  mediabrix.preloadRallyAd();
  EXPECT_EQ(loads(), 2) << "a loaded zone is not asked again";
  EXPECT_TRUE(mediabrix.showAd("Android_Rally", "Android_Rally"));
  // Showing uses the ad up at once: the zone falls back to not loaded, and a second show fails
  // until another preload succeeds.
  EXPECT_EQ(state("Android_Rally"), Manager::AD_NOT_LOADED);
  EXPECT_FALSE(mediabrix.showAd("Android_Rally", "Android_Rally"));
  runtime->advance(6000);
  EXPECT_EQ(state("Android_Rally"), Manager::AD_NOT_LOADED) << "what the network says after a show changes nothing";

  mediabrix.preloadRescueMovesAd();  // refused
  runtime->advance(1100);
  // A refusal does not reset the zone, which stays marked as loading. Since that state does not
  // block a new request, the second preload can still bring it to loaded.
  EXPECT_EQ(state("Android_Rescue_Moves"), Manager::AD_LOADING_IN_PROGRESS);
  mediabrix.preloadRescueMovesAd();
  runtime->advance(1100);
  EXPECT_TRUE(mediabrix.checkIfAdIsAvailable("Android_Rescue_Moves"));
  mediabrix.deactivate();
  mediabrix.activate();
  const auto& calls = MediabrixSdk::device().calls();
  EXPECT_EQ(calls[calls.size() - 2].name, "pause");
  EXPECT_EQ(calls.back().name, "resume");
}

// Compares the load parameters of several zones, both as sent to the network and as built directly
// by loadParameters.
TEST_F(AdManagersTest, EachZoneLoadsWithTheTextsOfItsColumn) {
  mediabrix.preloadRescueLivesAd();
  const auto& lives = MediabrixSdk::device().calls().back();
  EXPECT_EQ(lives.zone, "Android_Rescue_Lives");
  const std::map<std::string, std::string> livesTexts = {
      {"useMBbutton", "true"},  {"rescueTitle", "Need more lives?"},
      {"rescueText", "is here to help!"}, {"enticeText", "Watch a short message and get"},
      {"rewardText", "an extra life!"},   {"optinbuttonText", "Tap for your free life!"},
      {"uid", "UID"},           {"rewardIcon", Manager::DEFAULT_HEART_ICON},
      {"loadingText", ""},      {"achievementText", ""},
  };
  // Using at() makes a missing key fail the test, so the empty loadingText and achievementText
  // must be present as empty strings and not merely be absent.
  for (const auto& [key, text] : livesTexts) EXPECT_EQ(lives.parameters.at(key), text) << key;
  mediabrix.preloadRallyAd();
  const auto& rally = MediabrixSdk::device().calls().back();
  EXPECT_EQ(rally.parameters.at("useMBbutton"), "true") << "left to the provider's default";
  EXPECT_EQ(rally.parameters.at("loadingText"), "loading . . .");
  EXPECT_EQ(rally.parameters.at("rescueTitle"), "Rescue title");
  EXPECT_EQ(rally.parameters.at("rewardIcon"), "");
  EXPECT_EQ(Manager::loadParameters("Android_Rescue_Moves").at("rewardIcon"), Manager::DEFAULT_AD_ICON);
  EXPECT_EQ(Manager::loadParameters("Android_Rewards").at("achievementText"), "Achievment text");
}

TEST_F(AdManagersTest, SupersonicAvailabilityIsAskedAgainRightBeforeAShow) {
  EXPECT_FALSE(supersonic.isISAvailable());
  EXPECT_FALSE(supersonic.showAd(SupersonicAdsConstants::AD_TYPE_INTERSTITIAL));
  // The same two questions get a different answer once 1100 ms have passed, with no further call
  // made on the manager in between.
  runtime->advance(1100);
  EXPECT_TRUE(supersonic.isISAvailable());
  EXPECT_TRUE(supersonic.isRVAvailable());
  EXPECT_TRUE(supersonic.showAd(SupersonicAdsConstants::AD_TYPE_INTERSTITIAL));
  // Counts the recorded show calls: two were attempted, and only the one made after the ad became
  // available may appear.
  int shows = 0;
  for (const auto& call : platform::SupersonicSdk::device().calls()) shows += call.name == "showInterstitial";
  EXPECT_EQ(shows, 1) << "the refused show never reached the network";
}

}  // namespace
}  // namespace pelloria
