// PlayerStages: the player's part of the boot and of every save point, and the
// owner of the run's profile and ranking record (what the game reaches as the
// game manager's PlayerInfo and RankingManager). GetPlayerInfo() is the one
// way every folder reaches the profile. Wire once while the game is assembled:
//
//   PlayerStages::Hooks.ShowItemBox.Set([](const ReceivedItemBox& box) { ... });   // ui's install
//   PlayerStages::Wire();
//   ... boot ...
//   PlayerInfo* player = PlayerStages::GetPlayerInfo();      // null before "PlayerInfo.Init"
//   int rank = PlayerStages::GetRankingManager().Rank;
//
// Installed stages: PlayerInfoInit, RankingManagerDeserialize, InitRankData
// (the season ranking built round the player), RefreshRank and PlayerInfoSave.
#pragma once

#include "player/PlayerInfo.h"
#include "player/PlayerInfoHooks.h"
#include "player/RankingManager.h"

#include <memory>

class PlayerStages {
 public:
  PlayerStages() = delete;

  // Given to every profile when it is restored.
  static inline PlayerInfoHooks Hooks;

  static void Wire();

  static PlayerInfo* GetPlayerInfo() { return lent ? lent : playerInfo.get(); }
  // Tests: the profile every folder reaches, owned by the test (nullptr: the
  // restored one again).
  static void UsePlayerInfo(PlayerInfo* player) { lent = player; }

  // The stages themselves, for the boot and for tests.
  static void Restore();
  static void BuildRanking();
  static void RefreshRank();
  static void Save();

 private:
  static inline std::unique_ptr<PlayerInfo> playerInfo;
  static inline PlayerInfo* lent = nullptr;
  static inline RankingManager rankingManager;
};
