#include "player/PlayerStages.h"

#include "foundation/GameManager.h"
#include "platform/core/Log.h"
#include "tables/DataModuleManger.h"
#include "tables/modules/RankDataModule.h"

#include <utility>

void PlayerStages::Install(PlayerInfoHooks hooks) {
  installedHooks = std::move(hooks);
  GameManager::SetHook("PlayerInfo.Init", [](GameManager&) { Restore(); });
  GameManager::SetHook("RankingManager.Deserialize", [](GameManager&) {
    rankingManager = RankingManager::Deserialize(PlayerInfo::DefaultStore());
  });
  GameManager::SetHook("RankDataModule.InitRankData", [](GameManager&) { BuildRanking(); });
  GameManager::SetHook("PlayerInfo.RefreshRank", [](GameManager&) { RefreshRank(); });
  GameManager::SetHook("PlayerInfo.OnSerializable", [](GameManager&) { Save(); });
}

void PlayerStages::Restore() {
  playerInfo = PlayerInfo::Init();
  playerInfo->Hooks = installedHooks;
}

void PlayerStages::BuildRanking() {
  auto ranking = DataModuleManger::getInstance().GetDataModule<RankDataModule>();
  if (!playerInfo || !ranking) {
    platform::Log::Warning("PlayerStages: no profile or no rank table; the season ranking is not built");
    return;
  }
  ranking->InitRankData(playerInfo->ID, playerInfo->CumulativeScore);
  ranking->OnRank(playerInfo->ID, playerInfo->CumulativeScore);
}

void PlayerStages::RefreshRank() {
  if (playerInfo) playerInfo->RefreshRank();
}

void PlayerStages::Save() {
  if (playerInfo) playerInfo->OnSerializable();
}
