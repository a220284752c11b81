/*
 * Builds each table as a function-local static on the first call and returns it by const
 * reference, so callers share one copy, may keep the reference and can't change the values.
 */
#include "foundation/GameConfig.h"

// Ranks 1 to 4 have a row. at() throws std::out_of_range for rank 5, so a caller with more ranks
// needs find().
const tsl::ordered_map<int, int>& GameConfig::DicActorSortAddScore() {
  static const tsl::ordered_map<int, int> value{{1, 40}, {2, 30}, {3, 20}, {4, 10}};
  return value;
}

const tsl::ordered_map<SearchType, int>& GameConfig::DicSearchTypeWeight() {
  static const tsl::ordered_map<SearchType, int> value{{SearchType::Text, 50}, {SearchType::Image, 50}};
  return value;
}

// Keyed by SearchType, so a new enumerator needs its own row here.
const tsl::ordered_map<SearchType, int>& GameConfig::DicSearchTypeSearchCount() {
  static const tsl::ordered_map<SearchType, int> value{{SearchType::Text, 6}, {SearchType::Image, 5}};
  return value;
}

const tsl::ordered_map<GameType, std::pair<int, int>>& GameConfig::LoseShowActorNum() {
  static const tsl::ordered_map<GameType, std::pair<int, int>> value{{GameType::FindLevel, {0, 0}},
                                                                     {GameType::SearchLevel, {0, 0}}};
  return value;
}

const std::vector<std::string>& GameConfig::ListLoseExcitationText() {
  static const std::vector<std::string> value{"别灰心，差一点就成功了，再尝试一次？",
                                              "运气稍微不佳，也许再来一次就能成功了？"};
  return value;
}

const std::vector<std::string>& GameConfig::ListWinExcitationText() {
  static const std::vector<std::string> value{"真棒！你赢得了这些：", "你做到了！这些都是你应得的："};
  return value;
}
