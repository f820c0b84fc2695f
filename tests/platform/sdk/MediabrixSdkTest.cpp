/*
 * Runs MediabrixSdk through scripted ads on a headless runtime and checks the exact order of its
 * callbacks. A test starts the device with an AdScript, loads and shows a zone, and moves time on;
 * each callback becomes a "name zone" line in a shared list. Callbacks come while the runtime
 * advances, not inside the call that caused them, so time has to pass before the list is compared.
 * Panel tests also send touches and keys through the runtime.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"
#include "platform/sdk/AdPanel.h"
#include "platform/display/NativeRect.h"
#include "platform/runtime/InputData.h"
#include "platform/sdk/AdSandboxFixture.h"

namespace pelloria::platform {
namespace {

using Callback = MediabrixSdk::Callback;

class MediabrixSdkTest : public test::AdSandboxFixture {
 protected:
  // Any slots the caller put in the script are replaced, so "Rally" is the one interstitial zone
  // in these tests and "Moves" plays as a rewarded one.
  void start(AdScript script = {}) {
    script.interstitialSlots = {"Rally"};
    sdk.setScript(std::move(script));
    sdk.start("https://ads.example/v2/manifest", "AppId12345",
              [this](Callback callback, const std::string& text) { heard.push_back(name(callback) + " " + text); },
              owner);
  }
  static std::string name(Callback callback) {
    // Indexed by the enum's numeric value, so the order here must match the order of
    // MediabrixSdk::Callback.
    constexpr const char* NAMES[] = {"ready", "unavailable", "closed", "reward", "started"};
    return NAMES[static_cast<int>(callback)];
  }
  // The 1000 ms covers the fill delay; showing sooner would find no ad ready.
  void loadAndShow(const std::string& zone) {
    sdk.load(zone, {{"rescueTitle", "Need more moves?"}, {"rewardText", "2 extra moves!"}});
    runtime->advance(1000);
    sdk.show(zone);
  }

  MediabrixSdk& sdk = MediabrixSdk::device();
  std::shared_ptr<int> owner = std::make_shared<int>();
  std::vector<std::string> heard;
};

TEST_F(MediabrixSdkTest, ALoadedZonePlaysToTheEndOnTheOverlayThenRewardsAndCloses) {
  start();
  sdk.load("Moves", {{"rescueTitle", "Need more moves?"}});
  EXPECT_TRUE(heard.empty()) << "never inside the call";
  // 990 ms is just short of the fill delay and 20 more, 1010 in all, is just past it.
  runtime->advance(990);
  EXPECT_TRUE(heard.empty()) << "after the fill delay";
  runtime->advance(20);
  EXPECT_EQ(heard, (std::vector<std::string>{"ready Moves"}));
  sdk.show("Moves");
  runtime->advance(20);
  ASSERT_EQ(overlayChildren(), 1);
  EXPECT_EQ(sdk.network().panel()->countdownText(), "CLOSES IN 15");
  // With the 20 ms already run this makes 14920 ms of a 15 s ad, so only "ready" and "started"
  // have been heard. The next 200 ms cross the end and bring the reward, then the close.
  runtime->advance(14900);
  EXPECT_EQ(heard.size(), 2u);
  runtime->advance(200);
  EXPECT_EQ(heard, (std::vector<std::string>{"ready Moves", "started Moves", "reward Moves", "closed Moves"}));
  EXPECT_EQ(overlayChildren(), 0);
  sdk.show("Moves");
  runtime->advance(20);
  EXPECT_EQ(heard.back(), "unavailable Moves") << "a shown ad is gone";
  // The four calls are start, load and the two shows; the refused second show is recorded too.
  ASSERT_EQ(sdk.calls().size(), 4u);
  EXPECT_EQ(sdk.calls()[0].parameters.at("appId"), "AppId12345");
  EXPECT_EQ(sdk.calls()[1], (MediabrixSdk::Call{"load", "Moves", {{"rescueTitle", "Need more moves?"}}}));
}

struct ScriptCase {
  const char* zone;
  AdScript::Step step;
  std::vector<std::string> after;  // what follows "ready" when shown for 20 s
};

TEST_F(MediabrixSdkTest, EachScriptedStepPlaysItsOwnEnd) {
  // A close at 3000 ms comes before the 15 s end and earns nothing, while one at 20000 ms comes
  // too late, so the ad has already ended with its reward. "Rally" is an interstitial and closes
  // without a reward even when watched.
  const std::vector<ScriptCase> cases = {
      {"Moves", {AdScript::Word::Close, 3000}, {"started Moves", "closed Moves"}},
      {"Moves", {AdScript::Word::Close, 20000}, {"started Moves", "reward Moves", "closed Moves"}},
      {"Moves", {AdScript::Word::Fail}, {"unavailable Moves"}},
      {"Moves", {AdScript::Word::Hang}, {}},
      {"Moves", {AdScript::Word::LateCredit}, {"started Moves", "closed Moves", "reward Moves"}},
      {"Rally", {AdScript::Word::Watch}, {"started Rally", "closed Rally"}},
  };
  for (const auto& scripted : cases) {
    // All cases run inside one test, so the fixture is set up again and the heard lines are
    // cleared to keep one case's callbacks out of the next.
    SetUp();
    heard.clear();
    AdScript script;
    script.steps[scripted.zone] = {scripted.step};
    start(script);
    loadAndShow(scripted.zone);
    runtime->advance(20000);
    std::vector<std::string> expected{std::string("ready ") + scripted.zone};
    expected.insert(expected.end(), scripted.after.begin(), scripted.after.end());
    EXPECT_EQ(heard, expected) << scripted.zone << " step " << static_cast<int>(scripted.step.word);
  }
}

TEST_F(MediabrixSdkTest, ARefusedLoadReportsNoAdAndTheNextLoadTriesAgain) {
  AdScript script;
  // One step is scripted, and the first load uses it up. The second load falls back to the default
  // and is filled.
  script.steps["Moves"] = {{AdScript::Word::Refuse}};
  start(script);
  sdk.load("Moves", {});
  runtime->advance(1100);
  sdk.load("Moves", {});
  runtime->advance(1100);
  EXPECT_EQ(heard, (std::vector<std::string>{"unavailable Moves", "ready Moves"}));
}

TEST_F(MediabrixSdkTest, ThePanelTakesEveryTouchAndCloseBoxOrBackKeyEndsItEarly) {
  // The quad lies on the stage below the ad and counts touches that get through. The first touch
  // hits the middle of the panel, the second the close box, and neither may reach it.
  auto ground = Quad::create(480, 762);
  int treeTouches = 0;
  auto onTree = makeListener([&](Event&) { ++treeTouches; });
  ground->addEventListener(TouchEvent::TOUCH, onTree);
  stage->addChild(ground);
  start();
  loadAndShow("Moves");
  runtime->advance(2000);
  runtime->postTouch({RawTouch::Phase::Began, 100, 400, 0});
  runtime->postTouch({RawTouch::Phase::Ended, 100, 400, 0});
  // The box is looked up in global coordinates, and the touch lands 5 units inside its corner.
  const Rectangle box = sdk.network().panel()->closeBox()->globalBounds();
  runtime->postTouch({RawTouch::Phase::Began, box.x + 5, box.y + 5, 0});
  runtime->postTouch({RawTouch::Phase::Ended, box.x + 5, box.y + 5, 0});
  runtime->advance(100);
  EXPECT_EQ(treeTouches, 0);
  EXPECT_EQ(heard, (std::vector<std::string>{"ready Moves", "started Moves", "closed Moves"}));
  EXPECT_EQ(overlayChildren(), 0);

  heard.clear();
  loadAndShow("Moves");
  runtime->advance(2000);
  runtime->postKeyDown(KeyData::BACK);
  runtime->postKeyUp(KeyData::BACK);
  runtime->advance(100);
  EXPECT_FALSE(runtime->quitRequested()) << "the back key closes the ad, not the game";
  EXPECT_EQ(heard, (std::vector<std::string>{"ready Moves", "started Moves", "closed Moves"}));
}

TEST_F(MediabrixSdkTest, UnsolicitedReportsArriveAndNoOneHearsOnceTheReceiverIsGone) {
  AdScript script;
  // Reports carry a time, a callback name and an optional zone. They arrive without any load, and
  // a missing zone is heard as empty text, hence "reward " with its trailing space.
  script.reports = {{500, "ready", "NoSuchZone"}, {600, "reward", std::nullopt}};
  start(script);
  runtime->advance(700);
  EXPECT_EQ(heard, (std::vector<std::string>{"ready NoSuchZone", "reward "}));
  sdk.load("Moves", {});
  // The owner is released after the load but before its fill delay ends, so the "ready" that would
  // follow must not be delivered.
  owner.reset();
  runtime->advance(2000);
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(MediabrixSdkTest, ADeviceWithoutTheNetworkAnswersNothing) {
  AdScript script;
  script.available = false;
  start(script);
  loadAndShow("Moves");
  runtime->advance(20000);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(overlayChildren(), 0);
  EXPECT_EQ(sdk.calls().size(), 3u) << "still recorded";
}

}  // namespace
}  // namespace pelloria::platform
