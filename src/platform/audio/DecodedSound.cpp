/*
 * Measures decoded samples in milliseconds and plays them: a play first reserves a mixer channel,
 * then starts a new AudioChannel that holds it and the sound.
 */
#include "platform/audio/DecodedSound.h"

#include "platform/audio/AudioChannel.h"
#include "platform/audio/AudioDevice.h"
#include "platform/tween/RecyclingAllocator.h"

namespace pelloria::platform {

namespace {
double lengthOf(std::size_t bytes, const AudioDevice::Spec& spec) {
  // Two bytes per sample: 44100 Hz stereo gives 176.4 bytes per ms, so 176400 bytes last 1000 ms.
  const double bytesPerMs = spec.rate * spec.channels * 2 / 1000.0;
  return bytesPerMs > 0 ? bytes / bytesPerMs : 0;
}
}  // namespace

// The length reads the members, declared in this order, because the parameters are already moved
// from.
DecodedSound::DecodedSound(std::shared_ptr<AudioDevice> device, std::vector<std::uint8_t> samples)
    : _device(std::move(device)), _samples(std::move(samples)), _length(lengthOf(_samples.size(), _device->spec())) {}

std::shared_ptr<AudioChannel> DecodedSound::play(double positionMs, double volume, double pan, bool kept) {
  const int mixerChannel = _device->reserveChannel(kept);
  if (mixerChannel < 0) return nullptr;
  // A looping sound starts a channel at every pass: recycled, the pass costs no allocation.
  auto channel = makeRecycled<AudioChannel>(shared_from_this(), mixerChannel, positionMs);
  channel->start(volume, pan);
  return channel;
}

}  // namespace pelloria::platform
