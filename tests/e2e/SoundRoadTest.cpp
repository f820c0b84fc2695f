#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "GameInProcess.h"
#include "core/app/Application.h"
#include "core/app/IApplicationContext.h"
#include "core/sounds/ISoundManager.h"
#include "core/sounds/SoundClip.h"
#include "platform/audio/AudioDevice.h"

namespace pelloria {
namespace {

using SoundRoad = e2e::GameInProcess;

// The whole start-up on virtual time over the built application folder, then a button click
// heard after the mixer.
TEST_F(SoundRoad, AClickIsHeardAndCompletesOnceItsLengthHasPassed) {
  start();
  const auto sounds = starter->application()->context()->getRealization<ISoundManager>();
  ASSERT_TRUE(sounds);

  std::string error;
  const auto mixer = platform::AudioDevice::open(runtime, true, error);
  ASSERT_TRUE(mixer) << error;
  std::atomic<long> loud{0};
  mixer->setPostMixTap([&loud](std::span<const std::int16_t> samples) {
    for (const auto sample : samples) loud += std::abs(sample) > 500;
  });
  int completes = 0;
  const auto click = sounds->playSound("ButtonClick", 0, -1, -2, 0, [&completes] { ++completes; });
  ASSERT_TRUE(click);
  // Virtual time stands still while the mixer plays on in real time.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (loud == 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  mixer->setPostMixTap({});
  EXPECT_GT(loud, 0) << "the click reaches the mixer's output";

  const double length = std::static_pointer_cast<SoundClip>(sounds->getSound("ButtonClick"))->length();
  runtime->advance(length - 40);
  EXPECT_EQ(completes, 0);
  runtime->advance(80);
  EXPECT_EQ(completes, 1);
  runtime->advance(1000);
  EXPECT_EQ(completes, 1);
}

}  // namespace
}  // namespace pelloria
