/*
 * Plays interstitial, rewarded and offerwall ads through SupersonicSdk on a scripted network and
 * checks the reports it sends. The fixture subscribes before it starts the device and initialises
 * both ad kinds, so that no early report is missed. Reports arrive as the runtime advances and
 * gather in one list, which the tests empty after each step to compare just what is new.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdk/AdSandboxFixture.h"

namespace pelloria::platform {
namespace {

using Report = SupersonicSdk::Report;

class SupersonicSdkTest : public test::AdSandboxFixture {
 protected:
  void start(AdScript script = {}) {
    script.interstitialSlots = {SupersonicSdk::INTERSTITIAL_SLOT};
    sdk.setScript(std::move(script));
    sdk.subscribe(
        [this](Report report, const std::optional<std::string>& message) {
          // Indexed by the enum's value. An empty message adds nothing to the line, while an
          // absent one adds "(none)", so the two can be told apart.
          std::string line = SupersonicSdk::REPORT_NAMES[static_cast<int>(report)];
          if (message && !message->empty()) line += " " + *message;
          if (!message) line += " (none)";
          heard.push_back(line);
        },
        owner);
    sdk.start();
    sdk.initInterstitial("c0ffee00", "user");
    sdk.initRewardedVideo("c0ffee00", "user", std::nullopt);
  }
  // Hands over the lines heard so far and leaves the list empty for the next step.
  std::vector<std::string> take() { return std::exchange(heard, {}); }

  SupersonicSdk& sdk = SupersonicSdk::device();
  std::shared_ptr<int> owner = std::make_shared<int>();
  std::vector<std::string> heard;
};

TEST_F(SupersonicSdkTest, StartsFillsAndPlaysBothKinds) {
  start();
  EXPECT_TRUE(heard.empty());
  runtime->advance(1100);
  EXPECT_EQ(take(), (std::vector<std::string>{"is_init_success", "is_availability true", "rv_init_success"}));
  sdk.showInterstitial();
  runtime->advance(5100);
  EXPECT_EQ(take(), (std::vector<std::string>{"is_show_success", "is_availability false", "is_did_close"}));
  runtime->advance(1100);
  EXPECT_EQ(take(), (std::vector<std::string>{"is_availability true"})) << "filled again";
  sdk.showRewardedVideo();
  // 14000 ms is short of the 15 s video, so it has only opened; 1100 more pass its end and bring
  // the credit and the close.
  runtime->advance(14000);
  EXPECT_EQ(take(), (std::vector<std::string>{"rv_will_open"}));
  runtime->advance(1100);
  EXPECT_EQ(take(), (std::vector<std::string>{"rv_ad_credited", "rv_did_close"}));
  sdk.showOfferwall("c0ffee00", "user", std::nullopt);
  runtime->advance(20);
  EXPECT_EQ(take(), (std::vector<std::string>{"ow_show_fail"}));
}

TEST_F(SupersonicSdkTest, RefusalsReportNothingToShowAndFailuresTheirKind) {
  AdScript script;
  // Steps are used up slot by slot in order. The first interstitial fill is refused, so the show
  // below finds nothing.
  script.steps[SupersonicSdk::INTERSTITIAL_SLOT] = {{AdScript::Word::Refuse}, {AdScript::Word::Fail}};
  script.steps[SupersonicSdk::REWARDED_SLOT] = {{AdScript::Word::Watch}, {AdScript::Word::Refuse}};
  script.reports = {{3000, "ow_ad_credited", std::nullopt}};
  start(script);
  runtime->advance(1100);
  EXPECT_EQ(take(), (std::vector<std::string>{"is_init_success", "is_availability false", "rv_init_success"}));
  sdk.showInterstitial();
  runtime->advance(20);
  EXPECT_EQ(take(), (std::vector<std::string>{"is_show_fail"})) << "nothing filled";
  sdk.showRewardedVideo();
  // The run goes from 1120 ms to 17620 ms. It takes in the unsolicited report at 3000, the end of
  // the video near 16100 and the refused refill about a second later, which is reported as no more
  // offers.
  runtime->advance(16500);
  EXPECT_EQ(take(), (std::vector<std::string>{"rv_will_open", "ow_ad_credited (none)", "rv_ad_credited", "rv_did_close",
                                              "rv_no_more_offers"}));
}

}  // namespace
}  // namespace pelloria::platform
