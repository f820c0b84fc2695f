#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/audio/SampleFormat.h"

namespace pelloria {

// What the WAV reader found: the sample data (none for a file that gives no sound, with the
// reason in error()), its format, frame size, rate and channel layout.
class Wav {
 public:
  const std::optional<std::vector<std::uint8_t>>& data() const { return _data; }
  void setData(std::optional<std::vector<std::uint8_t>> data) { _data = std::move(data); }
  platform::SampleFormat format() const { return _format; }
  void setFormat(platform::SampleFormat format) { _format = format; }
  int blockAlign() const { return _blockAlign; }
  void setBlockAlign(int blockAlign) { _blockAlign = blockAlign; }
  int samplesPerSec() const { return _samplesPerSec; }
  void setSamplesPerSec(int samplesPerSec) { _samplesPerSec = samplesPerSec; }
  bool stereo() const { return _stereo; }
  void setStereo(bool stereo) { _stereo = stereo; }
  const std::string& error() const { return _error; }
  void setError(std::string error) { _error = std::move(error); }

  // 1000 x data bytes / (rate x channels x bytes per sample); 0 without data.
  double lengthMs() const;
  std::size_t frames() const { return _data && _blockAlign > 0 ? _data->size() / _blockAlign : 0; }

 private:
  std::optional<std::vector<std::uint8_t>> _data;
  platform::SampleFormat _format = platform::SampleFormat::Int16;
  int _blockAlign = 0;
  int _samplesPerSec = 0;
  bool _stereo = false;
  std::string _error;
};

}  // namespace pelloria
