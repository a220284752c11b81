// RankingManager: the small persisted record of the player's season standing:
// a rank, a reward refresh time and a reward map, restored once at boot from
// "RankingDataJson" and held by GameManager for the whole run. The game never
// writes it; the season ranking the views show lives in RankDataModule and
// RankController.
//
//   RankingManager ranking = RankingManager::Deserialize(&engine.Prefs());
//   int rank = ranking.Rank;   // 0 without a stored document
//
// A stored document that cannot be read is kept under "RankingDataJson.corrupt"
// (StoredDocument.h) and the record starts from its defaults.
#pragma once

#include "platform/json/JsonMembers.h"
#include "platform/store/PreferenceStore.h"

#include <tsl/ordered_map.h>

class RankingManager {
 public:
  // Reads "RankingDataJson"; a null store reads as empty.
  static RankingManager Deserialize(platform::PreferenceStore* store);

  // Everybody reads these; only the class (its reader) sets them.
  int Rank = 0;
  int RefreshRewardTime = 0;
  tsl::ordered_map<int, int> DicReward;

  GAME_JSON_MEMBERS(RankingManager, Rank, RefreshRewardTime, DicReward)
};
