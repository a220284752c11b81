// SoundManager: the background music and the sound effects, and the player's
// two switches, sound (music and effects together) and vibration, kept in
// the preference store as "SoundKey" and "VibrateKey" (1 on, 0 off, default on).
//
//   SoundManager& sound = SoundManager::getInstance();
//   sound.Init();                                   // reads the switches
//   sound.PlaySound(SoundName::BGM, true);          // looping music
//   sound.PlaySound(SoundName::Button, false);      // a one-shot over the others
//   sound.SetIsSound(false);                        // pauses the music, stores 0
//
// Sounds load by name ("Sound/" + name + ".mp3") through ResourcesManager and
// play on the engine's audio device: one music source, one effect source of
// overlapping one-shots. PlaySound never waits; a load finishes on a later frame.
#pragma once

#include "foundation/MulticastAction.h"
#include "foundation/SingleBase.h"
#include "foundation/SoundName.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/RoutineScope.h"
#include "platform/routine/Task.h"
#include "platform/scene/Ref.h"

#include <string>

namespace platform {
class Node;
}

class SoundManager : public SingleBase<SoundManager> {
 public:
  void Init();

  void PlaySound(SoundName soundName, bool isBgm);
  void PlaySound(const std::string& soundName, bool isBgm);

  bool IsSound() const { return isSound; }
  void SetIsSound(bool value);
  bool IsVibrate() const { return isVibrate; }
  void SetIsVibrate(bool value);

  // A 100 ms vibration when the switch is on.
  void Vibrate();

  bool HasMusicSource() const { return musicSource && soundObj; }
  // The holder of the sources, made with the first one; null before.
  platform::Node* SoundObj() const { return soundObj.Get(); }

  // Raised with the new value whenever the sound switch is set.
  MulticastAction<bool> ActionOnSoundChanged;

  static constexpr int kVibrateMilliseconds = 100;

 private:
  platform::Task<void> YieldPlaySound(std::string soundName, bool isBgm);
  void EnsureSoundObj();

  platform::NodeRef soundObj;
  bool isSound = true;
  bool isVibrate = true;
  bool musicSource = false;
  bool soundSource = false;
  platform::RoutineScope routines;  // the last member: stopped first
};
