/*
 * Synthesises the sound effects and two looping songs from lists of tones. soundRecipes pairs each
 * id with a render function; a renderer makes a Synth for a length in seconds, adds the tones and
 * returns what finish gives. effects() is the single table behind the effects: its keys become
 * recipe ids, and renderEffect looks the same keys up again. Songs are composed bar by bar from a
 * Song and a seeded generator, so equal input gives equal tones.
 */
#include "art/Art.h"
#include "assetgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace pelloria::assetgen {

namespace {
// Pitch of a note n semitones from A4.
double note(double n) { return 440.0 * std::pow(2.0, n / 12.0); }
// Semitones from A4, not hertz, so they must pass through note(): C5 = 3 gives 440 * 2^(3/12),
// about 523 Hz.
constexpr double C5 = 3, D5 = 5, E5 = 7, G5 = 10, A5 = 12, C6 = 15;

struct Effect {
  double seconds;
  std::vector<Tone> tones;
};

Tone sine(double start, double dur, double f0, double f1, double amp, double decay) {
  return {Wave::Sine, start, dur, f0, f1, amp, 0.003, decay};
}
// Tone is filled by position: the 0 before lowpass holds a field's place, and dropping it would
// move lowpass into that field.
Tone wave(Wave w, double start, double dur, double f0, double f1, double amp, double decay, double lowpass = 0) {
  return {w, start, dur, f0, f1, amp, 0.003, decay, 0, lowpass};
}
Tone noise(double start, double dur, double amp, double decay, double lowpass) {
  return {Wave::Noise, start, dur, 1, 1, amp, 0.002, decay, 0, lowpass};
}
// A bell: a sine with a quieter octave and a twelfth.
void bell(std::vector<Tone>& tones, double start, double freq, double amp, double decay) {
  // The upper partials are shorter as well as quieter: with decay 0.12 the three last 0.6, 0.36
  // and 0.24 s.
  tones.push_back(sine(start, decay * 5, freq, freq, amp, decay));
  tones.push_back(sine(start, decay * 3, freq * 2, freq * 2, amp * 0.35, decay * 0.6));
  tones.push_back(sine(start, decay * 2, freq * 3, freq * 3, amp * 0.12, decay * 0.4));
}

std::map<std::string, Effect> effects() {
  std::map<std::string, Effect> e;
  e["ButtonClick"] = {0.08, {sine(0, 0.06, 1400, 900, 0.8, 0.02), noise(0, 0.01, 0.3, 0.004, 5000)}};
  e["TileGrab"] = {0.15, {sine(0, 0.12, 320, 640, 0.9, 0.05), wave(Wave::Triangle, 0, 0.08, 640, 1280, 0.2, 0.03)}};
  e["TileRelease"] = {0.18, {sine(0, 0.15, 620, 300, 0.9, 0.05), wave(Wave::Triangle, 0, 0.1, 1240, 600, 0.2, 0.03)}};
  e["TileSwap"] = {0.25, {noise(0, 0.2, 0.5, 0.07, 1800), sine(0.02, 0.14, 420, 760, 0.6, 0.05)}};
  e["TileSwapFail"] = {0.32, {wave(Wave::Square, 0, 0.12, 190, 150, 0.6, 0.06, 1400),
                              wave(Wave::Square, 0.14, 0.16, 170, 120, 0.6, 0.07, 1200)}};
  e["TileAppear"] = {0.12, {sine(0, 0.1, 520, 980, 0.8, 0.035)}};
  // The triangle runs a fifth above the first sine (330 to 990 against 220 to 660), and the last
  // sine enters at 990, the pitch the triangle is heading for.
  e["TileMerge"] = {0.45, {sine(0, 0.35, 220, 660, 0.8, 0.12), wave(Wave::Triangle, 0, 0.3, 330, 990, 0.3, 0.1),
                           sine(0.18, 0.25, 990, 1320, 0.3, 0.08)}};
  e["Poof"] = {0.5, {noise(0, 0.45, 0.9, 0.12, 900), sine(0, 0.3, 200, 60, 0.5, 0.1)}};
  e["PostGameCascadePoof"] = {0.35, {noise(0, 0.3, 0.9, 0.08, 2200), sine(0, 0.2, 420, 160, 0.4, 0.07)}};
  e["HitDestructibleTile"] = {0.35, {sine(0, 0.3, 130, 48, 1.0, 0.1), noise(0, 0.2, 0.6, 0.05, 700),
                                     noise(0.01, 0.05, 0.3, 0.015, 3500)}};
  e["HitGlassSpace"] = {0.6, {noise(0, 0.08, 0.4, 0.02, 7000)}};
  for (double f : {2637.0, 3951.0, 5274.0, 3136.0})
    e["HitGlassSpace"].tones.push_back(sine(0.005, 0.5, f, f, 0.3, 0.09));
  e["GoalBannerAppear"] = {0.5, {noise(0, 0.4, 0.35, 0.2, 1500), sine(0, 0.4, 300, 900, 0.6, 0.2)}};
  e["GoalBannerDisappear"] = {0.45, {noise(0, 0.35, 0.35, 0.15, 1500), sine(0, 0.35, 900, 280, 0.6, 0.15)}};
  e["sfx_popup_appear"] = {0.2, {sine(0, 0.16, 420, 1100, 0.8, 0.06), wave(Wave::Triangle, 0.03, 0.1, 1100, 1400, 0.25, 0.04)}};

  // Each match in a cascade rings one step higher on a major pentatonic.
  const double ladder[10] = {C5, D5, E5, G5, A5, C6, C6 + 2, C6 + 4, C6 + 7, C6 + 9};
  for (int i = 0; i < 10; ++i) {
    Effect match{0.7, {}};
    bell(match.tones, 0, note(ladder[i]), 0.7, 0.12);
    e["sfx_tile_match" + std::to_string(i + 1)] = match;
  }

  Effect sparkles{0.9, {}};
  // Steps of 5 modulo 12 give 0, 5, 10, 3, 8, 1, 6, 11, 4: nine different offsets within one
  // octave, so the notes jump about without repeating.
  for (int i = 0; i < 9; ++i) bell(sparkles.tones, i * 0.07, note(C6 + 12 + (i * 5) % 12), 0.35, 0.05);
  e["Sparkles"] = sparkles;

  Effect coin{0.5, {}};
  bell(coin.tones, 0, 1760, 0.6, 0.06);
  bell(coin.tones, 0.07, 2637, 0.6, 0.1);
  e["CoinDrop"] = coin;
  Effect spill{1.2, {}};
  // i % 3 makes the gaps uneven and i * 397 scatters the pitches between 1760 and 2959 Hz, in the
  // same way on every run.
  for (int i = 0; i < 14; ++i) bell(spill.tones, i * 0.06 + (i % 3) * 0.013, 1760 + (i * 397) % 1200, 0.4, 0.05);
  e["CoinsSpill"] = spill;

  Effect mama{1.4, {}};
  const double fanfare[] = {C5, E5, G5, C6};
  for (int i = 0; i < 4; ++i) {
    mama.tones.push_back(wave(Wave::Triangle, i * 0.1, 0.5, note(fanfare[i]), note(fanfare[i]), 0.5, 0.2));
    // All four square tones start together at 0.4 s, an octave below the fanfare, as a chord once
    // the last triangle has entered at 0.3 s.
    mama.tones.push_back(wave(Wave::Square, 0.4, 0.9, note(fanfare[i] - 12), note(fanfare[i] - 12), 0.12, 0.4, 2500));
  }
  for (int i = 0; i < 6; ++i) bell(mama.tones, 0.45 + i * 0.08, note(C6 + 12 + i * 2), 0.2, 0.06);
  e["MamaMatch"] = mama;

  Effect success{1.8, {}};
  const double jingle[] = {C5, E5, G5, C6, G5, C6};
  const double at[] = {0, 0.12, 0.24, 0.36, 0.55, 0.7};
  for (int i = 0; i < 6; ++i)
    success.tones.push_back(wave(Wave::Triangle, at[i], 0.4, note(jingle[i]), note(jingle[i]), 0.6, 0.15));
  for (double n : {C5, E5, G5, C6}) success.tones.push_back(wave(Wave::Triangle, 0.7, 1.0, note(n), note(n), 0.3, 0.4));
  e["Success"] = success;
  return e;
}

SoundFile renderEffect(const std::string& id) {
  // Built on the first call and kept, so later calls only look up. at() throws for an id that is
  // not in the table.
  static const std::map<std::string, Effect> table = effects();
  const Effect& effect = table.at(id);
  Synth synth(effect.seconds, false);
  for (const Tone& t : effect.tones) synth.add(t);
  return {synth.finish(0.89), 64};
}

struct Song {
  double bpm;
  int bars;
  std::vector<int> chords;  // root per bar, semitones from A4, a major or minor triad
  // Indexed by bar modulo its own length, so it may be shorter than chords, but neither may be
  // empty.
  std::vector<bool> minor;
  bool drums;
  std::uint32_t seed;
};

// An arrangement over a chord loop: bass, arpeggio, a pentatonic tune and light drums. The
// buffer loops, so the tails of the last bar ring into the first and the track repeats cleanly.
SoundFile renderSong(const Song& song) {
  const double beat = 60.0 / song.bpm;
  const double seconds = song.bars * 4 * beat;
  Synth synth(seconds, true, song.seed);
  std::uint32_t state = song.seed;
  auto random = [&state](int n) {
    // Unsigned arithmetic wraps by definition. The result is taken from the upper 16 bits, as the
    // low bits of such a generator repeat quickly; n must be above 0 and gives 0 to n - 1.
    state = state * 1664525u + 1013904223u;
    return int((state >> 16) % unsigned(n));
  };
  const int pentatonic[] = {0, 2, 4, 7, 9, 12, 14, 16};
  int degree = 2;
  for (int bar = 0; bar < song.bars; ++bar) {
    const int root = song.chords[bar % song.chords.size()];
    const bool minor = song.minor[bar % song.minor.size()];
    const int third = minor ? 3 : 4;
    const double t0 = bar * 4 * beat;
    for (int b = 0; b < 4; ++b) {
      // The bass sits two octaves under the root and moves up a fifth on beats 1 and 3, counted
      // from 0.
      const double f = note(root - 24 + (b % 2 ? 7 : 0));
      synth.add({Wave::Triangle, t0 + b * beat, beat * 0.9, f, f, 0.5, 0.01, beat * 0.8});
    }
    const int arp[] = {0, third, 7, 12, 7, third, 0, 7};
    for (int i = 0; i < 8; ++i) {
      const double f = note(root + arp[i]);
      synth.add({Wave::Sine, t0 + i * beat / 2, beat * 0.6, f, f, 0.18, 0.005, beat * 0.3});
    }
    // The tune walks the scale in small steps, resting now and then.
    for (int i = 0; i < 8; ++i) {
      if (random(5) == 0) continue;
      // A step of -2 to 2, clamped to the eight entries of pentatonic. degree carries over rests
      // and bar lines, so the tune goes on from where it was.
      degree = std::clamp(degree + random(5) - 2, 0, 7);
      const double f = note(3 + pentatonic[degree]);
      // random(3) is drawn for even i only, so a long note starts at i = 6 at the latest and ends
      // with its bar. Adding or dropping a draw shifts the ones after it and changes the tune for
      // the same seed.
      const double len = (i % 2 == 0 && random(3) == 0) ? beat : beat / 2;
      synth.add({Wave::Triangle, t0 + i * beat / 2, len, f, f, 0.32, 0.01, len * 0.8, 0.004});
    }
    if (!song.drums) continue;
    for (int b = 0; b < 4; ++b) {
      const double t = t0 + b * beat;
      if (b % 2 == 0) synth.add({Wave::Sine, t, 0.18, 150, 45, 0.9, 0.002, 0.06});
      else synth.add({Wave::Noise, t, 0.15, 1, 1, 0.35, 0.002, 0.05, 0, 3500});
      for (double half : {0.0, 0.5})
        synth.add({Wave::Noise, t + half * beat, 0.04, 1, 1, 0.12, 0.001, 0.012, 0, 9000});
    }
  }
  return {synth.finish(0.8), 96};
}

SoundFile renderGameTrack(const std::string&) {
  // Gentle, for long puzzling: C, Am, F, G at 100 bpm, 16 bars (38.4 s).
  return renderSong({100, 16, {3, 0, -4, -2, 3, 0, 5, -2}, {false, true, false, false}, false, 1050});
}

SoundFile renderPartyTrack(const std::string&) {
  // Bright and quick for the level-won party: F, G, Em, Am at 132 bpm, 16 bars (29 s).
  return renderSong({132, 16, {-4, -2, -5, 0}, {false, false, true, true}, true, 7});
}
}  // namespace

std::vector<SoundRecipe> soundRecipes() {
  std::vector<SoundRecipe> recipes = {{"Untitled1050", "music", renderGameTrack},
                                      {"PartyMusic", "music", renderPartyTrack}};
  // Only the ids are used here, in the map's sorted order; renderEffect takes the tones from its
  // own table.
  for (const auto& [id, effect] : effects()) recipes.push_back({id, "sfx", renderEffect});
  return recipes;
}

}  // namespace pelloria::assetgen
