#pragma once

#include <string>
#include <vector>

#include "PlayScreenFixture.h"
#include "ads/AdMediator.h"
#include "constants/SaveDataKeys.h"
#include "core/ads/AdMediatorEvent.h"
#include "data/PlayerData.h"
#include "platform/sdk/DeviceInfo.h"
#include "platform/sdk/MediabrixSdk.h"
#include "platform/sdk/SupersonicSdk.h"

namespace pelloria::e2e {

// The whole game with its real ad mediator over the two simulated networks, on a device where
// MediaBrix is usable (Android 4.4) and on a store with the first levels won. Every
// AdMediatorEvent on the bus is kept in the trace as "bus <type>".
class AdFixture : public PlayScreenFixture {
 public:
  static constexpr double FRAME_MS = 10;

 protected:
  static constexpr const char* AD_EVENTS[] = {AdMediatorEvent::EVENT_READY,       AdMediatorEvent::EVENT_AD_STARTED,
                                              AdMediatorEvent::EVENT_AD_CLICKED,  AdMediatorEvent::EVENT_REWARD_CONFIRM,
                                              AdMediatorEvent::EVENT_AD_STOPPED,  AdMediatorEvent::EVENT_AD_FAILED};

  static constexpr int WON_LEVELS = 11;  // lives count, and every kind of ad may show
  static constexpr std::int64_t START_EPOCH_MS = 1'800'000'000'000;

  void SetUp() override {
    PlayScreenFixture::SetUp();
    if (!paints) {
      // 100 frames a second, so an ad's times fall on frames, and a wall clock the test can move
      // on, as a game in the background sees it move.
      runtime = std::make_shared<platform::HeadlessRuntime>(platform::HeadlessRuntime::Options{
          .stage = {480, 762},
          .framesPerSecond = 1000 / FRAME_MS,
          .wallClock = [this] { return START_EPOCH_MS + static_cast<std::int64_t>(runtime->now()) + wallClockJumpMs; },
          .applicationDirectory = (folder / "app").string()});
      starter = std::make_shared<AndroidApplicationStarter>(runtime);
    }
    platform::DeviceInfo::configure("Android", "4.4");
    platform::MediabrixSdk::device().reset();
    platform::SupersonicSdk::device().reset();
  }
  void TearDown() override {
    for (const char* type : AD_EVENTS) bus().removeEventListener(type, _onAdEvent);
    platform::DeviceInfo::configure(platform::DeviceInfo::DEFAULT_OS_NAME, platform::DeviceInfo::DEFAULT_OS_VERSION);
    PlayScreenFixture::TearDown();
    platform::MediabrixSdk::device().reset();
    platform::SupersonicSdk::device().reset();
  }
  // Starts the game with these scripts; the player may watch every kind of ad.
  void startWithAds(platform::AdScript mediabrix = {}, platform::AdScript supersonic = {}) {
    mediabrix.interstitialSlots = {"Android_Rally"};
    supersonic.interstitialSlots = {platform::SupersonicSdk::INTERSTITIAL_SLOT};
    platform::MediabrixSdk::device().setScript(std::move(mediabrix));
    platform::SupersonicSdk::device().setScript(std::move(supersonic));
    for (int level = 1; level <= WON_LEVELS; ++level) storeBeforeStart(SaveDataKeys::didCompleteLevel(level, false), true);
    startGame();
    for (const char* type : AD_EVENTS) bus().addEventListener(type, _onAdEvent);
    data().playerData()->setNumLevelsLostUntilRescueMovesAd(0);
  }
  AdMediator& mediator() const { return dynamic_cast<AdMediator&>(*managers().adMediator()); }
  std::int64_t wallClockJumpMs = 0;

  std::vector<std::string> busEvents(std::size_t from = 0) const { return traced("bus ", from); }
  std::string provider(const char* kind) const {
    const auto* map = mediator().currentAdProvider();
    const auto found = map->find(kind);
    return found == map->end() ? "" : found->second;
  }

 private:
  platform::Listener _onAdEvent =
      platform::makeListener([this](platform::Event& event) { trace.push_back("bus " + event.type()); });
};

}  // namespace pelloria::e2e
