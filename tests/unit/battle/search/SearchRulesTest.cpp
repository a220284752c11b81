// The draws of a search game: groups per grade, shown elements and targets.
#include "battle/search/SearchRules.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace {

using Counts = std::vector<std::pair<SearchGrade, int>>;

// Range ids stand for fixed draws: range n always gives n.
int FixedRange(int rangeId) {
  // Serves as the draw function that GradeCounts takes, so the second number of each pair in a
  // case's distribution is itself the drawn count.
  return rangeId;
}

struct GradeCase {
  const char* name;
  int elementTotal;
  Counts distribution;  // grade, the draw of its range
  Counts expected;
};

// Grades are served in order from what remains of the total, and the last one takes all the rest
// whatever it drew. With a total of 10, draws of 3 and 5 give 3 and 7; with 4, a first draw of 9
// is cut to 4 and leaves 0.
TEST(SearchRules, GradeCountsAddUpToTheElementTotal) {
  const std::vector<GradeCase> cases = {
      {"second cut from 5 to 3",
       6,
       {{SearchGrade::Normal, 3}, {SearchGrade::Difficulty, 5}},
       {{SearchGrade::Normal, 3}, {SearchGrade::Difficulty, 3}}},
      {"last takes up the rest",
       10,
       {{SearchGrade::Normal, 3}, {SearchGrade::Difficulty, 5}},
       {{SearchGrade::Normal, 3}, {SearchGrade::Difficulty, 7}}},
      {"one grade takes it all", 4, {{SearchGrade::Normal, 2}}, {{SearchGrade::Normal, 4}}},
      {"first draw above the total",
       4,
       {{SearchGrade::Normal, 9}, {SearchGrade::Difficulty, 2}},
       {{SearchGrade::Normal, 4}, {SearchGrade::Difficulty, 0}}},
      {"exact sum leaves the next at 0",
       6,
       {{SearchGrade::Normal, 6}, {SearchGrade::Difficulty, 3}},
       {{SearchGrade::Normal, 6}, {SearchGrade::Difficulty, 0}}},
      {"no grade, no counts", 5, {}, {}},
  };
  for (const GradeCase& c : cases)
    EXPECT_EQ(SearchRules::GradeCounts(c.elementTotal, c.distribution, FixedRange), c.expected) << c.name;
}

TEST(SearchRules, ShownGroupsAreDistinctAndOfTheirGrade) {
  platform::Random::Seed(7);
  SearchRules::Catalog catalog;
  for (int group = 1; group <= 12; ++group)
    catalog[group] = {{SearchGrade::Normal, 2}, {SearchGrade::Difficulty, 1}};
  for (int round = 0; round < 50; ++round) {
    std::vector<int> groups;
    // ChooseShown removes what it shows from the list, so each round fills it anew: 12 groups less
    // 7 plain and 3 hard leave 2.
    for (const auto& [group, grades] : catalog) groups.push_back(group);
    auto shown =
        SearchRules::ChooseShown({{SearchGrade::Normal, 7}, {SearchGrade::Difficulty, 3}}, catalog, groups);
    ASSERT_EQ(shown.size(), 10u);
    EXPECT_EQ(groups.size(), 2u) << "the shown groups leave the list";
    int hard = 0;
    for (const auto& [group, element] : shown) {
      EXPECT_EQ(std::count(groups.begin(), groups.end(), group), 0);
      // The index counts from 0 within the group's elements of that grade, so it stays below the
      // catalog's count of 2 or 1.
      EXPECT_LT(element.index, element.grade == SearchGrade::Normal ? 2 : 1);
      hard += element.grade == SearchGrade::Difficulty;
    }
    EXPECT_EQ(hard, 3);
  }
}

TEST(SearchRules, ADrawOfAGroupWithoutTheGradeIsLostAndTheGroupStays) {
  // Group 2 has no hard element: every draw of it for the hard grade is lost.
  SearchRules::Catalog catalog;
  catalog[1] = {{SearchGrade::Normal, 1}};
  catalog[2] = {{SearchGrade::Normal, 1}};
  std::vector<int> groups = {1, 2};
  // Neither group has a hard element. The three draws are used up rather than repeated until one
  // succeeds, so the call ends with nothing shown.
  auto shown = SearchRules::ChooseShown({{SearchGrade::Difficulty, 3}}, catalog, groups);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(groups, (std::vector<int>{1, 2}));
}

TEST(SearchRules, APictureWithTooFewGroupsShowsWhatItHas) {
  SearchRules::Catalog catalog;
  catalog[1] = {{SearchGrade::Normal, 1}};
  catalog[2] = {{SearchGrade::Normal, 1}};
  std::vector<int> groups = {1, 2};
  // Each shown group leaves the list, so the wanted 5 stops at 2.
  auto shown = SearchRules::ChooseShown({{SearchGrade::Normal, 5}}, catalog, groups);
  EXPECT_EQ(shown.size(), 2u);
  EXPECT_TRUE(groups.empty());
}

TEST(SearchRules, TargetsAreDistinctShownGroupsAndNeverMoreThanShown) {
  platform::Random::Seed(3);
  const std::vector<int> shown = {101, 102, 103, 104, 105, 106, 107, 108, 109, 110};
  // Holds whole target lists, so the same groups in another order count as a different entry.
  std::set<std::vector<int>> orders;
  for (int round = 0; round < 20; ++round) {
    std::vector<int> targets = SearchRules::ChooseTargets(shown, 8);
    ASSERT_EQ(targets.size(), 8u);
    EXPECT_EQ(std::set<int>(targets.begin(), targets.end()).size(), 8u);
    for (int group : targets) EXPECT_NE(std::find(shown.begin(), shown.end(), group), shown.end());
    orders.insert(targets);
  }
  EXPECT_GT(orders.size(), 1u) << "the asking order is drawn";
  // Asking for more than is shown gives everything shown: 5 of 3 become 3.
  EXPECT_EQ(SearchRules::ChooseTargets({1, 2, 3}, 5).size(), 3u);
}

}  // namespace
