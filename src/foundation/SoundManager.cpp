/*
 * Turns a request for a sound into a routine that loads the clip and then hands it to the engine's
 * audio as music or as a one-shot, so callers return before anything is heard. The sound switch is
 * tested before the load and again after it. Whether music has been started is remembered together
 * with a holder node in the persistent scene and counts only while that node lives; turning sound
 * on uses this to choose between starting the music and resuming it.
 */
#include "foundation/SoundManager.h"

#include "foundation/PlayerPrefsKey.h"
#include "foundation/PlayerPrefsTools.h"
#include "foundation/ResourcesManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Node.h"

#include <exception>

void SoundManager::Init() {
  isSound = PlayerPrefsTools::GetData(PlayerPrefsKey::SoundKey, 1, 0, 1) == 1;
  isVibrate = PlayerPrefsTools::GetData(PlayerPrefsKey::VibrateKey, 1, 0, 1) == 1;
}

void SoundManager::PlaySound(SoundName soundName, bool isBgm) {
  PlaySound(std::string(ToString(soundName)), isBgm);
}

void SoundManager::PlaySound(const std::string& soundName, bool isBgm) {
  platform::Engine* engine = platform::Engine::Get();
  if (!isSound || engine == nullptr) return;
  routines.Start(YieldPlaySound(soundName, isBgm), "SoundManager::YieldPlaySound");
}

// The name is taken by value because the coroutine outlives the call: the enum overload passes a
// temporary that is gone before the load completes.
platform::Task<void> SoundManager::YieldPlaySound(std::string soundName, bool isBgm) {
  platform::AudioClipRef clip;
  try {
    clip = co_await ResourcesManager::GetAudioClip(soundName);
  } catch (const std::exception& error) {
    // A sound that fails to load costs a warning and silence; the exception does not leave the
    // routine.
    platform::Log::Warning("SoundManager: {} cannot be played: {}", soundName, error.what());
    co_return;
  }
  // The switch may have been turned off while the sound loaded.
  platform::Engine* engine = platform::Engine::Get();
  if (!clip || !isSound || engine == nullptr) co_return;
  // Must come before the flags are set, since making a new holder clears both of them.
  EnsureSoundObj();
  if (isBgm) {
    musicSource = true;
    engine->Audio().PlayMusic(clip);
  } else {
    soundSource = true;
    engine->Audio().PlayOneShot(clip);
  }
}

void SoundManager::SetIsSound(bool value) {
  isSound = value;
  platform::Engine* engine = platform::Engine::Get();
  // isSound is already updated here, so with no music yet, switching on starts the BGM, while
  // switching off makes PlaySound return at once and nothing is loaded.
  if (!HasMusicSource()) {
    PlaySound(SoundName::BGM, true);
  } else if (engine != nullptr && value) {
    engine->Audio().ResumeMusic();
  } else if (engine != nullptr) {
    engine->Audio().PauseMusic();
  }
  PlayerPrefsTools::SetData(PlayerPrefsKey::SoundKey, value ? 1 : 0);
  ActionOnSoundChanged.Invoke(value);
}

void SoundManager::SetIsVibrate(bool value) {
  isVibrate = value;
  PlayerPrefsTools::SetData(PlayerPrefsKey::VibrateKey, value ? 1 : 0);
}

void SoundManager::Vibrate() {
  // The desktop build has no vibration motor; the request is logged instead.
  if (isVibrate) platform::Log::Info("SoundManager: vibrate {} ms", kVibrateMilliseconds);
}

void SoundManager::EnsureSoundObj() {
  if (soundObj) return;
  // The sources live on the holder: a holder gone with its engine takes them along.
  musicSource = false;
  soundSource = false;
  platform::Engine* engine = platform::Engine::Get();
  if (engine == nullptr) return;
  soundObj = engine->Scenes().PersistentScene().CreateRoot("SoundManager");
}
