/*
 * Checks the static GameTool helpers and ServerTimeAnswer::Parse by feeding them fixed inputs and
 * comparing the results with literal values. Each test stands alone and uses no fixture. The two
 * map draws seed platform::Random first; the id draw is not seeded, because its checks hold for
 * any order of drawing. The time zone is shared state, so the test that sets it puts it back at
 * its end.
 */
#include "foundation/GameConfig.h"
#include "foundation/GameTool.h"
#include "foundation/ServerTimeAnswer.h"
#include "platform/core/TimeZone.h"

#include <gtest/gtest.h>

#include <map>
#include <numeric>

TEST(GameToolTest, TimeToStringPicksItsFormByLength) {
  // From 86400 seconds on, only whole days show: 190000 / 86400 is 2 and a remainder, so 2天. A
  // negative length loses its sign: -65 reads as 1 minute 5 seconds.
  const std::pair<int, const char*> cases[] = {
      {0, "00:00"},       {59, "00:59"},       {309, "05:09"}, {3599, "59:59"}, {3600, "01:00:00"},
      {3909, "01:05:09"}, {86399, "23:59:59"}, {86400, "1天"}, {190000, "2天"}, {-65, "01:05"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(GameTool::TimeToString(seconds), text) << seconds;
}

TEST(GameToolTest, SplittingTableCellsSkipsWhatDoesNotRead) {
  // The empty cell and the x leave no 0 behind; the list just gets shorter.
  EXPECT_EQ(GameTool::SplitListInfo("1,,x,3", ','), (std::vector<int>{1, 3}));
  EXPECT_EQ(GameTool::SplitListInfo("", ','), std::vector<int>{});
  EXPECT_EQ(GameTool::SplitListInfo("4;-2;+5", ';'), (std::vector<int>{4, -2, 5}));

  auto dic = GameTool::SplitDicInfo("1,2", "5,a");
  ASSERT_EQ(dic.size(), 1u);
  EXPECT_EQ(dic.at(1), 5);
  // A later equal key overwrites; more keys than values never reads past the values.
  auto repeated = GameTool::SplitDicInfo("3,3,4", "1,2");
  // The pairs are (3,1) and (3,2); key 4 finds no value and is dropped, so one key is left with
  // the later value.
  EXPECT_EQ(repeated.size(), 1u);
  EXPECT_EQ(repeated.at(3), 2);
}

TEST(GameToolTest, WeightedDrawsWithoutResetTakeEachKeyOnce) {
  platform::Random::Seed(7);
  // Without reset a drawn key leaves the pool, so the third draw finds nothing and each count
  // stays 1.
  auto result = GameTool::GetListByWeight(GameConfig::DicSearchTypeWeight(), 3, false);
  ASSERT_EQ(result.size(), 2u);
  EXPECT_EQ(result.at(SearchType::Text), 1);
  EXPECT_EQ(result.at(SearchType::Image), 1);
}

TEST(GameToolTest, WeightedDrawsWithResetAddUpAndLeaveTheMapAlone) {
  tsl::ordered_map<int, int> weights{{1, 5}, {2, 0}, {3, 1}};
  const auto before = weights;
  platform::Random::Seed(11);
  // Fifty rounds of five draws make 250 chances for the zero weight to show up.
  for (int round = 0; round < 50; ++round) {
    auto result = GameTool::GetListByWeight(weights, 5, true);
    int total = 0;
    for (const auto& [key, count] : result) total += count;
    EXPECT_EQ(total, 5);
    EXPECT_FALSE(result.contains(2)) << "a zero weight is never drawn";
  }
  EXPECT_EQ(weights, before);
  EXPECT_TRUE(GameTool::GetListByWeight(tsl::ordered_map<int, int>{{1, 0}}, 3, true).empty());
}

TEST(GameToolTest, RandomIdsByWeightRefuseUnusableArguments) {
  std::vector<int> ids{10, 20, 30};
  // Refused in turn: no list, two weights for three ids, a count of 0, and more draws than there
  // are ids.
  EXPECT_FALSE(GameTool::GetRandomIdByWeight(nullptr, {1, 1, 1}, 1, false));
  EXPECT_FALSE(GameTool::GetRandomIdByWeight(&ids, {1, 1}, 1, false));
  EXPECT_FALSE(GameTool::GetRandomIdByWeight(&ids, {1, 1, 1}, 0, false));
  EXPECT_FALSE(GameTool::GetRandomIdByWeight(&ids, {1, 1, 1}, 4, false));

  auto all = GameTool::GetRandomIdByWeight(&ids, {1, 5, 2}, 3, false);
  ASSERT_TRUE(all);
  // The weights decide the order of the draw, so a sorted copy is compared.
  std::vector<int> sorted = *all;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, ids);
  // Ids without weight never come up; the draw stops instead of reading an empty pool.
  auto dry = GameTool::GetRandomIdByWeight(&ids, {0, 3, 0}, 3, false);
  ASSERT_TRUE(dry);
  EXPECT_EQ(*dry, std::vector<int>{20});
}

TEST(GameToolTest, HexToColorReadsFourPairs) {
  // The pairs are red, green, blue, alpha, each over 255: 80 is 128 and 40 is 64. Without a fourth
  // pair alpha is 1.
  platform::Color color = GameTool::HexToColor("FF800040");
  EXPECT_FLOAT_EQ(color.r, 1.f);
  EXPECT_FLOAT_EQ(color.g, 128 / 255.f);
  EXPECT_FLOAT_EQ(color.b, 0.f);
  EXPECT_FLOAT_EQ(color.a, 64 / 255.f);
  EXPECT_FLOAT_EQ(GameTool::HexToColor("102030").a, 1.f);
  platform::LogCapture log;
  GameTool::HexToColor("zz");
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "zz"));
}

TEST(GameToolTest, ServerTimeBodyIsMillisecondsAfterTwoCharacters) {
  platform::DateTime::SetTimeZone(platform::TimeZone::Fixed(platform::TimeSpan(0, 8, 0, 0)));
  // 2024-03-01 04:00:00 UTC is 12:00 in a +8 zone.
  auto time = ServerTimeAnswer::Parse("t=1709265600000\n");
  ASSERT_TRUE(time);
  EXPECT_EQ(time->ToGeneralString(), "2024/3/1 12:00:00");
  // Off the calendar the game knows (1999, 2200, year 1, 1e30): refused.
  for (const char* bad : {"", "1", "t=", "t=12ab", "t=--", "t=946655999000", "t=7258147200000",
                          "t=-62135596800000", "t=1e30", "t=-1e30"})
    EXPECT_FALSE(ServerTimeAnswer::Parse(bad)) << bad;
  // Undoes the zone set above, which would otherwise reach later tests in the same process.
  platform::DateTime::SetTimeZone(nullptr);
}

TEST(GameToolTest, IsVisibleLooksAtTheFirstPointStrictlyInside) {
  platform::Camera camera;
  // The first point alone decides: a far second point does no harm here, and a good second point
  // does not help in the last list.
  std::vector<platform::Vec3> inside{{540, 960, 0}, {-5000, 0, 0}};
  // x = 0 lies on the border, which does not count as inside.
  std::vector<platform::Vec3> edge{{0, 960, 0}};
  std::vector<platform::Vec3> outside{{2000, 960, 0}, {540, 960, 0}};
  EXPECT_TRUE(GameTool::IsVisible(camera, inside));
  EXPECT_FALSE(GameTool::IsVisible(camera, edge));
  EXPECT_FALSE(GameTool::IsVisible(camera, outside));
  EXPECT_FALSE(GameTool::IsVisible(camera, {}));
}
