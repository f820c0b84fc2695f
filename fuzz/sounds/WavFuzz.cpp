// Any bytes as a WAV file: reading must never crash or read past the end, and the samples it
// accepts must hold whole frames of the size it reports, at a rate that gives a finite length.
// Inputs starting with an odd byte get a RIFF WAVE header in front, so the fuzzer goes straight
// to the chunks.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/sounds/Utils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::vector<std::uint8_t> bytes;
  if (data[0] & 1) bytes = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
  bytes.insert(bytes.end(), data + 1, data + size);
  const pelloria::Wav wav = pelloria::Utils::parseWavSound(bytes);
  if (!bytes.empty()) std::abort();
  if (!wav.data()) return 0;
  if (wav.blockAlign() <= 0 || wav.samplesPerSec() <= 0) std::abort();
  if (wav.frames() * wav.blockAlign() > wav.data()->size()) std::abort();
  if (!std::isfinite(wav.lengthMs())) std::abort();
  return 0;
}
