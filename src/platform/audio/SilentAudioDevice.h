// SilentAudioDevice: plays nothing, keeps the same state and history as a real
// device. For headless runs, tests, and machines without a sound card.
//
//   auto audio = platform::CreateSilentAudioDevice();
//   audio->PlayOneShot(audio->LoadClip(bytes, "Button"));
//   audio->OneShotsPlayed();   // {"Button"}
#pragma once

#include "platform/audio/AudioDevice.h"

namespace platform {

class SilentAudioDevice : public AudioDevice {
 public:
  bool IsSilent() const override { return true; }
  // Does not decode: any non-empty bytes make a clip of unknown length.
  AudioClipRef LoadClip(std::span<const uint8_t> bytes, const std::string& name) override;

 protected:
  void StartMusic(const AudioClip&) override {}
  void SetMusicPaused(bool) override {}
  void HaltMusic() override {}
  void StartOneShot(const AudioClip&) override {}
  void ApplyVolumes() override {}
};

}  // namespace platform
