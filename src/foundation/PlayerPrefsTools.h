// PlayerPrefsTools: the typed layer over the engine's preference store.
// Strings, ints and floats are stored as they are; booleans as the int 1 or 0;
// doubles as text.
//
//   PlayerPrefsTools::SetData(PlayerPrefsKey::SoundKey, true);        // int 1
//   bool on = PlayerPrefsTools::GetData(PlayerPrefsKey::SoundKey, true);
//   PlayerPrefsTools::SetData("Ratio", 0.25);                           // "0.25"
//   double ratio = PlayerPrefsTools::GetData("Ratio", 1.0);
//
// Reading rules: a missing key gives the default. A stored bool is true only
// for the int 1. A stored double that does not read as a number gives 0, not
// the default. A value of another type than the one read (a text where an int
// belongs), or such a double, is kept under "<key>.corrupt" and removed, so
// that the next save point cannot lose it; the read gives the default (0 for
// the double). Values are written when the engine reaches a save point.
//
// The store is the running engine's (platform::Engine::Get()->Prefs()); with
// no engine every read gives the default and writes are dropped, logged.
#pragma once

#include "platform/store/PreferenceStore.h"

#include <string>
#include <string_view>

class PlayerPrefsTools {
 public:
  PlayerPrefsTools() = delete;

  static void SetData(std::string_view key, std::string_view value);
  static void SetData(std::string_view key, const char* value) { SetData(key, std::string_view(value)); }
  static void SetData(std::string_view key, int value);
  static void SetData(std::string_view key, float value);
  static void SetData(std::string_view key, bool value);
  static void SetData(std::string_view key, double value);

  static std::string GetData(std::string_view key, std::string_view defValue);
  static std::string GetData(std::string_view key, const char* defValue) {
    return GetData(key, std::string_view(defValue));
  }
  static int GetData(std::string_view key, int defValue);
  static float GetData(std::string_view key, float defValue);
  static bool GetData(std::string_view key, bool defValue);
  static double GetData(std::string_view key, double defValue);
  // An int the game writes only within [min, max]: a stored one outside is
  // kept aside (under "<key>.corrupt") and `defValue` answered.
  static int GetData(std::string_view key, int defValue, int min, int max);

  static bool HasKey(std::string_view key);

  // The store in use; nullptr when no engine runs.
  static platform::PreferenceStore* Store();
};
