// RankDataModule: the simulated season ranking: one drawn score per Rank_Item
// row plus the player, sorted highest first, the top 100 ranked.
//
// The player is given by id and score, so the module needs nothing of the
// player profile. Each draw re-seeds the shared generator from the clock
// first, as the ranking always has; rows drawn within one clock tick share a
// seed and so a score.
//
//   auto ranking = DataModuleManger::getInstance().GetDataModule<RankDataModule>();
//   ranking->InitRankData(1001, player.Score);
//   ranking->OnRank(1001, player.Score);
//   int place = ranking->GetRankIndex();                 // 1-based, may exceed 100
//   for (const auto& entry : ranking->GetRankList()) Show(entry->rank, entry->score);
#pragma once

#include "tables/DataItemBase.h"
#include "tables/DataModuleBase.h"
#include "tables/rows/Rank_Item.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class RankData {
 public:
  RankData(std::int32_t id, std::int32_t score) : id(id), score(score) {}

  std::int32_t id = 0;
  std::int32_t score = 0;
  std::int32_t rank = 0;  // 1-based place once ranked
};

class RankDataItem : public DataItemBase<Rank_Item> {
 public:
  using DataItemBase::DataItemBase;
};

class RankDataModule : public DataModuleBase<RankDataModule, Rank_Item, RankDataItem> {
 public:
  static constexpr std::string_view ClassName = "RankDataModule";
  static constexpr size_t kRankedPlaces = 100;

  RankDataModule();
  explicit RankDataModule(const Rows& rows);

  // A fresh list: a score in [ScoreMin, ScoreMax) per row, in table order, then the player.
  void InitRankData(std::int32_t id, std::int32_t score);
  // Updates the player's entry, sorts by score (highest first, ties keep their
  // order) and ranks the first 100. Does nothing before InitRankData.
  void OnRank(std::int32_t id, std::int32_t score);
  // The first 100 entries (the same objects).
  std::vector<std::shared_ptr<RankData>> GetRankList() const;
  // The player's 1-based position in the whole list; -1 before InitRankData.
  std::int32_t GetRankIndex() const;

  std::vector<std::shared_ptr<RankData>> listRank;
  std::shared_ptr<RankData> playerRankData;
};
