#pragma once

#include <cstdint>
#include <vector>

namespace pelloria::assetgen {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// One enveloped voice: a pitch glide, an attack and an exponential decay, cut at its end.
struct Tone {
  Wave wave = Wave::Sine;
  double start = 0;       // s
  double duration = 0.2;  // s
  double freqStart = 440;
  double freqEnd = 440;
  double amp = 0.5;
  double attack = 0.005;  // s
  double decay = 0.2;     // s, time constant of the fall after the attack
  double vibrato = 0;     // depth as a fraction of the pitch, at 6 Hz
  double lowpass = 0;     // Hz, 0 for none; softens noise and square waves
};

// A mono sample buffer at 44.1 kHz that tones are mixed into.
class Synth {
public:
  static constexpr int kRate = 44100;

  // A looping buffer wraps tones that run past its end back to its start, so it repeats seamlessly.
  Synth(double seconds, bool looping, std::uint32_t seed = 1);

  void add(const Tone& tone);
  // Scales to the given peak and fades the ends of a one-shot so it starts and stops silently.
  std::vector<float> finish(double peak) const;

private:
  double nextNoise();

  std::vector<float> _samples;
  bool _looping;
  std::uint32_t _noiseState;
};

}  // namespace pelloria::assetgen
