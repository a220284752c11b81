/*
 * Keeps a score board of one drawn opponent per table row plus the player. InitRankData must run
 * first: it fills listRank and puts playerRankData in it as a shared object, so OnRank can update
 * the player's entry through that pointer and sort again. Until OnRank runs, GetRankList and
 * GetRankIndex see table order with the player last.
 */
#include "tables/modules/RankDataModule.h"

#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "tables/DataModuleManger.h"
#include "tables/LocalModelManager.h"

#include <algorithm>

RankDataModule::RankDataModule()
    : RankDataModule(DataModuleManger::ShareRows(&LocalModelManager::GetRank_ItemModelInstance)) {}

RankDataModule::RankDataModule(const Rows& rows) : DataModuleBase(rows) {
  IndexBy([](const Rank_Item& row) { return row.id; });
}

void RankDataModule::InitRankData(std::int32_t id, std::int32_t score) {
  // A repeated call starts a new board instead of adding to the old one.
  listRank.clear();
  for (const ItemPtr& item : listData) {
    platform::Random::Seed(static_cast<std::uint32_t>(platform::DateTime::Now().Ticks()));
    const std::int32_t drawn = platform::Random::Range(item->DataTemp->ScoreMin, item->DataTemp->ScoreMax);
    listRank.push_back(std::make_shared<RankData>(item->DataTemp->id, drawn));
  }
  playerRankData = std::make_shared<RankData>(id, score);
  listRank.push_back(playerRankData);
}

void RankDataModule::OnRank(std::int32_t id, std::int32_t score) {
  if (!playerRankData) {
    platform::Log::Warning("RankDataModule: OnRank before InitRankData");
    return;
  }
  playerRankData->id = id;
  playerRankData->score = score;
  // Highest score first. Equal scores keep their earlier order, so in the first sort the player,
  // appended last, lands behind opponents with the same score.
  std::stable_sort(listRank.begin(), listRank.end(),
                   [](const auto& a, const auto& b) { return a->score > b->score; });
  const size_t ranked = std::min(listRank.size(), kRankedPlaces);
  for (size_t i = 0; i < ranked; ++i) listRank[i]->rank = static_cast<std::int32_t>(i + 1);
}

std::vector<std::shared_ptr<RankData>> RankDataModule::GetRankList() const {
  const size_t count = std::min(listRank.size(), kRankedPlaces);
  // The copy holds the same RankData objects, so later score changes show through it.
  return {listRank.begin(), listRank.begin() + static_cast<std::ptrdiff_t>(count)};
}

std::int32_t RankDataModule::GetRankIndex() const {
  // Pointers are compared, not ids, so an opponent with the player's id is not mistaken for the
  // player. The result counts from 1 over the whole list and can exceed kRankedPlaces.
  auto found = std::find(listRank.begin(), listRank.end(), playerRankData);
  if (!playerRankData || found == listRank.end()) return -1;
  return static_cast<std::int32_t>(found - listRank.begin()) + 1;
}
