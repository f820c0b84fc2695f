/*
 * Derives a clip's playing time from its sample bytes: 176400 bytes of 16-bit stereo at 44100 Hz
 * give 1000 ms.
 */
#include "core/sounds/Wav.h"

namespace pelloria {

double Wav::lengthMs() const {
  if (!_data) return 0;
  const int channels = _stereo ? 2 : 1;
  const int bytesPerSample = _format == platform::SampleFormat::Int16 ? 2 : 4;
  const double bytesPerSecond = static_cast<double>(_samplesPerSec) * channels * bytesPerSample;
  return bytesPerSecond > 0 ? 1000.0 * _data->size() / bytesPerSecond : 0;
}

}  // namespace pelloria
