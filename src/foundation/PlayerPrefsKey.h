// PlayerPrefsKey: the named keys of the preference store. Each value is its
// name. (The time of the last pause is kept under the literal key
// "OfflineTime", GameManager::kOfflineTimeKey, not under OffLineTimeKey.)
//
//   PlayerPrefsTools::SetData(PlayerPrefsKey::LastBattleResult, -1);
#pragma once

struct PlayerPrefsKey {
  static constexpr const char* SoundKey = "SoundKey";
  static constexpr const char* MusicKey = "MusicKey";
  static constexpr const char* VibrateKey = "VibrateKey";
  static constexpr const char* NowLanguage = "NowLanguage";
  static constexpr const char* LastLoginTimeKey = "LastLoginTimeKey";
  static constexpr const char* OffLineTimeKey = "OffLineTimeKey";
  static constexpr const char* GameDataJson = "GameDataJson";
  static constexpr const char* GameTaskJson = "GameTaskJson";
  static constexpr const char* PlayerInfoDataJson = "PlayerInfoDataJson";
  static constexpr const char* RankingDataJson = "RankingDataJson";
  static constexpr const char* MatchingDataJson = "MatchingDataJson";
  static constexpr const char* LastBattleResult = "LastBattleResult";
};
