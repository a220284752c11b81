/*
 * Keeps the device-independent half of playback: the current clip, the music state, the volumes
 * and the request history. Public calls update this state and then call the subclass's hooks,
 * which do the actual output. Requests with a null clip are logged and dropped before they reach
 * the history.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/core/Log.h"
#include "platform/core/Math.h"

namespace platform {

void AudioDevice::Record(AudioRequest::Kind kind, const AudioClipRef& clip) {
  history_.push_back({kind, clip ? clip->Name() : std::string()});
  if (history_.size() > kHistoryLength) history_.pop_front();
}

void AudioDevice::PlayMusic(AudioClipRef clip) {
  if (!clip) {
    Log::Warning("audio: no clip to play as music");
    return;
  }
  Record(AudioRequest::Kind::PlayMusic, clip);
  // music_ shares ownership of the clip for as long as it is current, as StartMusic receives only
  // a reference.
  music_ = std::move(clip);
  musicState_ = MusicState::Playing;
  StartMusic(*music_);
}

void AudioDevice::PauseMusic() {
  Record(AudioRequest::Kind::PauseMusic, nullptr);
  // The request is already in the history, even when there is nothing to pause; resume and stop
  // work the same way.
  if (musicState_ != MusicState::Playing) return;
  musicState_ = MusicState::Paused;
  SetMusicPaused(true);
}

void AudioDevice::ResumeMusic() {
  Record(AudioRequest::Kind::ResumeMusic, nullptr);
  if (musicState_ != MusicState::Paused) return;
  musicState_ = MusicState::Playing;
  SetMusicPaused(false);
}

void AudioDevice::StopMusic() {
  Record(AudioRequest::Kind::StopMusic, nullptr);
  if (musicState_ == MusicState::Stopped) return;
  musicState_ = MusicState::Stopped;
  // Playback halts before the reference to its clip is released.
  HaltMusic();
  music_.reset();
}

void AudioDevice::PlayOneShot(const AudioClipRef& clip) {
  if (!clip) {
    Log::Warning("audio: no clip to play as an effect");
    return;
  }
  Record(AudioRequest::Kind::PlayOneShot, clip);
  StartOneShot(*clip);
}

void AudioDevice::SetMusicVolume(float volume) {
  musicVolume_ = Clamp01(volume);
  ApplyVolumes();
}

void AudioDevice::SetEffectsVolume(float volume) {
  effectsVolume_ = Clamp01(volume);
  ApplyVolumes();
}

// Sees only what history_ still holds: the last 256 requests of all kinds, not 256 effects.
std::vector<std::string> AudioDevice::OneShotsPlayed() const {
  std::vector<std::string> names;
  for (const AudioRequest& request : history_) {
    if (request.kind == AudioRequest::Kind::PlayOneShot) names.push_back(request.clip);
  }
  return names;
}

}  // namespace platform
