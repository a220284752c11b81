// ValueLists: strict readings of the lists that table strings hold, so that a
// check can say exactly which piece is wrong.
//
// The game skips what it cannot read; these readings keep what they skip:
//
//   IntList list = ParseIntList("3,,x,5");       // values {3, 5}, bad {"x"}
//   PairList pairs = ParsePairList("1,100;2,x;"); // pairs {{1, 100}}, bad {"2,x"}
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace contentlint {

// A whole piece as a decimal integer within [min, max]; spaces around it are allowed.
std::optional<std::int64_t> ParseInteger(std::string_view piece, std::int64_t min = INT32_MIN,
                                         std::int64_t max = INT32_MAX);

struct IntList {
  std::vector<std::int64_t> values;  // the integer pieces, in written order
  std::vector<std::string> bad;      // non-empty pieces that are not integers
};

// Pieces separated by ","; empty pieces are skipped, as the game does.
IntList ParseIntList(std::string_view text);

struct PairList {
  std::vector<std::pair<std::int64_t, std::int64_t>> pairs;
  std::vector<std::string> bad;  // non-empty pairs that are not exactly two integers
};

// Pairs separated by ";", key and value by ","; empty pairs are skipped.
PairList ParsePairList(std::string_view text);

}  // namespace contentlint
