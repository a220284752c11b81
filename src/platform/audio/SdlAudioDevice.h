// SdlAudioDevice: the sound card through SDL_mixer, loaded when the device is
// opened (MixerLibrary.h). Channel 0 is kept for the
// music; the effect channels form one group so that a new one-shot takes the
// oldest when all are busy. Only one such device should be open at a time
// (SDL_mixer's channels are process-wide). Made by CreateAudioDevice.
//
//   auto audio = platform::SdlAudioDevice::Open();   // null when no sound card or no SDL_mixer
#pragma once

#include "platform/audio/AudioDevice.h"
#include "platform/audio/MixerLibrary.h"

#include <string>

namespace platform {

class SdlAudioDevice : public AudioDevice {
 public:
  static constexpr int kEffectChannels = 6;

  // Null, with the reason in the log, when the device cannot be opened or
  // `mixerLibrary` (SDL_mixer's file name) cannot be loaded.
  static std::unique_ptr<SdlAudioDevice> Open(const std::string& mixerLibrary = MixerLibrary::kDefaultName);
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  bool IsSilent() const override { return false; }
  AudioClipRef LoadClip(std::span<const uint8_t> bytes, const std::string& name) override;

 protected:
  void StartMusic(const AudioClip& clip) override;
  void SetMusicPaused(bool paused) override;
  void HaltMusic() override;
  void StartOneShot(const AudioClip& clip) override;
  void ApplyVolumes() override;

 private:
  explicit SdlAudioDevice(const MixerLibrary& mix) : mix_(mix) {}

  const MixerLibrary& mix_;  // never unloaded
};

}  // namespace platform
