// PlayerStages: the player's part of the boot and of every save point, and the
// owner of the run's profile and ranking record (what the game reaches as the
// game manager's PlayerInfo and RankingManager). Install once before the boot:
//
//   PlayerStages::Install();
//   ... boot ...
//   PlayerInfo* player = PlayerStages::GetPlayerInfo();      // null before "PlayerInfo.Init"
//   player->Hooks.ShowItemBox = [](const ReceivedItemBox& box) { ... };
//   int rank = PlayerStages::GetRankingManager().Rank;
//
// Installed stages: "PlayerInfo.Init", "RankingManager.Deserialize",
// "RankDataModule.InitRankData" (the season ranking built round the player),
// "PlayerInfo.RefreshRank" and "PlayerInfo.OnSerializable".
#pragma once

#include "player/PlayerInfo.h"
#include "player/PlayerInfoHooks.h"
#include "player/RankingManager.h"

#include <memory>

class PlayerStages {
 public:
  PlayerStages() = delete;

  // `hooks` go to the profile when it is restored.
  static void Install(PlayerInfoHooks hooks = {});

  static PlayerInfo* GetPlayerInfo() { return playerInfo.get(); }
  static const RankingManager& GetRankingManager() { return rankingManager; }

  // The stages themselves, for the boot and for tests.
  static void Restore();
  static void BuildRanking();
  static void RefreshRank();
  static void Save();

 private:
  static inline PlayerInfoHooks installedHooks;
  static inline std::unique_ptr<PlayerInfo> playerInfo;
  static inline RankingManager rankingManager;
};
