/*
 * Mixes tones into a float buffer and scales the sum at the end. add() computes each tone sample
 * by sample, from oscillator through low-pass to envelope, and sums it in; finish() works on a
 * copy, so more tones can follow.
 */
#include "assetgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pelloria::assetgen {

// The seed must not be 0: shifts and xors keep a zero state at zero, and the noise would be
// constant.
Synth::Synth(double seconds, bool looping, std::uint32_t seed)
    : _samples(std::size_t(std::lround(seconds * kRate)), 0.0f), _looping(looping), _noiseState(seed) {}

double Synth::nextNoise() {
  // xorshift: our own generator, so every build makes the same bytes.
  _noiseState ^= _noiseState << 13;
  _noiseState ^= _noiseState >> 17;
  _noiseState ^= _noiseState << 5;
  return _noiseState / double(UINT32_MAX) * 2.0 - 1.0;
}

void Synth::add(const Tone& tone) {
  const long first = std::lround(tone.start * kRate);
  const long count = std::lround(tone.duration * kRate);
  const long size = long(_samples.size());
  // One-pole low-pass coefficient: 1000 Hz gives about 0.133, while 1 passes the wave unchanged.
  const double alpha = tone.lowpass > 0 ? 1.0 - std::exp(-2 * std::numbers::pi * tone.lowpass / kRate) : 1.0;
  double phase = 0, filtered = 0;
  for (long i = 0; i < count; ++i) {
    long at = first + i;
    // The second modulo brings negative positions into range: -3 in a buffer of 10 becomes 7.
    if (_looping) at = ((at % size) + size) % size;
    else if (at < 0 || at >= size) continue;
    const double t = double(i) / kRate;
    const double progress = double(i) / count;
    // The glide is geometric, so 440 to 880 Hz passes 622 Hz halfway; both frequencies must be
    // above 0.
    double freq = tone.freqStart * std::pow(tone.freqEnd / tone.freqStart, progress);
    freq *= 1 + tone.vibrato * std::sin(2 * std::numbers::pi * 6 * t);
    // Summing the phase keeps the wave continuous while the pitch changes.
    phase += freq / kRate;
    phase -= std::floor(phase);
    double v = 0;
    switch (tone.wave) {
      case Wave::Sine: v = std::sin(2 * std::numbers::pi * phase); break;
      case Wave::Triangle: v = 1 - 4 * std::abs(phase - 0.5); break;
      case Wave::Square: v = phase < 0.5 ? 0.7 : -0.7; break;
      case Wave::Saw: v = 2 * phase - 1; break;
      case Wave::Noise: v = nextNoise(); break;
    }
    filtered += alpha * (v - filtered);
    const double envelope = t < tone.attack ? t / tone.attack : std::exp(-(t - tone.attack) / tone.decay);
    // A short release at the cut keeps the end free of clicks.
    const double release = std::min(1.0, (count - i) / (0.004 * kRate));
    _samples[std::size_t(at)] += float(filtered * envelope * release * tone.amp);
  }
}

std::vector<float> Synth::finish(double peak) const {
  std::vector<float> out = _samples;
  float loudest = 0;
  for (float s : out) loudest = std::max(loudest, std::abs(s));
  // A silent buffer gets gain 0 instead of a division by zero.
  const float gain = loudest > 0 ? float(peak / loudest) : 0.0f;
  for (float& s : out) s *= gain;
  if (!_looping) {
    // Fades the last 10 ms, 441 samples, or a quarter of a shorter buffer, counting back from a
    // final sample of 0.
    const std::size_t fade = std::min<std::size_t>(out.size() / 4, kRate / 100);
    for (std::size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= float(i) / fade;
  }
  return out;
}

}  // namespace pelloria::assetgen
