/*
 * Connects the profile and the ranking record to the game manager's stages. Restore has to run
 * before the other profile stages, which do nothing useful without a profile, and BuildRanking
 * before RefreshRank, which needs a built ranking to find a place.
 */
#include "player/PlayerStages.h"

#include "foundation/GameManager.h"
#include "platform/core/Log.h"
#include "tables/DataModuleManger.h"
#include "tables/modules/RankDataModule.h"

#include <utility>

void PlayerStages::Wire() {
  GameManager::InstallHook(GameStage::PlayerInfoInit, [](GameManager&) { Restore(); });
  GameManager::InstallHook(GameStage::RankingManagerDeserialize, [](GameManager&) {
    rankingManager = RankingManager::Deserialize(PlayerInfo::DefaultStore());
  });
  GameManager::InstallHook(GameStage::InitRankData, [](GameManager&) { BuildRanking(); });
  GameManager::InstallHook(GameStage::RefreshRank, [](GameManager&) { RefreshRank(); });
  GameManager::InstallHook(GameStage::PlayerInfoSave, [](GameManager&) { Save(); });
}

void PlayerStages::Restore() {
  // Replaces and destroys any earlier profile, so pointers to it from GetPlayerInfo must not be
  // kept across this call.
  playerInfo = PlayerInfo::Init();
  playerInfo->Hooks = Hooks;
}

void PlayerStages::BuildRanking() {
  // Hides the static member of the same name, so a lent profile is ranked when there is one.
  PlayerInfo* playerInfo = GetPlayerInfo();
  auto ranking = DataModuleManger::getInstance().GetDataModule<RankDataModule>();
  if (!playerInfo || !ranking) {
    platform::Log::Warning("PlayerStages: no profile or no rank table; the season ranking is not built");
    return;
  }
  ranking->InitRankData(playerInfo->ID, playerInfo->CumulativeScore);
  ranking->OnRank(playerInfo->ID, playerInfo->CumulativeScore);
}

void PlayerStages::RefreshRank() {
  if (PlayerInfo* playerInfo = GetPlayerInfo()) playerInfo->RefreshRank();
}

void PlayerStages::Save() {
  if (PlayerInfo* playerInfo = GetPlayerInfo()) playerInfo->OnSerializable();
}
