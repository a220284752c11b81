/*
 * Makes sound effects and looping music as mono float samples by adding up simple voices. A voice
 * such as Bell or Keys is a function from seconds since its start to a sample value, and
 * Track::Add mixes it into the buffer at a given time. Make looks up an effect's recipe, runs it
 * on a new track and lets Finish level it. Music writes its bars straight onto a track whose end
 * wraps round to its start.
 */
#include "SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "Rng.h"

namespace assetgen {

namespace {

constexpr double kTau = 6.283185307179586;

struct Track {
  int rate;
  std::vector<float> pcm;
  Track(int r, double seconds) : rate(r), pcm(static_cast<size_t>(seconds * r), 0.f) {}

  // Adds fn(t) for t in [0, length) seconds starting at `at`; wraps round for loops when asked.
  void Add(double at, double length, const std::function<double(double)>& fn, bool wrap = false) {
    // Times are cut down to whole samples. What falls outside the buffer is dropped unless wrap is
    // set; then a note running over the end goes on at the beginning, which keeps a loop seamless.
    // Samples are added, so overlapping voices can pass 1 until the caller levels them.
    long start = static_cast<long>(at * rate), n = static_cast<long>(length * rate);
    long size = static_cast<long>(pcm.size());
    for (long i = 0; i < n; ++i) {
      long k = start + i;
      if (wrap) k %= size;
      if (k < 0 || k >= size) continue;
      pcm[static_cast<size_t>(k)] += static_cast<float>(fn(static_cast<double>(i) / rate));
    }
  }
};

// Note 69 is 440 Hz and 12 steps double it, so 81 gives 880 Hz. Fractions are allowed, and
// NumberRoll climbs in half steps of a semitone.
double Midi(double note) {
  return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// Struck bell: a few inharmonic partials with exponential decay.
std::function<double(double)> Bell(double f, double amp, double decay) {
  return [=](double t) {
    // The 3 ms rise avoids a click at the start. The upper partials carry a further decay of their
    // own, so the tone starts bright and soon leaves the fundamental.
    double a = std::min(1.0, t / 0.003) * std::exp(-t / decay);
    return amp * a *
           (std::sin(kTau * f * t) + 0.4 * std::sin(kTau * f * 2.76 * t) * std::exp(-t / (decay * 0.4)) +
            0.2 * std::sin(kTau * f * 5.4 * t) * std::exp(-t / (decay * 0.2)));
  };
}

// Marimba-like: fundamental plus a quickly dying fourth harmonic.
std::function<double(double)> Mallet(double f, double amp, double decay) {
  return [=](double t) {
    double a = std::min(1.0, t / 0.002) * std::exp(-t / decay);
    return amp * a * (std::sin(kTau * f * t) + 0.25 * std::sin(kTau * f * 4 * t) * std::exp(-t / 0.03));
  };
}

// Soft electric-piano voice for chords.
std::function<double(double)> Keys(double f, double amp, double length) {
  return [=](double t) {
    // The last factor fades the final 50 ms to zero, so length has to equal the length given to
    // Add or the note is cut off or ends early. Past the end the factor turns negative, which
    // max(0, a) silences.
    double a = std::min(1.0, t / 0.01) * std::exp(-t / 0.9) * std::min(1.0, (length - t) / 0.05);
    // Added to the phase, not to the output: the overtones are strong at the attack and thin out
    // as mod decays.
    double mod = 0.6 * std::sin(kTau * f * t) * std::exp(-t / 0.3);
    return amp * std::max(0.0, a) * std::sin(kTau * f * t + mod);
  };
}

// Upright-bass pluck.
std::function<double(double)> Bass(double f, double amp, double length) {
  return [=](double t) {
    double a =
        std::min(1.0, t / 0.006) * std::exp(-t / 0.5) * std::max(0.0, std::min(1.0, (length - t) / 0.04));
    return amp * a * (std::sin(kTau * f * t) + 0.3 * std::sin(kTau * 2 * f * t) * std::exp(-t / 0.12));
  };
}

// Filtered noise burst (brushes, whooshes, ticks); `tone` 0..1 from dark to bright.
std::function<double(double)> Noise(uint64_t seed, double amp, double attack, double decay, double tone) {
  // The generator and the filter's last value change with every sample, while the lambda is const
  // and std::function may copy it, so both live behind a shared pointer. The seed fixes the noise,
  // so a sound comes out the same each time.
  auto state = std::make_shared<std::pair<Rng, double>>(Rng(seed), 0.0);
  return [=](double t) {
    double white = state->first.Uniform(-1.f, 1.f);
    // A one-pole low-pass filter: tone 0.25 moves a quarter of the way to each new random value,
    // and tone 1 would pass the noise unfiltered.
    state->second += (white - state->second) * tone;
    double a = std::min(1.0, t / attack) * std::exp(-t / decay);
    return amp * a * state->second;
  };
}

// Scales the loudest sample to peak and then fades both ends so that playback starts and stops
// without a click. A silent buffer is not scaled, as that would divide by zero.
void Finish(std::vector<float>& pcm, int rate, double peak) {
  float top = 0;
  for (float v : pcm) top = std::max(top, std::fabs(v));
  if (top > 0)
    for (float& v : pcm) v = static_cast<float>(v / top * peak);
  // At 44100 Hz this is 220 samples. The limit of a quarter of the buffer keeps the two fades
  // apart in very short sounds.
  int fade = std::min<int>(rate / 200, static_cast<int>(pcm.size() / 4));  // 5 ms
  for (int i = 0; i < fade; ++i) {
    float g = static_cast<float>(i) / fade;
    pcm[static_cast<size_t>(i)] *= g;
    pcm[pcm.size() - 1 - static_cast<size_t>(i)] *= g;
  }
}

using Recipe = std::function<void(Track&)>;

// Maps an effect's name to its length in seconds and the function that fills a track of that
// length. Built on the first call and shared afterwards.
const std::map<std::string, std::pair<double, Recipe>>& Recipes() {
  static const std::map<std::string, std::pair<double, Recipe>> kRecipes = {
      {"Button",
       {0.12,
        [](Track& t) {
          t.Add(0, 0.12, Mallet(Midi(84), 0.6, 0.03));
          t.Add(0, 0.03, Noise(1, 0.2, 0.001, 0.006, 0.6));
        }}},
      {"MainButton",
       {0.3,
        [](Track& t) {
          t.Add(0, 0.3, Mallet(Midi(76), 0.5, 0.07));
          t.Add(0.07, 0.23, Mallet(Midi(83), 0.5, 0.07));
        }}},
      {"Failed",
       {1.3,
        [](Track& t) {
          double notes[] = {67, 63, 60, 55};
          // Each note starts 0.22 s after the one before and is held to the end of the clip: the
          // last starts at 0.66 and lasts 0.64.
          for (int i = 0; i < 4; ++i)
            t.Add(i * 0.22, 1.3 - i * 0.22, Keys(Midi(notes[i]), 0.5, 1.3 - i * 0.22));
        }}},
      {"FindItem",
       {0.7,
        [](Track& t) {
          t.Add(0, 0.7, Bell(Midi(88), 0.5, 0.25));
          t.Add(0.06, 0.64, Bell(Midi(93), 0.4, 0.22));
        }}},
      {"GetItem",
       {0.8,
        [](Track& t) {
          double notes[] = {72, 76, 79, 84};
          for (int i = 0; i < 4; ++i) t.Add(i * 0.07, 0.8 - i * 0.07, Bell(Midi(notes[i]), 0.4, 0.18));
        }}},
      {"MatchWin",
       {2.4,
        [](Track& t) {
          double notes[] = {60, 64, 67, 72};
          for (int i = 0; i < 4; ++i) t.Add(i * 0.14, 0.5, Mallet(Midi(notes[i] + 12), 0.45, 0.12));
          for (double n : {60.0, 64.0, 67.0, 71.0, 76.0}) t.Add(0.6, 1.8, Keys(Midi(n), 0.3, 1.8));
          t.Add(0.6, 1.8, Bell(Midi(84), 0.3, 0.6));
        }}},
      {"NumberRoll",
       {0.9,
        [](Track& t) {
          for (int i = 0; i < 16; ++i) t.Add(i * 0.05, 0.05, Mallet(Midi(79 + i * 0.5), 0.35, 0.015));
        }}},
      {"Success",
       {1.6,
        [](Track& t) {
          double notes[] = {67, 72, 76, 79};
          for (int i = 0; i < 4; ++i) t.Add(i * 0.12, 1.6 - i * 0.12, Bell(Midi(notes[i]), 0.35, 0.35));
          for (double n : {60.0, 64.0, 67.0}) t.Add(0.48, 1.1, Keys(Midi(n), 0.25, 1.1));
        }}},
      {"UseItem",
       {0.55,
        [](Track& t) {
          t.Add(0, 0.45, Noise(2, 0.5, 0.15, 0.12, 0.25));
          t.Add(0.12, 0.43, Bell(Midi(81), 0.35, 0.15));
        }}},
      {"ShowBox",
       {0.32,
        [](Track& t) {
          t.Add(0, 0.25, Noise(3, 0.35, 0.08, 0.06, 0.15));
          t.Add(0.05, 0.27, Mallet(Midi(72), 0.45, 0.06));
        }}},
      {"FindError",
       {0.45,
        [](Track& t) {
          for (int i = 0; i < 2; ++i)
            t.Add(i * 0.16, 0.16, [](double x) {
              // The tone is silent from 0.14 s on, inside a slot of 0.16 s, which leaves a short
              // gap between the two buzzes.
              double a = std::min(1.0, x / 0.005) * std::max(0.0, std::min(1.0, (0.14 - x) / 0.02));
              double f = Midi(50);
              return 0.4 * a * (std::sin(kTau * f * x) + 0.3 * std::sin(kTau * 3 * f * x));
            });
        }}},
      {"Tiktok",
       {1.0,
        [](Track& t) {
          // The two ticks are half a second apart in a clip of one second, so they stay even when
          // it is repeated.
          t.Add(0, 0.08, Mallet(Midi(91), 0.5, 0.012));
          t.Add(0.5, 0.08, Mallet(Midi(86), 0.45, 0.012));
        }}},
  };
  return kRecipes;
}

}  // namespace

// The names come from a map and are therefore sorted.
std::vector<std::string> SoundSynth::EffectNames() {
  std::vector<std::string> names;
  for (const auto& [name, recipe] : Recipes()) names.push_back(name);
  return names;
}

std::vector<float> SoundSynth::Make(const std::string& name, int rate) {
  auto it = Recipes().find(name);
  // An unknown name gives an empty vector, not an error.
  if (it == Recipes().end()) return {};
  Track track(rate, it->second.first);
  it->second.second(track);
  Finish(track.pcm, rate, 0.7);
  return track.pcm;
}

std::vector<float> SoundSynth::Music(int rate, double seconds, uint64_t seed) {
  const double bpm = 96, beat = 60.0 / bpm, bar = beat * 4;
  // Rounds to whole groups of four bars, at least one group. A bar lasts 2.5 s, so 25 s is 10 bars
  // or 2.5 groups, which rounds up to 12 bars and 30 s.
  int bars = std::max(4, static_cast<int>(std::round(seconds / bar / 4)) * 4);
  Track track(rate, bars * bar);
  Rng rng(seed);
  // ii-V-I-vi in F, then a turn through the relative minor: chord tones as MIDI notes.
  const std::vector<std::vector<double>> chords = {{55, 58, 62, 65}, {60, 64, 67, 70}, {57, 60, 64, 65},
                                                   {62, 65, 69, 72}, {55, 58, 62, 65}, {60, 64, 67, 70},
                                                   {53, 57, 60, 64}, {53, 57, 60, 64}};
  // One root for each chord above, picked by the same b % 8. Entries 0 and 4 are both 43, so the
  // last bar leads properly into the first whether the loop ends after eight chords or halfway.
  const double roots[] = {43, 48, 41, 38, 43, 48, 41, 41};
  for (int b = 0; b < bars; ++b) {
    const auto& chord = chords[static_cast<size_t>(b % 8)];
    double root = roots[b % 8], t0 = b * bar;
    // Walking bass: root, third or fifth, a passing tone, then a step towards the next root.
    double next = roots[(b + 1) % 8];
    // The last note lies a semitone from the next root, on the side the line comes from: from 43
    // to 48 it is 47, from 48 to 41 it is 42.
    double walk[] = {root, root + (rng.Chance(0.5f) ? 4 : 7), root + 7, next + (next > root ? -1 : 1)};
    for (int q = 0; q < 4; ++q)
      track.Add(t0 + q * beat, beat * 0.95, Bass(Midi(walk[q]), 0.5, beat * 0.95), true);
    // Comping on the off-beats with a lazy swing.
    for (double at : {beat * 1.0, beat * 2.66}) {
      // The second chord starts at beat 2.66 and lasts 1.4 beats, so it reaches beat 4.06; in the
      // last bar that tail wraps to the start.
      for (double n : chord) track.Add(t0 + at, beat * 1.4, Keys(Midi(n), 0.12, beat * 1.4), true);
    }
    // Brushes: a swish on every beat, a soft tap on 2 and 4.
    for (int q = 0; q < 4; ++q) {
      // The seed differs from beat to beat, so the strokes don't sound like copies.
      track.Add(t0 + q * beat, beat, Noise(seed + b * 8 + q, 0.06, 0.03, 0.12, 0.35), true);
      if (q % 2) track.Add(t0 + q * beat, 0.1, Noise(seed + 500 + b * 8 + q, 0.12, 0.001, 0.03, 0.8), true);
    }
    // A sparse vibraphone line over the changes.
    if (b % 2 == 0 || rng.Chance(0.4f)) {
      // A chord tone an octave up, so the line fits whichever chord is sounding.
      double n = chord[static_cast<size_t>(rng.Range(0, 4))] + 12;
      track.Add(t0 + beat * rng.Range(0, 3), beat * 2, Bell(Midi(n), 0.12, 0.6), true);
    }
  }
  // Levels the loop to a peak of 0.6 without calling Finish, whose fades would leave a dip where
  // the end meets the start.
  float top = 0;
  for (float v : track.pcm) top = std::max(top, std::fabs(v));
  if (top > 0)
    for (float& v : track.pcm) v = v / top * 0.6f;
  return track.pcm;
}

}  // namespace assetgen
