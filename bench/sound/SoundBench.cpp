#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "core/app/IApplicationContext.h"
#include "core/sounds/SoundClipParams.h"
#include "core/sounds/SoundManager.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/DecodedSound.h"
#include "platform/audio/Mp3.h"
#include "platform/runtime/HeadlessRuntime.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria {
namespace {

std::shared_ptr<platform::AudioDevice> openDevice(const std::shared_ptr<platform::HeadlessRuntime>& runtime) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  return platform::AudioDevice::open(runtime, true, error);
}

// The 31 files of the game's sound list, read once.
std::vector<std::vector<std::uint8_t>> shippedFiles() {
  const std::filesystem::path folder = PELLORIA_BINARY_DIR;
  pugi::xml_document list;
  list.load_file((folder / "assets/config/sounds.xml").c_str());
  std::vector<std::vector<std::uint8_t>> files;
  for (const auto& sound : list.document_element().children("sound")) {
    std::ifstream in(folder / sound.attribute("path").value(), std::ios::binary);
    files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

// What the start-up spends decoding: every sound of the list, once.
void DecodeTheShippedSounds(benchmark::State& state) {
  const auto runtime = std::make_shared<platform::HeadlessRuntime>();
  const auto device = openDevice(runtime);
  const auto files = shippedFiles();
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
  platform::TweenEngine tweens;
  const auto manager = std::make_shared<SoundManager>(std::weak_ptr<IApplicationContext>{}, device, &tweens);
  manager->initialize();
  std::vector<std::uint8_t> samples(44100 * 2, 0);
  std::string error;
  manager->addSound(device->decodePcm(samples, 44100, platform::SampleFormat::Int16, false, 44100, error),
                    std::make_shared<SoundClipParams>("click", "", 0, 1, 0, 4, "StealOldest"));
  for (int i = 0; i < 4; ++i) manager->playSound("click");
  for (auto _ : state) benchmark::DoNotOptimize(manager->playSound("click"));
  manager->destroy();
}
BENCHMARK(StealingPlaySound)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pelloria
