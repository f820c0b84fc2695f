#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/TraceCapture.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/DecodedSound.h"
#include "platform/events/EventDispatcher.h"
#include "platform/runtime/HeadlessRuntime.h"
#include "platform/tween/TweenEngine.h"

namespace pelloria::test {

// Little-endian 16-bit samples of a loud tone, `frames` sample frames of `channels` each.
inline std::vector<std::uint8_t> toneSamples(std::size_t frames, int channels = 1) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < frames * channels; ++i) {
    const auto sample = static_cast<std::int16_t>(std::sin(i * 0.2) * 20000);
    bytes.push_back(static_cast<std::uint8_t>(sample & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>((sample >> 8) & 0xFF));
  }
  return bytes;
}

// A RIFF WAVE file built chunk by chunk, for the reader's cases.
class WavBuilder {
 public:
  WavBuilder& chunk(const std::string& id, const std::vector<std::uint8_t>& body, std::uint32_t statedSize) {
    _body.insert(_body.end(), id.begin(), id.end());
    put(statedSize, 4);
    _body.insert(_body.end(), body.begin(), body.end());
    return *this;
  }
  WavBuilder& chunk(const std::string& id, const std::vector<std::uint8_t>& body, bool pad = true) {
    chunk(id, body, static_cast<std::uint32_t>(body.size()));
    if (pad && body.size() % 2 == 1) _body.push_back(0);
    return *this;
  }
  // A "fmt " chunk; `extra` bytes follow the 16 of the canonical one (an 18-byte chunk has 2).
  WavBuilder& format(int tag, int channels, int rate, int bits, int extra = 0) {
    std::vector<std::uint8_t> body;
    const auto put = [&body](std::uint32_t value, int size) {
      for (int i = 0; i < size; ++i) body.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    put(tag, 2);
    put(channels, 2);
    put(rate, 4);
    put(rate * channels * bits / 8, 4);
    put(channels * bits / 8, 2);
    put(bits, 2);
    body.resize(body.size() + extra);
    return chunk("fmt ", body);
  }
  std::vector<std::uint8_t> bytes() const {
    std::vector<std::uint8_t> file = {'R', 'I', 'F', 'F'};
    const auto size = static_cast<std::uint32_t>(_body.size() + 4);
    for (int i = 0; i < 4; ++i) file.push_back(static_cast<std::uint8_t>(size >> (8 * i)));
    file.insert(file.end(), {'W', 'A', 'V', 'E'});
    file.insert(file.end(), _body.begin(), _body.end());
    return file;
  }

 private:
  void put(std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) _body.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
  std::vector<std::uint8_t> _body;
};

// The real mixer on the dummy driver, on a headless runtime whose frames also step a tween
// clock of the test's own, as the application view steps the game's.
class SoundFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    device = platform::AudioDevice::open(runtime, true, error);
    ASSERT_TRUE(device) << error;
    _frame = platform::makeListener([this](platform::Event&) {
      tweens.advanceTime((runtime->now() - _lastFrame) / 1000);
      _lastFrame = runtime->now();
    });
    runtime->events().addEventListener(platform::Event::FRAME_TICK, _frame);
  }

  // A sound of a loud tone lasting `ms`.
  std::shared_ptr<platform::DecodedSound> tone(double ms) {
    const auto frames = static_cast<std::size_t>(22050 * ms / 1000);
    std::string error;
    auto sound = device->decodePcm(toneSamples(frames), frames, platform::SampleFormat::Int16, false, 22050, error);
    EXPECT_TRUE(sound) << error;
    return sound;
  }

  void advance(double ms) { runtime->advance(ms); }

  testing::TraceCapture trace;
  std::shared_ptr<platform::HeadlessRuntime> runtime = std::make_shared<platform::HeadlessRuntime>();
  platform::TweenEngine tweens;
  std::shared_ptr<platform::AudioDevice> device;

 private:
  platform::Listener _frame;
  double _lastFrame = 0;
};

}  // namespace pelloria::test
