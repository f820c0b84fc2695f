/*
 * Runs the audio device against SDL, largely on its dummy driver, with a headless runtime whose
 * clock and frames the tests move by hand. The fixture opens one device per test and makes sounds
 * from a generated tone, to check conversion, positions, end callbacks and the sharing of mixer
 * channels. The background tests open devices through a worker and expect the outcome on a later
 * frame. SDL's audio state belongs to the whole process, so those tests drop each device before
 * asking whether the mixer has closed.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/audio/AudioChannel.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/DecodedSound.h"
#include "platform/audio/Mp3.h"
#include "platform/runtime/HeadlessRuntime.h"

namespace pelloria::platform {
namespace {

// A loud 16-bit mono tone of the given length at 22050 per second.
std::vector<std::uint8_t> tone(double ms) {
  // The fraction is cut off: 10 ms gives 220 frames out of 220.5, and so 440 bytes.
  const int frames = static_cast<int>(22050 * ms / 1000);
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < frames; ++i) {
    // The peak of 20000 stays within 16 bits and lies far above the 1000 that the tap test counts
    // as loud.
    const auto sample = static_cast<std::int16_t>(std::sin(i * 0.2) * 20000);
    // The low byte goes first, so a sample of 0x1234 is stored as 34 12.
    bytes.push_back(static_cast<std::uint8_t>(sample & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>((sample >> 8) & 0xFF));
  }
  return bytes;
}

class AudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    device = AudioDevice::open(runtime, true, error);
    ASSERT_TRUE(device) << error;
  }

  std::shared_ptr<DecodedSound> sound(double ms) {
    const auto bytes = tone(ms);
    std::string error;
    // A mono 16-bit frame takes two bytes, so half the byte count is the frame count: one second
    // is 44100 bytes and 22050 frames.
    auto decoded = device->decodePcm(bytes, bytes.size() / 2, SampleFormat::Int16, false, 22050, error);
    // An ASSERT cannot stand in a function that returns a value, so a failed decode is reported
    // here and the null pointer is passed on.
    EXPECT_TRUE(decoded) << error;
    return decoded;
  }

  std::shared_ptr<HeadlessRuntime> runtime = std::make_shared<HeadlessRuntime>();
  std::shared_ptr<AudioDevice> device;
};

TEST_F(AudioDeviceTest, OpensTheDummyDriverInTheMixersFormat) {
  EXPECT_EQ(device->spec().driver, "dummy");
  EXPECT_EQ(device->spec().rate, AudioDevice::RATE);
  EXPECT_EQ(device->spec().channels, 2);
  EXPECT_EQ(device->freeChannels(), AudioDevice::MIXER_CHANNELS);
}

TEST_F(AudioDeviceTest, PcmIsConvertedAndKeepsItsLength) {
  // The 1 ms of leeway leaves room for rounding, as lengths are in milliseconds and the samples
  // come in whole frames.
  EXPECT_NEAR(sound(1000)->length(), 1000, 1);
  EXPECT_NEAR(sound(250)->length(), 250, 1);
  const std::vector<std::uint8_t> none;
  std::string error;
  // No frames still make a sound, of length 0, and not a null pointer.
  EXPECT_EQ(device->decodePcm(none, 0, SampleFormat::Int16, true, 44100, error)->length(), 0);
  // The 440 bytes hold more than the 100 frames asked for, so the rate of 0 is the only reason to
  // refuse.
  EXPECT_FALSE(device->decodePcm(tone(10), 100, SampleFormat::Int16, false, 0, error)) << "no rate, no sound";
  EXPECT_FALSE(mp3::decode(tone(10), error)) << "raw samples are no MP3";
  EXPECT_FALSE(error.empty());
}

TEST_F(AudioDeviceTest, PositionAndEndFollowTheRuntimesClock) {
  const auto decoded = sound(500);
  // Playback starts 100 ms in, so 200 ms later the position is 300. Another 250 ms would lead to
  // 550, past the end: the callback comes once, and the position stays at the length of 500.
  const auto channel = decoded->play(100, 1, 0);
  ASSERT_TRUE(channel);
  int ends = 0;
  channel->setOnEnd([&] { ++ends; });
  EXPECT_EQ(device->freeChannels(), AudioDevice::MIXER_CHANNELS - 1);
  runtime->advance(200);
  EXPECT_NEAR(channel->position(), 300, 1);
  EXPECT_EQ(ends, 0);
  runtime->advance(250);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(channel->playing());
  EXPECT_NEAR(channel->position(), 500, 1);
  EXPECT_EQ(device->freeChannels(), AudioDevice::MIXER_CHANNELS);
}

TEST_F(AudioDeviceTest, AStoppedChannelKeepsItsPositionAndGivesNoEnd) {
  // The sound's own pointer is gone after this statement, so the channel has to keep playing
  // without the caller holding the sound.
  const auto channel = sound(500)->play(0, 1, 0);
  int ends = 0;
  channel->setOnEnd([&] { ++ends; });
  runtime->advance(100);
  channel->stop();
  // Runs far past the 500 ms the sound would have lasted, so an end that was merely delayed would
  // show up.
  runtime->advance(1000);
  EXPECT_EQ(ends, 0);
  EXPECT_NEAR(channel->position(), 100, 20);
}

TEST_F(AudioDeviceTest, APlayGetsNoChannelWhenEveryMixerChannelItMayTakeIsBusy) {
  const auto decoded = sound(1000);
  std::vector<std::shared_ptr<AudioChannel>> playing;
  // Plain plays may fill all channels but the held-back ones. The pointers are stored because a
  // channel that is dropped gives its mixer channel back.
  for (int i = 0; i < AudioDevice::MIXER_CHANNELS - AudioDevice::KEPT_CHANNELS; ++i)
    playing.push_back(decoded->play(0, 1, 0));
  for (const auto& channel : playing) ASSERT_TRUE(channel);
  EXPECT_EQ(decoded->play(0, 1, 0), nullptr) << "the held-back channels are for kept plays";
  std::vector<std::shared_ptr<AudioChannel>> kept;
  // The last argument marks a kept play, which may also take the held-back channels.
  for (int i = 0; i < AudioDevice::KEPT_CHANNELS; ++i) kept.push_back(decoded->play(0, 1, 0, true));
  for (const auto& channel : kept) ASSERT_TRUE(channel);
  EXPECT_EQ(decoded->play(0, 1, 0, true), nullptr);
  EXPECT_EQ(device->freeChannels(), 0);
  kept.front()->stop();
  EXPECT_EQ(decoded->play(0, 1, 0), nullptr) << "a freed held-back channel stays held back";
  playing.front()->stop();
  EXPECT_TRUE(decoded->play(0, 1, 0)) << "a stop frees its mixer channel";
  playing.pop_back();  // a dropped channel frees its mixer channel too
  EXPECT_TRUE(decoded->play(0, 1, 0));
}

TEST_F(AudioDeviceTest, ThePostMixTapHearsAPlayingSound) {
  // Atomic, because the tap runs on SDL's audio thread while the test reads the count.
  std::atomic<long> loud{0};
  device->setPostMixTap([&loud](std::span<const std::int16_t> samples) {
    for (const auto sample : samples) loud += std::abs(sample) > 1000;
  });
  const auto channel = sound(1000)->play(0, 1, 0);
  // Mixing follows real time and not the runtime's clock, so the test sleeps in short steps, for
  // three seconds at the longest.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (loud == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // The tap refers to a local counter, so it is taken off before the test ends.
  device->setPostMixTap({});
  EXPECT_GT(loud, 0);
}

// Outside the fixture, which keeps a device open: here the mixer must close with the last one.
TEST(AudioDeviceInBackground, ArrivesOnALaterFrameAndAnUnclaimedOpenClosesAgain) {
  const auto runtime = std::make_shared<HeadlessRuntime>();
  for (const bool dummyDriver : {true, false}) {
    std::shared_ptr<AudioDevice> device;
    // A text the callback would overwrite: if it is still there, the callback has not run.
    std::string error = "not heard";
    AudioDevice::openInBackground(runtime, dummyDriver, [&](std::shared_ptr<AudioDevice> opened, const std::string& e) {
      device = std::move(opened);
      error = e;
    });
    EXPECT_EQ(error, "not heard") << "never inside the call";
    runtime->runFrames(1);
    ASSERT_TRUE(device) << error;  // the default driver falls back to the dummy one here
    EXPECT_FALSE(device->spec().driver.empty());
    EXPECT_EQ(device->spec().rate, AudioDevice::RATE);
    // The mixer closes with its last device, so this pointer must go before SDL is asked.
    device.reset();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  }
  auto owner = std::make_shared<int>();
  bool heard = false;
  AudioDevice::openInBackground(runtime, false, [&](std::shared_ptr<AudioDevice>, const std::string&) { heard = true; },
                                owner);
  // The owner goes after the open began but before the frame that would deliver the outcome.
  owner.reset();
  runtime->runFrames(1);
  EXPECT_FALSE(heard) << "an owner gone drops the outcome";
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "and the mixer a worker opened for it is closed again";
}

// The attempt begun ahead is made to fail (an unknown driver), so the open that takes it falls
// back to the dummy driver and says why, in a later frame, whether it takes the attempt in flight
// or ended; a later open tries afresh and needs no fallback.
TEST(AudioDeviceInBackground, AnAttemptBegunAheadIsTakenOnceByTheNextOpen) {
  for (const bool endedFirst : {false, true}) {
    const auto runtime = std::make_shared<HeadlessRuntime>();
    // The hint holds for the whole process and is read when a driver is opened, so it must be set
    // before the attempt begins.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no such driver", SDL_HINT_OVERRIDE);
    AudioDevice::beginAttempt(*runtime);
    if (endedFirst) runtime->runFrames(1);
    // The first open should carry the failure of the early attempt, the second an empty reason.
    std::string reasons[2];
    for (std::string& reason : reasons) {
      // Declared inside the loop, so each device closes before the next open and before the final
      // check of SDL.
      std::shared_ptr<AudioDevice> device;
      AudioDevice::openInBackground(runtime, false, [&](std::shared_ptr<AudioDevice> opened, const std::string&) {
        device = std::move(opened);
      });
      EXPECT_FALSE(device) << "never inside the call";
      runtime->runFrames(1);  // the attempt has ended: the hint may change
      // From here on the default driver is a working one, so the second open can fail only by
      // taking the old attempt again.
      SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
      ASSERT_TRUE(device) << "ended first: " << endedFirst;
      EXPECT_EQ(device->spec().driver, "dummy");
      reason = device->spec().fallbackReason;
    }
    EXPECT_NE(reasons[0], "") << "the attempt begun ahead failed; ended first: " << endedFirst;
    EXPECT_EQ(reasons[1], "") << "and was not taken again; ended first: " << endedFirst;
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  }
}

// Gone while the attempt is in flight, or before anyone took its outcome, the runtime's end is
// the attempt's; an open whose owner goes before the attempt ends is dropped. Either way nothing
// hears of it, and the mixer it opened closes.
TEST(AudioDeviceInBackground, AnAttemptBegunAheadEndsWithItsRuntimeOrTheOpensOwner) {
  enum class Gone { RuntimeUntaken, RuntimeTaken, Owner };
  for (const Gone gone : {Gone::RuntimeUntaken, Gone::RuntimeTaken, Gone::Owner}) {
    bool heard = false;
    {
      // The inner block ends the runtime's life before the checks below, which is what the two
      // runtime cases are about. In the owner case the runtime lives on for two frames, enough for
      // an outcome to arrive if it were still wanted.
      const auto runtime = std::make_shared<HeadlessRuntime>();
      AudioDevice::beginAttempt(*runtime);
      auto owner = std::make_shared<int>();
      if (gone != Gone::RuntimeUntaken)
        AudioDevice::openInBackground(
            runtime, false, [&](std::shared_ptr<AudioDevice>, const std::string&) { heard = true; }, owner);
      if (gone == Gone::Owner) {
        owner.reset();
        runtime->runFrames(2);
      }
    }
    EXPECT_FALSE(heard) << static_cast<int>(gone);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << static_cast<int>(gone);
  }
}

}  // namespace
}  // namespace pelloria::platform
