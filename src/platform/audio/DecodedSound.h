#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace pelloria::platform {

class AudioChannel;
class AudioDevice;

// A sound decoded once into the mixer's own format; any number of channels play it at once.
class DecodedSound : public std::enable_shared_from_this<DecodedSound> {
 public:
  DecodedSound(std::shared_ptr<AudioDevice> device, std::vector<std::uint8_t> samples);

  // In ms; 0 for a sound without samples.
  double length() const { return _length; }
  std::size_t byteLength() const { return _samples.size(); }

  // Plays once from `positionMs` at `volume` (0 to 1) and `pan` (-1 to 1); null when every
  // mixer channel it may take is busy. Only a `kept` play may take the held-back ones.
  std::shared_ptr<AudioChannel> play(double positionMs, double volume, double pan, bool kept = false);

 private:
  friend class AudioChannel;

  std::shared_ptr<AudioDevice> _device;
  std::vector<std::uint8_t> _samples;
  double _length;
};

}  // namespace pelloria::platform
