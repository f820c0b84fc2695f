/*
 * Checks how SoundManager applies volume and mute per sound type and how playing clips follow it.
 * The fixture builds one manager over its own device, tweens and scripted random source. Tests
 * change a type on the manager, then read the effect from MUTE_CHANGED events or from the channel
 * volume of sounds already started. Type -1 addresses all three types at once.
 */
#include <gtest/gtest.h>

#include "SoundFixture.h"
#include "core/common/ScriptedRandom.h"
#include "core/sounds/SoundClip.h"
#include "core/sounds/SoundClipEvent.h"
#include "core/sounds/SoundClipParams.h"
#include "core/app/IApplicationContext.h"
#include "core/sounds/SoundManager.h"
#include "platform/audio/AudioChannel.h"

namespace pelloria {
namespace {

class SoundTypesTest : public test::SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    // The base set-up runs first because the manager takes its device and tweens. The empty weak
    // pointer means the manager runs without an application context.
    manager = std::make_shared<SoundManager>(std::weak_ptr<IApplicationContext>{}, device, &tweens, &random);
  }

  test::ScriptedRandom random{0.5};
  std::shared_ptr<SoundManager> manager;
  int muteEvents = 0;
  platform::Listener countMutes = platform::makeListener([this](platform::Event&) { ++muteEvents; });
};

TEST_F(SoundTypesTest, MutingDispatchesForEveryTypeItTouchesEvenUnchanged) {
  manager->addEventListener(SoundClipEvent::MUTE_CHANGED, countMutes);
  manager->muteSoundType(0, false);
  EXPECT_EQ(muteEvents, 1);
  manager->muteSoundType(-1, true);
  // The count adds up: one event from the first call, then one for each of the three types, 1 + 3
  // = 4.
  EXPECT_EQ(muteEvents, 4);
  EXPECT_TRUE(manager->isSoundTypeMuted(-1));
  manager->muteSoundType(2, false);
  EXPECT_FALSE(manager->isSoundTypeMuted(-1)) << "all three must be muted";
  EXPECT_TRUE(manager->isSoundTypeMuted(1));
  manager->toggleSoundType(1);
  EXPECT_FALSE(manager->isSoundTypeMuted(1));
  // Only type 0 is muted here, so the types are mixed. Flipping each one separately would unmute
  // type 0 and fail the next check.
  manager->toggleSoundType(-1);
  EXPECT_TRUE(manager->isSoundTypeMuted(-1)) << "toggling every type mutes them all";
}

TEST_F(SoundTypesTest, ClipsFollowTheirTypesVolumeAndMute) {
  const auto effect = SoundClip::make(tone(2000), std::make_shared<SoundClipParams>("fx", "", 0, 0.5), manager,
                                      &tweens, &random);
  const auto music = SoundClip::make(tone(2000), std::make_shared<SoundClipParams>("song", "", 1), manager, &tweens,
                                     &random);
  const auto fx = effect->play();
  const auto song = music->play();
  manager->setSoundTypeVolume(0, 0.5);
  // Clip volume times type volume: 0.5 * 0.5 = 0.25. The song is type 1 and keeps its full volume.
  EXPECT_DOUBLE_EQ(fx->channel()->volume(), 0.25);
  EXPECT_DOUBLE_EQ(song->channel()->volume(), 1);
  manager->muteSoundType(0, true);
  EXPECT_DOUBLE_EQ(fx->channel()->volume(), 0);
  EXPECT_DOUBLE_EQ(song->channel()->volume(), 1);
  const auto later = effect->play();
  EXPECT_DOUBLE_EQ(later->channel()->volume(), 0) << "a new play starts muted";
  manager->muteSoundType(0, false);
  EXPECT_DOUBLE_EQ(later->channel()->volume(), 0.25);
  // The song's product would be 1 * 2 = 2, above the channel's upper limit of 1.
  manager->setSoundTypeVolume(-1, 2);
  EXPECT_DOUBLE_EQ(song->channel()->volume(), 1) << "the product is clamped";
}

}  // namespace
}  // namespace pelloria
