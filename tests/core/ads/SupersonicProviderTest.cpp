/*
 * Plays scripted SDK reports to the Supersonic provider and checks the events it sends, the
 * availability flags it keeps and the calls it lets through to the SDK. A test hands its reports
 * to start, which sets up the script, makes the provider and gets the first report out of the way;
 * advancing the runtime then delivers the rest. Shows are tested with the flags down, and destroy
 * with a report still to come.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ads/SupersonicAdEvent.h"
#include "core/ads/SupersonicAdsConstants.h"
#include "core/ads/SupersonicAdsMobileImpl.h"
#include "platform/sdk/AdSandboxFixture.h"

namespace pelloria {
namespace {

using platform::SupersonicSdk;
using Constants = SupersonicAdsConstants;

// The types of the nineteen reports, in the SDK's order.
const std::vector<std::string> REPORT_EVENTS = {
    SupersonicAdEvent::IS_INIT_SUCCESS_EVENT,   SupersonicAdEvent::IS_INIT_FAIL_EVENT,
    SupersonicAdEvent::IS_AVAILABILITY_EVENT,   SupersonicAdEvent::IS_AD_CLICKED_EVENT,
    SupersonicAdEvent::IS_DID_CLOSE_EVENT,      SupersonicAdEvent::IS_SHOW_FAIL_EVENT,
    SupersonicAdEvent::IS_SHOW_SUCCESS_EVENT,   SupersonicAdEvent::RV_INIT_SUCCESS_EVENT,
    SupersonicAdEvent::RV_INIT_FAIL_EVENT,      SupersonicAdEvent::RV_NO_MORE_OFFERS_EVENT,
    SupersonicAdEvent::RV_AD_CREDITED_EVENT,    SupersonicAdEvent::RV_DID_CLOSE_EVENT,
    SupersonicAdEvent::IOS_RV_SHOW_FAIL_EVENT,  SupersonicAdEvent::IOS_RV_WILL_OPEN_EVENT,
    SupersonicAdEvent::OW_AD_CREDITED_EVENT,    SupersonicAdEvent::OW_AD_CREDITED_FAILED_EVENT,
    SupersonicAdEvent::OW_SHOW_FAIL_EVENT,      SupersonicAdEvent::OW_SHOW_SUCCESS_EVENT,
    SupersonicAdEvent::OW_DID_CLOSE_EVENT,
};

// Holds the provider and two records that grow together: the text of each event, and the
// interstitial flag as it stood when that event was heard.
class SupersonicProviderTest : public platform::test::AdSandboxFixture {
 protected:
  // Every report of the script, each 100 ms apart, and no fills in the way.
  void start(std::vector<std::pair<std::string, std::optional<std::string>>> reports) {
    platform::AdScript script;
    // A billion milliseconds is more than eleven days, far beyond what a test advances.
    script.fillDelayMs = 1e9;
    double at = 100;
    // The time is raised before it is used, so the reports are set for 200, 300, 400 and so on.
    for (auto& [name, text] : reports) script.reports.push_back({at += 100, name, text});
    // The script is in place, and the listeners are added, before init, so that no report is
    // missed.
    SupersonicSdk::device().setScript(script);
    provider = std::make_shared<SupersonicAdsMobileImpl>();
    for (const auto& type : REPORT_EVENTS) provider->addEventListener(type, onEvent);
    provider->init("c07e9fd2", "user-1");
    runtime->advance(50);  // the start's own first report
    // This report carries an empty message, hence the lone trailing space; an absent message would
    // read "(null)".
    EXPECT_EQ(heard, (std::vector<std::string>{std::string(SupersonicAdEvent::IS_INIT_SUCCESS_EVENT) + " "}));
    // Both records are emptied, so a test sees only the reports it asked for.
    heard.clear();
    interstitialSeen.clear();
  }
  bool interstitial() const { return provider->isAvailable(Constants::AD_TYPE_INTERSTITIAL); }
  bool rewarded() const { return provider->isAvailable(Constants::AD_TYPE_REWARDED); }

  std::shared_ptr<SupersonicAdsMobileImpl> provider;
  std::vector<std::string> heard;
  std::vector<bool> interstitialSeen;
  platform::Listener onEvent = platform::makeListener([this](platform::Event& event) {
    // The cast throws if another kind of event arrives under one of these types.
    heard.push_back(event.type() + " " + dynamic_cast<SupersonicAdEvent&>(event).message().value_or("(null)"));
    // Read while the event is being sent, so it shows whether the flag was changed before
    // listeners were told.
    interstitialSeen.push_back(interstitial());
  });
};

TEST_F(SupersonicProviderTest, StartsInOrderAndReSendsEachReportAsItsOwnEvent) {
  std::vector<std::pair<std::string, std::optional<std::string>>> reports;
  // Uses the SDK's own list of names, whose order REPORT_EVENTS has to match entry by entry.
  for (const char* name : SupersonicSdk::REPORT_NAMES) reports.emplace_back(name, "m");
  reports.emplace_back("rv_did_close", std::nullopt);
  start(reports);
  std::vector<std::string> names;
  for (const auto& call : SupersonicSdk::device().calls()) names.push_back(call.name);
  EXPECT_EQ(names, (std::vector<std::string>{"start", "initInterstitial", "initRewardedVideo"}));
  EXPECT_EQ(SupersonicSdk::device().calls()[1].arguments, (std::vector<std::string>{"c07e9fd2", "user-1"}));
  // Twenty reports, the first set for 200 and each 100 later than the last, end at 2100, so 3000
  // covers them.
  runtime->advance(3000);
  // Stops on a wrong count, since the loop below indexes heard.
  ASSERT_EQ(heard.size(), REPORT_EVENTS.size() + 1);
  for (std::size_t i = 0; i < REPORT_EVENTS.size(); ++i) EXPECT_EQ(heard[i], REPORT_EVENTS[i] + " m");
  EXPECT_EQ(heard.back(), std::string(SupersonicAdEvent::RV_DID_CLOSE_EVENT) + " (null)") << "no message, no crash";
}

TEST_F(SupersonicProviderTest, FlagsFollowTheirReportsAloneAndListenersSeeThemSet) {
  start({{"is_availability", "true"}, {"is_availability", "TRUE"}, {"is_availability", "true"},
         {"is_did_close", ""}, {"rv_init_success", ""}, {"rv_ad_credited", ""}, {"rv_did_close", ""}});
  EXPECT_FALSE(interstitial());
  EXPECT_FALSE(rewarded());
  // The offerwall, and a type the provider does not know, count as available without any report.
  EXPECT_TRUE(provider->isAvailable(Constants::AD_TYPE_OFFERWALL));
  EXPECT_TRUE(provider->isAvailable("AD_TYPE_BANNER"));
  // Far enough for the first report but not for the second, whose "TRUE" must lower the flag
  // again.
  runtime->advance(250);
  EXPECT_TRUE(interstitial());
  EXPECT_EQ(interstitialSeen, (std::vector<bool>{true})) << "set before the event";
  runtime->advance(100);
  EXPECT_FALSE(interstitial()) << "only \"true\" exactly";
  // Delivers the remaining five. The third report raises the interstitial flag once more and the
  // start report raises the rewarded one; the closes and the credit after them must change
  // neither.
  runtime->advance(1000);
  EXPECT_TRUE(interstitial()) << "a close leaves it";
  EXPECT_TRUE(rewarded()) << "a credit or close leaves it";
}

TEST_F(SupersonicProviderTest, AShowWithItsFlagDownFailsAtOnceAndLeavesTheNetworkAlone) {
  start({{"rv_init_success", ""}, {"rv_no_more_offers", ""}});
  // Neither report has arrived yet, and no time passes before the next check, so the failure event
  // must come from inside show itself.
  provider->show(Constants::AD_TYPE_INTERSTITIAL);
  EXPECT_EQ(heard, (std::vector<std::string>{std::string(SupersonicAdEvent::IS_SHOW_FAIL_EVENT) + " (null)"}));
  // Brings both reports: the first raises the rewarded flag and the second takes it down.
  runtime->advance(450);
  EXPECT_FALSE(rewarded()) << "no more offers";
  provider->show(Constants::AD_TYPE_REWARDED);
  EXPECT_EQ(heard.back(), std::string(SupersonicAdEvent::IOS_RV_SHOW_FAIL_EVENT) + " (null)");
  // An unknown type is ignored, even though isAvailable answers true for it.
  provider->show("AD_TYPE_BANNER");
  // The three are start, initInterstitial and initRewardedVideo.
  EXPECT_EQ(SupersonicSdk::device().calls().size(), 3u) << "only the start reached the SDK";
  // The offerwall has no flag to wait for, so its show goes straight to the SDK.
  provider->show(Constants::AD_TYPE_OFFERWALL);
  EXPECT_EQ(SupersonicSdk::device().calls().back().name, "showOfferwall");
}

TEST_F(SupersonicProviderTest, DestroyOnlyStopsHearing) {
  start({{"is_availability", "true"}});
  // The report is still on its way. Once the provider has stopped listening, it neither sends the
  // event nor raises the flag.
  provider->destroy();
  runtime->advance(1000);
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(interstitial());
  // Still the three calls of the start: destroying this provider sends nothing to the SDK, unlike
  // the Mediabrix one, which shuts its network down.
  EXPECT_EQ(SupersonicSdk::device().calls().size(), 3u);
}

}  // namespace
}  // namespace pelloria
