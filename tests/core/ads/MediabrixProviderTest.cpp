/*
 * Drives the Mediabrix provider against a recording SDK and checks both directions: which calls
 * and texts reach the SDK, and which events come back to listeners. The fixture starts a provider
 * and writes each event down as one line of text, while tests advance the runtime to let the SDK
 * answer. The module is tested last, without the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ModuleParameters.h"
#include "core/ads/AdsModuleMediabrix.h"
#include "core/ads/AdsProviderMediabrixMobileImpl.h"
#include "core/ads/MediabrixAdEvent.h"
#include "platform/sdk/AdSandboxFixture.h"

namespace pelloria {
namespace {

using Parameters = IMediabrixProvider::Parameters;
using platform::MediabrixSdk;

// The thirteen texts of a load with every key at its default but those given.
MediabrixSdk::Parameters defaultsWith(const MediabrixSdk::Parameters& changed) {
  MediabrixSdk::Parameters texts;
  for (const auto& [key, value] : AdsProviderMediabrixMobileImpl::DEFAULT_PARAMETERS) texts[key] = std::string(value);
  // Assigned after the defaults, so a given value wins over the default of the same key.
  for (const auto& [key, value] : changed) texts[key] = value;
  return texts;
}

class MediabrixProviderTest : public platform::test::AdSandboxFixture {
 protected:
  void SetUp() override {
    // The base goes first because making the provider already calls the SDK.
    AdSandboxFixture::SetUp();
    provider = std::make_shared<AdsProviderMediabrixMobileImpl>("https://ads.example/v2/manifest", "AppId12345");
    for (const char* type : {MediabrixAdEvent::EVENT_AD_READY, MediabrixAdEvent::EVENT_AD_FAILED,
                             MediabrixAdEvent::EVENT_AD_STOPPED, MediabrixAdEvent::EVENT_AD_REWARD_CONFIRM,
                             MediabrixAdEvent::EVENT_AD_STARTED})
      provider->addEventListener(type, onEvent);
  }
  // Needs at least one recorded call, which the provider's start supplies.
  const MediabrixSdk::Call& lastCall() { return MediabrixSdk::device().calls().back(); }

  std::shared_ptr<AdsProviderMediabrixMobileImpl> provider;
  std::vector<std::string> heard;
  // Writes "type message adType state", with "-" for an absent part, as in
  // "event.mediabrix.ad.ready Android_Rally Rally busy". The state is read during the dispatch,
  // which shows whether the request is still held while listeners run.
  platform::Listener onEvent = platform::makeListener([this](platform::Event& event) {
    const auto& ad = dynamic_cast<MediabrixAdEvent&>(event);
    heard.push_back(ad.type() + " " + ad.message().value_or("-") + " " + ad.adType().value_or("-") + " " +
                    (provider->isAdInProgress() ? "busy" : "idle"));
  });
};

TEST_F(MediabrixProviderTest, ALoadSendsTheThirteenTextsWithRequestValuesOverDefaults) {
  struct Case {
    const char* name;
    // Two kinds of nothing are told apart: no map at all, and a map in which a key is present
    // without a value.
    std::optional<Parameters> request;
    // What the SDK must get as the zone: no value when the request has no map, no zone or an empty
    // one.
    std::optional<std::string> zone;
    MediabrixSdk::Parameters sent;
  };
  const std::vector<Case> cases = {
      {"no map", std::nullopt, std::nullopt, defaultsWith({})},
      {"no zone", Parameters{{"rewardText", "Go"}}, std::nullopt, defaultsWith({{"rewardText", "Go"}})},
      {"empty zone", Parameters{{"zone", ""}}, std::nullopt, defaultsWith({})},
      {"null takes the default", Parameters{{"zone", "Z"}, {"useMBbutton", std::nullopt}}, "Z", defaultsWith({})},
      {"empty is a value", Parameters{{"zone", "Z"}, {"useMBbutton", ""}, {"uid", "UID"}}, "Z",
       defaultsWith({{"useMBbutton", ""}, {"uid", "UID"}})},
      {"other keys stay", Parameters{{"zone", "Z"}, {"psf", "x"}}, "Z", defaultsWith({})},
  };
  for (const auto& load : cases) {
    // The type is "Z" in each case, yet the zone sent comes from the request alone. The cases run
    // on one provider without waiting for an answer, so a load also goes out while an earlier one
    // is pending.
    EXPECT_TRUE(provider->checkForAd("Z", load.request));
    EXPECT_EQ(lastCall(), (MediabrixSdk::Call{"load", load.zone, load.sent})) << load.name;
  }
  // An added parameter takes the place of the default, and it shows here because the request gives
  // no title.
  provider->addParameter("title", "Pelloria");
  provider->checkForAd("Z", Parameters{{"zone", "Z"}});
  EXPECT_EQ(lastCall().parameters.at("title"), "Pelloria");
  provider->clearParameters();
  provider->checkForAd("Z", Parameters{{"zone", "Z"}, {"uid", "U"}});
  // Clearing takes away the values but not the keys: each default key is still sent, without a
  // value, and only the uid of this request is filled.
  MediabrixSdk::Parameters bare;
  for (const auto& [key, value] : AdsProviderMediabrixMobileImpl::DEFAULT_PARAMETERS) bare[key] = std::nullopt;
  bare["uid"] = "U";
  EXPECT_EQ(lastCall().parameters, bare) << "after clearing, unset keys go without a value";
  EXPECT_EQ(MediabrixSdk::device().calls().front().parameters.at("appId"), "AppId12345") << "started when made";
}

TEST_F(MediabrixProviderTest, CallbacksBecomeEventsAndClearTheRequestOnlyAfterReadyNoAdOrClose) {
  provider->checkForAd("Rally", Parameters{{"zone", "Android_Rally"}});
  EXPECT_TRUE(provider->isAdInProgress());
  runtime->advance(1100);
  // The listener still saw "busy" although the provider is idle by the next line: the request is
  // cleared after the event has been sent, not before.
  EXPECT_EQ(heard, (std::vector<std::string>{"event.mediabrix.ad.ready Android_Rally Rally busy"}));
  EXPECT_FALSE(provider->isAdInProgress());
  EXPECT_FALSE(provider->currentAdType());
  provider->show("Rally", Parameters{{"zone", "Android_Rally"}});
  // Long enough for the whole show. Started and the reward confirmation leave the request in
  // place, so the stopped event is still heard as busy, and only then is it cleared.
  runtime->advance(16000);
  EXPECT_EQ(heard, (std::vector<std::string>{"event.mediabrix.ad.ready Android_Rally Rally busy",
                                             "event.mediabrix.ad.started Android_Rally Rally busy",
                                             "event.mediabrix.reward.confirm Android_Rally Rally busy",
                                             "event.mediabrix.ad.stopped Android_Rally Rally busy"}));
  EXPECT_FALSE(provider->isAdInProgress());
  // A show passes the zone alone, with no texts.
  EXPECT_EQ(lastCall(), (MediabrixSdk::Call{"show", "Android_Rally", {}}));
}

TEST_F(MediabrixProviderTest, ShutsTheNetworkDownAndHearsNothingAfter) {
  // Leaves a load pending, so there is an answer to be missed. The 2000 waited below is more than
  // the 1100 that brought the ready event in the test above.
  provider->checkForAd("Z", Parameters{{"zone", "Z"}});
  provider->destroy();
  provider->pause();
  provider->resume();
  runtime->advance(2000);
  EXPECT_TRUE(heard.empty());
  const auto& calls = MediabrixSdk::device().calls();
  // Pause and resume still reach the SDK after destroy and add a call each, which puts the
  // shutdown third from the end.
  EXPECT_EQ(calls[calls.size() - 3].name, "shutdown");
  EXPECT_EQ(calls[calls.size() - 1].name, "resume");
  provider.reset();
}

TEST(AdsModuleMediabrix, ServesItsProviderOnlyUnderItsName) {
  // There is no fixture here, so the test clears the shared device itself; otherwise front() could
  // be a call left by an earlier test.
  platform::MediabrixSdk::device().reset();
  AdsModuleMediabrix module;
  ParameterDictionary params;
  params[AdsModuleMediabrix::PARAM_BASE_URL] = std::string("https://ads.example/v2/manifest");
  module.initialize(nullptr, params);
  EXPECT_TRUE(module.getRealization(AdsModuleMediabrix::INTERFACE_IMEDIABRIX_PROVIDER).as<IMediabrixProvider>());
  // A name the module does not serve gives a realization that converts to null.
  EXPECT_FALSE(module.getRealization("com.quorvia.core.ads::ISupersonicAdsProvider").as<IMediabrixProvider>());
  const auto& start = platform::MediabrixSdk::device().calls().front();
  // The dictionary holds only the address, and the missing id must arrive as no value rather than
  // as an empty text.
  EXPECT_EQ(start.parameters.at("appId"), std::nullopt) << "an absent id is passed as it is";
  module.destroy();
  EXPECT_EQ(platform::MediabrixSdk::device().calls().back().name, "shutdown");
  // Leaves no calls behind on the shared device for the tests that follow.
  platform::MediabrixSdk::device().reset();
}

}  // namespace
}  // namespace pelloria
