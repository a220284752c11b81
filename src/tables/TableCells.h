// TableCells: the small lists that table string cells hold, split into values.
//
//   comma list       "101,102,x,,103"          -> [101, 102, 103]   (bad pieces skipped)
//   parallel lists   "1,2,x" with "5,a,7"      -> {1: 5}            (bad pairs skipped)
//   pair list        "1,100;3,2;"              -> [(1, 100), (3, 2)] (empty pairs skipped)
//
//   std::vector<std::int32_t> games = TableCells::SplitListInfo(row.ChapterContent, ',');
//   auto reward = TableCells::SplitDicInfo(row.ChapterRewardID, row.ChapterReward, ',', ',');
//   for (auto [item, count] : TableCells::SplitPairList(row.Reward)) Add(item, count);
//
// The two forms whose breakage the game cannot read past throw TableDataError:
// a value list shorter than its key list, and a pair list piece without two
// integers. The message starts with what is wrong, so callers prefix the field.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <tsl/ordered_map.h>

class TableCells {
 public:
  // A decimal 32-bit integer, surrounding spaces allowed; nothing otherwise.
  static std::optional<std::int32_t> ParseInt(std::string_view text);
  static std::optional<std::int64_t> ParseLong(std::string_view text);

  // Every piece of `info` between `sep` that is a decimal int, in order.
  static std::vector<std::int32_t> SplitListInfo(std::string_view info, char sep);

  // Key piece i with value piece i, for every pair whose key and value parse;
  // a later equal key replaces the value in place.
  static tsl::ordered_map<std::int32_t, std::int32_t> SplitDicInfo(std::string_view infoKey,
                                                                   std::string_view infoValue, char sepKey,
                                                                   char sepValue);

  // The (key, value) pairs of "k,v;k,v", in written order, repeats included.
  static std::vector<std::pair<std::int32_t, std::int32_t>> SplitPairList(std::string_view info);

  // Pieces between separators, empty ones included ("" gives one empty piece).
  static std::vector<std::string_view> Split(std::string_view text, char sep);
};
