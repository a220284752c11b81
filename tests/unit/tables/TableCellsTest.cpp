/*
 * Pins down how the cell splitters treat untidy text. Comma lists and parallel lists drop pieces
 * that are not integers, while pair lists accept empty pairs but throw on incomplete or
 * non-numeric ones.
 */
#include "tables/TableCells.h"
#include "tables/TableDataError.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<std::int32_t, std::int32_t>>;

TEST(TableCellsTest, CommaListsSkipPiecesThatAreNotIntegers) {
  const std::pair<const char*, std::vector<std::int32_t>> cases[] = {
      {"3,,x,5", {3, 5}},    {"101,102,103", {101, 102, 103}}, {"", {}},
      {" 7 , -2,", {7, -2}}, {"1.5,2147483648,4", {4}},  // a fraction and an int32 overflow are not integers
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(TableCells::SplitListInfo(text, ','), expected) << text;
  }
}

TEST(TableCellsTest, ParallelListsPairByPositionAndSkipBadPairs) {
  // By position the pairs are 1-5, 2-a, x-7 and 1-9. The middle two are skipped, and 9 then
  // replaces 5.
  auto dic = TableCells::SplitDicInfo("1,2,x,1", "5,a,7,9", ',', ',');
  ASSERT_EQ(dic.size(), 1u);
  EXPECT_EQ(dic.at(1), 9);  // the later equal key replaces the value
  EXPECT_TRUE(TableCells::SplitDicInfo("", "", ',', ',').empty());
  EXPECT_EQ(TableCells::SplitDicInfo("1", "5,6", ',', ',').at(1), 5);
  // Surplus values are ignored, as above, but a key without a value throws.
  EXPECT_THROW(TableCells::SplitDicInfo("1,2", "5", ',', ','), TableDataError);
}

TEST(TableCellsTest, PairListsSkipEmptyPairsAndRejectBrokenOnes) {
  EXPECT_EQ(TableCells::SplitPairList("1,100;"), (Pairs{{1, 100}}));
  EXPECT_EQ(TableCells::SplitPairList("1,100;3,2;;1,5"), (Pairs{{1, 100}, {3, 2}, {1, 5}}));
  EXPECT_EQ(TableCells::SplitPairList("4,5,6"), (Pairs{{4, 5}}));  // parts after the second are ignored
  EXPECT_TRUE(TableCells::SplitPairList("").empty());
  // One bad pair rejects the whole cell: "1,2;3" throws although its first pair is sound.
  for (const char* broken : {"1", "1,x", "a,2", "1,2;3", "1,"}) {
    EXPECT_THROW(TableCells::SplitPairList(broken), TableDataError) << broken;
  }
}

}  // namespace
