// SoundName: the music and the effects. Each plays the sound asset named like
// the value ("Sound/" + name + ".mp3").
//
//   SoundManager::getInstance().PlaySound(SoundName::FindItem, false);
//   ToString(SoundName::FindItem) == "FindItem";
#pragma once

#include <string_view>

enum class SoundName {
  BGM = 0,
  Button = 1,
  Failed = 2,
  FindItem = 3,
  GetItem = 4,
  MainButton = 5,
  MatchWin = 6,
  NumberRoll = 7,
  Success = 8,
  UseItem = 9,
  ShowBox = 10,
  FindError = 11,
  Tiktok = 12,
};

// The enumeration name; empty for a value outside the list.
std::string_view ToString(SoundName name);
