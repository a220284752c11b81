// SoundSynth: the game's sounds, synthesised from small instruments (bell,
// marimba, soft pluck, brushed noise) so they are short, clean and warm.
// Every sound fades in and out over a few milliseconds, so nothing clicks.
//
//   std::vector<float> pcm = assetgen::SoundSynth::Make("FindItem", 44100);
//   std::vector<float> loop = assetgen::SoundSynth::Music(44100, 40.0, 7);
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

class SoundSynth {
 public:
  static constexpr int kRate = 44100;

  // One of the effect names (Button, Failed, FindItem, GetItem, MainButton,
  // MatchWin, NumberRoll, Success, UseItem, ShowBox, FindError, Tiktok);
  // empty for an unknown name.
  static std::vector<float> Make(const std::string& name, int rate = kRate);
  static std::vector<std::string> EffectNames();
  // The background music: about `seconds` long (whole bars), loops without a seam.
  static std::vector<float> Music(int rate, double seconds, uint64_t seed);
};

}  // namespace assetgen
