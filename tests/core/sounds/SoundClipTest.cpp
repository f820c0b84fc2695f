/*
 * Exercises single clips and their channels on a simulated clock: a test builds a clip from a
 * generated tone and a record, plays it, advances the time and looks at callbacks, channel counts
 * and the audible volume. A channel object outlives its playback; its inner audio channel is null
 * while it is paused, stopped or ended, and that is how the tests tell these states from playing.
 * The clip counts playing and paused channels alike. Fades run on the fixture's tween engine and
 * random choices on a scripted source, so expected values can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "SoundFixture.h"
#include "core/common/ScriptedRandom.h"
#include "core/sounds/SoundClip.h"
#include "core/sounds/SoundClipChannel.h"
#include "core/sounds/SoundClipEvent.h"
#include "core/sounds/SoundClipParams.h"
#include "platform/audio/AudioChannel.h"

namespace pelloria {
namespace {

struct Calls {
  int loops = 0;
  int completes = 0;
};

class SoundClipTest : public test::SoundFixture {
 protected:
  std::shared_ptr<SoundClip> clip(double ms, std::shared_ptr<SoundClipParams> params) {
    return SoundClip::make(tone(ms), std::move(params), {}, &tweens, &random);
  }
  static std::shared_ptr<SoundClipParams> record(int type = 0, std::uint32_t loops = 1, double fadeIn = 0,
                                                 double fadeOut = 0, int maxPlaybacks = 35) {
    return std::make_shared<SoundClipParams>("clip", "", type, 1, 0, maxPlaybacks, "StealOldest", fadeIn, fadeOut, 0,
                                             0, loops);
  }
  // The callbacks hold calls by reference, so the counters must stay alive for as long as the
  // channel may still finish a pass. A volume of -1 leaves the choice to the record.
  std::shared_ptr<ISoundClipChannel> play(SoundClip& clip, int loops, Calls& calls, double volume = -1) {
    return clip.play(volume, loops, 0, [&calls] { ++calls.completes; }, [&calls] { ++calls.loops; });
  }
  // Returns -1 when there is no audio channel, which keeps a stopped channel distinct from one
  // playing at volume 0.
  static double audible(const ISoundClipChannel& channel) {
    return channel.channel() ? channel.channel()->volume() : -1;
  }

  // A draw of 0.5 falls in the middle of a range, so tests that use this source get the midpoint
  // of a spread.
  test::ScriptedRandom random{0.5};
};

TEST_F(SoundClipTest, LoopCodes) {
  struct Case {
    const char* name;
    int type;
    std::uint32_t listLoops;
    int code;
    int passes;  // -1: still repeating
  };
  // A code of 0 or more counts the repeats after the first pass, so 2 means three passes. -1
  // repeats without end, and -2 takes the list's own loops, where 0 means endless; music, type 1,
  // repeats under -2 even when the list says 1.
  const Case cases[] = {
      {"-2 on an effect plays the list's one pass", 0, 1, -2, 1},
      {"-2 plays the list's three passes", 0, 3, -2, 3},
      {"-2 with list loops 0 repeats", 0, 0, -2, -1},
      {"-2 on music repeats", 1, 1, -2, -1},
      {"-1 repeats", 0, 1, -1, -1},
      {"0 is one pass", 0, 3, 0, 1},
      {"2 is three passes", 0, 1, 2, 3},
      {"2 on music is three passes", 1, 1, 2, 3},
  };
  for (const Case& c : cases) {
    const auto sound = clip(100, record(c.type, c.listLoops));
    Calls calls;
    int ends = 0;
    const auto channel = play(*sound, c.code, calls);
    const auto onEnd = platform::makeListener([&ends](platform::Event&) { ++ends; });
    channel->addEventListener(SoundClipEvent::COMPLETE, onEnd);
    advance(1000);
    if (c.passes < 0) {
      // About ten passes of 100 ms fit into the 1000 ms; asking for eight leaves room for the
      // mixer's granularity.
      EXPECT_GE(calls.loops, 8) << c.name;
      EXPECT_EQ(calls.completes, 0) << c.name;
      EXPECT_TRUE(channel->channel()) << c.name;
      EXPECT_EQ(sound->numChannels(), 1) << c.name;
    } else {
      EXPECT_EQ(calls.loops, c.passes) << c.name << ": the loop callback follows every pass";
      EXPECT_EQ(calls.completes, 1) << c.name;
      EXPECT_EQ(ends, 1) << c.name;
      EXPECT_EQ(sound->numChannels(), 0) << c.name;
    }
    sound->stop(true);
  }
}

TEST_F(SoundClipTest, ATrackWhoseCompletionStopsItEndsOnce) {
  const auto sound = clip(200, record());
  int completes = 0, ends = 0;
  std::shared_ptr<ISoundClipChannel> party;
  // The handler stops the very channel whose end it is being told about, so it needs party by
  // reference: the variable is filled only when play returns. The re-entrant stop must neither
  // announce a second end nor remove the channel from its clip twice.
  party = sound->play(-1, 0, 0, [&] {
    ++completes;
    party->stop();
  });
  const auto onEnd = platform::makeListener([&ends](platform::Event&) { ++ends; });
  party->addEventListener(SoundClipEvent::COMPLETE, onEnd);
  advance(500);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(sound->numChannels(), 0);
  for (const auto& line : trace.lines) EXPECT_EQ(line.find("Cannot remove"), std::string::npos) << line;
}

TEST_F(SoundClipTest, PauseAndResumeKeepThePlaceVolumeAndPan) {
  const auto sound = clip(1000, record());
  Calls calls;
  const auto channel = sound->play(0.5, 0, 0, [&calls] { ++calls.completes; }, {}, 0.25);
  advance(300);
  channel->pause();
  EXPECT_FALSE(channel->channel());
  EXPECT_NEAR(channel->position(), 300, 20);
  advance(500);
  channel->pause();
  EXPECT_NEAR(channel->position(), 300, 20) << "a second pause changes nothing";
  EXPECT_EQ(sound->numChannels(), 1) << "a paused channel stays with its clip";
  channel->resume();
  ASSERT_TRUE(channel->channel());
  EXPECT_NEAR(channel->channel()->position(), 300, 20);
  EXPECT_DOUBLE_EQ(channel->channel()->volume(), 0.5);
  EXPECT_DOUBLE_EQ(channel->channel()->pan(), 0.25);
  // 300 ms were played before the pause, so 650 more reach 950 of 1000, just short of the end; the
  // next 100 cross it. The 500 ms spent paused do not count.
  advance(650);
  EXPECT_EQ(calls.completes, 0);
  advance(100);
  EXPECT_EQ(calls.completes, 1) << "the rest of the pass after the resume";
}

TEST_F(SoundClipTest, APauseRemembersThePositionWithinTheClipsLength) {
  const auto sound = clip(1000, record());
  sound->setLength(200);  // a length the manager knows better than the decoder
  // The start at 300 lies beyond the stated length of 200. After 50 ms the raw position is 350,
  // which is remembered as 350 - 200 = 150.
  const auto channel = sound->play(-1, 0, 300);
  advance(50);
  channel->pause();
  EXPECT_NEAR(channel->position(), 150, 20);
}

TEST_F(SoundClipTest, ResumeOnlyRestartsWhatIsNotPlaying) {
  const auto sound = clip(300, record());
  Calls calls;
  const auto channel = play(*sound, 0, calls);
  const auto audio = channel->channel();
  channel->resume(false);
  channel->resume();
  EXPECT_EQ(channel->channel(), audio) << "a playing channel is left alone";
  advance(400);
  EXPECT_EQ(sound->numChannels(), 0);
  // The channel ended by itself and was not paused, so resume(false) leaves it silent, while the
  // plain resume starts it over and registers it with the clip again.
  channel->resume(false);
  EXPECT_FALSE(channel->channel()) << "resume(false) starts only a paused channel";
  channel->resume();
  EXPECT_TRUE(channel->channel()) << "an ended channel plays again";
  EXPECT_EQ(sound->numChannels(), 1) << "and rejoins its clip";
  advance(400);
  EXPECT_EQ(calls.completes, 2) << "its next end is announced again";
  EXPECT_EQ(sound->numChannels(), 0);
}

TEST_F(SoundClipTest, AStopFadesOnlyAnEndlessChannel) {
  const auto sound = clip(10000, record(0, 1, 0, 2));
  Calls calls;
  const auto endless = play(*sound, -1, calls);
  endless->stop();
  // The fade lasts 2 s. Halfway through, a quadratic-out curve has covered 0.75 of the way from 1
  // to 0, leaving 0.25.
  advance(1000);
  ASSERT_TRUE(endless->channel());
  EXPECT_NEAR(audible(*endless), 0.25, 0.05) << "halfway through a quadratic-out fade";
  // Setting the volume during the fade must not rescue the channel: the stop still takes effect
  // once the 2 s are over, here after 2100 ms in total.
  endless->setVolume(1);
  advance(1100);
  EXPECT_FALSE(endless->channel()) << "a volume change does not cancel the stop";
  EXPECT_EQ(sound->numChannels(), 0);
  EXPECT_EQ(calls.completes, 0) << "no stop calls the completion";

  const auto finite = play(*sound, 3, calls);
  finite->stop();
  EXPECT_FALSE(finite->channel()) << "a finite channel stops at once";
  const auto other = play(*sound, -1, calls);
  other->stop(true);
  EXPECT_FALSE(other->channel()) << "an immediate stop skips the fade";
  EXPECT_EQ(calls.completes, 0);
}

TEST_F(SoundClipTest, AFiniteChannelFadesOutInItsLastPassAndCompletesOnce) {
  const auto sound = clip(1000, record(0, 1, 0, 0.5));
  Calls calls;
  const auto channel = play(*sound, 1, calls);
  // Two passes of 1000 ms with a 0.5 s fade-out put the start of the fade at 1500 ms. The checks
  // fall at 1250, before it; at 1750, halfway through; and at 2150, after the end.
  advance(1250);
  ASSERT_TRUE(channel->channel());
  EXPECT_DOUBLE_EQ(audible(*channel), 1) << "the first of two passes plays at full volume";
  advance(500);
  EXPECT_NEAR(audible(*channel), 0.25, 0.05) << "halfway through its fade-out";
  advance(400);
  EXPECT_EQ(calls.completes, 1);
  EXPECT_EQ(calls.loops, 2);
  EXPECT_EQ(sound->numChannels(), 0);
}

TEST_F(SoundClipTest, AFadeInRisesAndAMuteCancelsIt) {
  const auto sound = clip(5000, record(0, 1, 1));
  const auto channel = sound->play();
  EXPECT_DOUBLE_EQ(audible(*channel), 0);
  advance(500);
  EXPECT_NEAR(audible(*channel), 0.75, 0.05) << "halfway through a quadratic-out fade";
  sound->mute(true);
  EXPECT_DOUBLE_EQ(audible(*channel), 0);
  advance(1000);
  EXPECT_DOUBLE_EQ(audible(*channel), 0) << "the fade no longer runs";
  // Unmuting restores the full volume at once, not the level the cancelled fade had reached.
  sound->mute(false);
  EXPECT_DOUBLE_EQ(audible(*channel), 1);
}

TEST_F(SoundClipTest, VolumesAreTheProductOfTheirPartsClamped) {
  const auto sound = clip(1000, record());
  // The cast gives access to setVolumeComponents, which the test calls on the concrete channel.
  // The parts multiply to 2 here, and the clamp to 1 applies to what is heard, so the asked value
  // is still there for later products.
  const auto loud = std::static_pointer_cast<SoundClipChannel>(sound->play(2));
  EXPECT_DOUBLE_EQ(loud->volume(), 2) << "the sound component keeps what was asked";
  EXPECT_DOUBLE_EQ(audible(*loud), 1);
  // 2 x 0.25 gives 0.5, which shows that the unclamped 2 was kept; the -1 leaves the other
  // component as it was.
  loud->setVolumeComponents(0.25, -1);
  EXPECT_DOUBLE_EQ(audible(*loud), 0.5);
  loud->setVolume(2);
  EXPECT_DOUBLE_EQ(loud->volume(), 1) << "the channel's own setter clamps";
  loud->mute();
  EXPECT_DOUBLE_EQ(audible(*loud), 0);
}

TEST_F(SoundClipTest, TheVolumeSpreadDrawsTwice) {
  auto params = std::make_shared<SoundClipParams>("clip", "", 0, 0.5, 0.2);
  // The record spans 0.5 - 0.2 = 0.3 to 0.5 + 0.2 = 0.7. A first draw of 0.25 lands a quarter of
  // the way up, at 0.4, but a second draw of 0.95 lifts the same first draw to the top, 0.7. At
  // 0.9 the first draw still decides, and 0 gives 0.3.
  const std::vector<std::tuple<double, double, double>> cases = {{0.25, 0.5, 0.4}, {0.25, 0.95, 0.7}, {0, 0.9, 0.3}};
  for (const auto& [first, second, volume] : cases) {
    test::ScriptedRandom draws{first, second};
    const auto sound = SoundClip::make(tone(100), params, {}, &tweens, &draws);
    EXPECT_NEAR(sound->play()->volume(), volume, 1e-9) << first << ", " << second;
    sound->stop(true);
  }
}

TEST_F(SoundClipTest, RepeatsSpawnAheadOfTheEndOnlyWithASpawnSpread) {
  // Overlap 0.1 + 0.5 x (0.3 - 0.1) = 0.2 s before the end of each 0.5 s pass.
  auto spawning = std::make_shared<SoundClipParams>("clip", "", 0, 1, 0, 35, "StealOldest", 0, 0, 0.2, 0.1);
  const auto sound = SoundClip::make(tone(500), spawning, {}, &tweens, &random);
  Calls calls;
  play(*sound, 2, calls);
  // With 0.2 s of overlap the second pass starts at 300 ms, so at 320 both are counted. The third
  // follows at about 600 and ends near 1100, well inside the 1320 ms played in all.
  advance(320);
  EXPECT_EQ(sound->numChannels(), 2) << "the repeat starts before the first pass ends";
  advance(1000);
  EXPECT_EQ(calls.completes, 3) << "each spawned pass completes on its own";
  EXPECT_EQ(sound->numChannels(), 0);

  auto steady = std::make_shared<SoundClipParams>("clip", "", 0, 1, 0, 35, "StealOldest", 0, 0, 0.2, 0);
  const auto inPlace = SoundClip::make(tone(500), steady, {}, &tweens, &random);
  Calls once;
  play(*inPlace, 2, once);
  advance(320);
  EXPECT_EQ(inPlace->numChannels(), 1) << "without a spread the repeats play in the channel itself";
  // Three full passes without overlap take 1500 ms and 1620 have gone by. The single channel
  // completes once but reports three loops, where the spawned passes above completed one by one.
  advance(1300);
  EXPECT_EQ(once.completes, 1);
  EXPECT_EQ(once.loops, 3);
}

TEST_F(SoundClipTest, ASinglePlaybackSoundReusesItsChannelOnlyForAnEndlessPlay) {
  const auto sound = clip(1000, record(0, 1, 0, 0, 1));
  const auto first = sound->play(-1, -1);
  // With a limit of one playback, a further endless play hands back the running channel and only
  // gives it the new volume.
  EXPECT_EQ(sound->play(0.4, -1), first);
  EXPECT_DOUBLE_EQ(first->volume(), 0.4);
  // A finite play cannot share the endless channel, so that one is stopped and a new one takes its
  // place, which keeps the count at one.
  const auto second = sound->play(-1, 0);
  EXPECT_NE(second, first);
  EXPECT_FALSE(first->channel());
  EXPECT_EQ(sound->numChannels(), 1);
}

TEST_F(SoundClipTest, APlayWithoutAFreeMixerChannelEndsAtOnceButIsReturned) {
  const auto sound = clip(5000, record());
  Calls calls;
  constexpr int OPEN = platform::AudioDevice::MIXER_CHANNELS - platform::AudioDevice::KEPT_CHANNELS;
  // Takes up the mixer channels that are not kept back, so that the next play finds none. The 5000
  // ms tone keeps them busy until the test advances the time.
  for (int i = 0; i < OPEN; ++i) ASSERT_TRUE(sound->play()->channel());
  const auto starved = play(*sound, 0, calls);
  ASSERT_TRUE(starved);
  EXPECT_FALSE(starved->channel());
  EXPECT_TRUE(trace.contains("sound Failed to create channel clip"));
  EXPECT_EQ(sound->numChannels(), OPEN);
  // Runs past the tone's length: a channel that never got to sound must not announce a completion
  // later either.
  advance(6000);
  EXPECT_EQ(calls.completes, 0);
}

TEST_F(SoundClipTest, RemovingAChannelTheClipDoesNotHoldIsReported) {
  const auto sound = clip(1000, record());
  const auto channel = sound->play();
  sound->removeChannel(channel);
  sound->removeChannel(channel);
  EXPECT_TRUE(trace.contains("sound Cannot remove channel from sound  clip. Channel not found."));
}

TEST_F(SoundClipTest, ARandomStartIsAPointOfTheSound) {
  test::ScriptedRandom draws{0.25};
  const auto sound = SoundClip::make(tone(1000), record(), {}, &tweens, &draws);
  // A start of -1 asks for a random position: the draw of 0.25 over 1000 ms gives 250.
  const auto channel = sound->play(-1, -2, -1);
  EXPECT_NEAR(channel->channel()->position(), 250, 1);
}

TEST_F(SoundClipTest, StoppingAClipStopsEveryChannel) {
  const auto sound = clip(1000, record());
  for (int i = 0; i < 3; ++i) sound->play();
  sound->stop();
  EXPECT_EQ(sound->numChannels(), 0);
  // Counting the device's free channels shows that the stops also gave their mixer channels back,
  // which the clip's own count would not reveal.
  EXPECT_EQ(device->freeChannels(), platform::AudioDevice::MIXER_CHANNELS);
}

}  // namespace
}  // namespace pelloria
