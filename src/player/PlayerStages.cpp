/*
 * Connects the profile to the boot and save stages; each hook ignores its GameManager and works on
 * this class's statics. Restore has to run first, as the other profile stages do nothing without a
 * profile, and BuildRanking before RefreshRank, which otherwise keeps the old place.
 */
#include "player/PlayerStages.h"

#include "foundation/GameBoot.h"
#include "platform/core/Log.h"
#include "tables/DataModuleManger.h"
#include "tables/modules/RankDataModule.h"

#include <utility>

void PlayerStages::Wire() {
  GameBoot::InstallHook(GameStage::PlayerInfoInit, [](GameManager&) { Restore(); });
  GameBoot::InstallHook(GameStage::RankingManagerDeserialize, [](GameManager&) {
    rankingManager = RankingManager::Deserialize(PlayerInfo::DefaultStore());
  });
  GameBoot::InstallHook(GameStage::InitRankData, [](GameManager&) { BuildRanking(); });
  GameBoot::InstallHook(GameStage::RefreshRank, [](GameManager&) { RefreshRank(); });
  GameBoot::InstallHook(GameStage::PlayerInfoSave, [](GameManager&) { Save(); });
}

// Replacing the profile destroys the previous one, so pointers to it must not be kept. Hooks
// arrive after Init, whose own events run without them.
void PlayerStages::Restore() {
  playerInfo = PlayerInfo::Init();
  playerInfo->Hooks = Hooks;
}

void PlayerStages::BuildRanking() {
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
