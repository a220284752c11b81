// AudioDevice: the game's two audio sources. One music source plays a clip in
// a loop (a new one replaces the old; pause keeps the place for resume); one
// effect source plays one-shots that overlap on a few channels, the oldest
// giving way when all are busy. Every request is also kept in a short history
// so that tests can ask what was played.
//
// CreateAudioDevice opens the sound card through SDL_mixer (loaded then, see
// MixerLibrary.h) and falls back to a silent device (same API, plays nothing)
// when there is none, as on servers, or when SDL_mixer cannot be loaded.
//
//   auto audio = platform::CreateAudioDevice();
//   auto bgm = audio->LoadClip(bytes, "BGM");
//   audio->PlayMusic(bgm);
//   audio->PlayOneShot(click);
//   audio->PauseMusic();
//   EXPECT_EQ(audio->OneShotsPlayed(), std::vector<std::string>{"Button"});
#pragma once

#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

enum class MusicState { Stopped, Playing, Paused };

struct AudioRequest {
  enum class Kind { PlayMusic, PauseMusic, ResumeMusic, StopMusic, PlayOneShot };
  Kind kind;
  std::string clip;  // empty for pause, resume and stop
};

class AudioDevice {
 public:
  static constexpr size_t kHistoryLength = 256;

  virtual ~AudioDevice() = default;

  virtual bool IsSilent() const = 0;
  // Decodes an .mp3 (or .wav, .ogg) file's bytes; null and a log line on bad data.
  virtual AudioClipRef LoadClip(std::span<const uint8_t> bytes, const std::string& name) = 0;

  void PlayMusic(AudioClipRef clip);
  void PauseMusic();
  void ResumeMusic();
  void StopMusic();
  void PlayOneShot(const AudioClipRef& clip);

  // 0..1, clamped.
  void SetMusicVolume(float volume);
  void SetEffectsVolume(float volume);
  float MusicVolume() const { return musicVolume_; }
  float EffectsVolume() const { return effectsVolume_; }

  MusicState Music() const { return musicState_; }
  const AudioClipRef& CurrentMusic() const { return music_; }

  // The latest requests, oldest first.
  const std::deque<AudioRequest>& History() const { return history_; }
  std::vector<std::string> OneShotsPlayed() const;
  void ClearHistory() { history_.clear(); }

 protected:
  virtual void StartMusic(const AudioClip& clip) = 0;
  virtual void SetMusicPaused(bool paused) = 0;
  virtual void HaltMusic() = 0;
  virtual void StartOneShot(const AudioClip& clip) = 0;
  virtual void ApplyVolumes() = 0;

 private:
  void Record(AudioRequest::Kind kind, const AudioClipRef& clip);

  AudioClipRef music_;
  MusicState musicState_ = MusicState::Stopped;
  float musicVolume_ = 1;
  float effectsVolume_ = 1;
  std::deque<AudioRequest> history_;
};

// `mixerLibrary`: SDL_mixer's file name (MixerLibrary::kDefaultName; a test names one that is missing).
std::unique_ptr<AudioDevice> CreateAudioDevice(const std::string& mixerLibrary);
std::unique_ptr<AudioDevice> CreateSilentAudioDevice();

}  // namespace platform
