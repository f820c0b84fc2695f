/*
 * Times two costs of the sound code: decoding the shipped MP3 files, and starting a sound whose
 * channels are all taken. Both open an audio device on a headless runtime through SDL's dummy
 * driver, so no sound hardware is needed. Files, clip and manager are prepared before the timed
 * loops.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "core/app/IApplicationContext.h"
#include "core/sounds/SoundClipParams.h"
#include "core/sounds/SoundManager.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/DecodedSound.h"
#include "platform/audio/Mp3.h"
#include "platform/runtime/HeadlessRuntime.h"
#include "platform/tween/TweenEngine.h"
#include "support/ShippedSounds.h"

namespace pelloria {
namespace {

std::shared_ptr<platform::AudioDevice> openDevice(const std::shared_ptr<platform::HeadlessRuntime>& runtime) {
  // Must be set before the device opens, as SDL reads the variable when it chooses its audio
  // driver.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  return platform::AudioDevice::open(runtime, true, error);
}

// What the start-up spends decoding: every sound of the list, once.
void DecodeTheShippedSounds(benchmark::State& state) {
  const auto runtime = std::make_shared<platform::HeadlessRuntime>();
  const auto device = openDevice(runtime);
  const auto files = test::shippedSoundFiles(PELLORIA_BINARY_DIR);
  for (auto _ : state) {
    for (const auto& file : files) {
      std::string error;
      benchmark::DoNotOptimize(platform::mp3::decode(file, error));
    }
  }
  state.counters["sounds"] = static_cast<double>(files.size());
}
BENCHMARK(DecodeTheShippedSounds)->Unit(benchmark::kMillisecond);

// A sound at its limit of four: every play steals the oldest channel and starts a new one.
void StealingPlaySound(benchmark::State& state) {
  const auto runtime = std::make_shared<platform::HeadlessRuntime>();
  const auto device = openDevice(runtime);
  // The manager gets a bare pointer to this engine, so the engine is declared first and outlives
  // it.
  platform::TweenEngine tweens;
  const auto manager = std::make_shared<SoundManager>(std::weak_ptr<IApplicationContext>{}, device, &tweens);
  manager->initialize();
  // 88,200 zero bytes are 44,100 samples of 16 bits, one second of silence on a single channel.
  std::vector<std::uint8_t> samples(44100 * 2, 0);
  std::string error;
  manager->addSound(device->decodePcm(samples, 44100, platform::SampleFormat::Int16, false, 44100, error),
                    std::make_shared<SoundClipParams>("click", "", 0, 1, 0, 4, "StealOldest"));
  // Fills the four channels beforehand, so the first timed play already has to steal.
  for (int i = 0; i < 4; ++i) manager->playSound("click");
  for (auto _ : state) benchmark::DoNotOptimize(manager->playSound("click"));
  manager->destroy();
}
BENCHMARK(StealingPlaySound)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pelloria
