/*
 * Builds table rows in memory, hands them to a data module's constructor and checks the lookups,
 * draws and parsed lists that the module offers, with no table bytes involved. The small row
 * builders fill just the fields a test needs. Where a module needs another one, the test puts that
 * one into the DataModuleManger registry before the call that looks it up, and the fixture empties
 * the registry after each test. The tests also pin down where modules differ: which of several
 * matching rows wins, what happens when none matches, and how repeated ids are treated.
 */
#include "platform/core/DateTime.h"
#include "platform/core/Random.h"
#include "tables/DataModuleManger.h"
#include "tables/modules/ChaptersDataModule.h"
#include "tables/modules/CompetitionSeasonDataModule.h"
#include "tables/modules/LevelPoolDataModule.h"
#include "tables/modules/MatchLevelDataModule.h"
#include "tables/modules/MatchRobotDataModule.h"
#include "tables/modules/NewUserGuideDataModule.h"
#include "tables/modules/RangeDataModule.h"
#include "tables/modules/RankDataModule.h"
#include "tables/modules/RankRewardDataModule.h"
#include "tables/modules/RewardPoolDataModule.h"
#include "tables/modules/RobotDataModule.h"
#include "tables/modules/SearchLevelDataModule.h"
#include "tables/modules/SegmentDataModule.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

namespace {

// Modules that look others up reach them through the registry; every test leaves it empty.
class ModulesTest : public ::testing::Test {
 protected:
  // The registry is a singleton, so a module left in it would answer lookups made by later tests.
  void TearDown() override { DataModuleManger::getInstance().ClearAll(); }
  template <typename T>
  static void Register(std::shared_ptr<T> module) {
    DataModuleManger::getInstance().Register(std::move(module));
  }
};

// The row is filled before it is shared. Fields that fill leaves alone keep the row's initial
// values, which is enough for tests that look at a single field.
template <typename Row, typename Fill>
std::shared_ptr<Row> Make(Fill fill) {
  auto row = std::make_shared<Row>();
  fill(*row);
  return row;
}

std::shared_ptr<LevelPool_Item> PoolRow(int pool, int level) {
  return Make<LevelPool_Item>([&](LevelPool_Item& r) {
    r.LevelPool = pool;
    r.LevelContain = level;
  });
}

// The lower end of the range goes into UserIndexMax and the upper end into UserIndexMin, since
// that is how the modules read these fields. With from 5 and to 20, index 5 is inside and 20 is
// outside.
std::shared_ptr<MatchLevel_Item> MatchLevelRow(int id, int from, int to, int pool) {
  return Make<MatchLevel_Item>([&](MatchLevel_Item& r) {
    r.id = id;
    r.UserIndexMax = from;
    r.UserIndexMin = to;
    r.LevelPool = pool;
  });
}

// The score range excludes its upper end, so min 500 and max 501 allow just 500.
std::shared_ptr<Rank_Item> RankRow(int id, int min, int max) {
  return Make<Rank_Item>([&](Rank_Item& r) {
    r.id = id;
    r.ScoreMin = min;
    r.ScoreMax = max;
  });
}

TEST_F(ModulesTest, PoolDrawsNeverRepeatAndFillWithZeros) {
  LevelPoolDataModule pools(
      {PoolRow(7, 101), PoolRow(7, 102), PoolRow(7, 103), PoolRow(8, 7), PoolRow(8, 7), PoolRow(8, 9)});
  EXPECT_THAT(pools.dicPool.at(7), ElementsAre(101, 102, 103));
  EXPECT_EQ(pools.GetData(7)->DataTemp->LevelContain, 103);  // the id map keeps the last member
  // Many seeds vary the order of the draw, and the checks must hold for each. Pool 7 giving all
  // three levels again on every pass also shows that drawing and removing leave the stored pool as
  // it was.
  for (std::uint32_t seed = 0; seed < 40; ++seed) {
    platform::Random::Seed(seed);
    // Five are asked for from a pool of three: the three levels come first in random order, then
    // two zeros fill up the result.
    std::vector<std::int32_t> five = *pools.GetLevel(7, 5);
    EXPECT_THAT(std::vector<std::int32_t>(five.begin(), five.begin() + 3),
                UnorderedElementsAre(101, 102, 103));
    EXPECT_THAT(std::vector<std::int32_t>(five.begin() + 3, five.end()), ElementsAre(0, 0));
    // One removal takes out one occurrence: the second 7 can still be drawn.
    const std::int32_t removed[] = {7};
    EXPECT_THAT(*pools.GetLevel(8, 3, removed), UnorderedElementsAre(7, 9, 0));
    // 555 is not in the pool and is ignored. Taking out 101 and 103 leaves 102, and a zero fills
    // the second place.
    const std::int32_t lastRound[] = {101, 103, 555};
    EXPECT_THAT(*pools.GetLevel(7, 2, lastRound), ElementsAre(102, 0));
  }
  // An unknown pool has no value at all, while a known pool asked for -1 levels gives an empty
  // list. Callers have to tell the two apart.
  EXPECT_EQ(pools.GetLevel(99, 2), std::nullopt);
  EXPECT_TRUE(pools.GetLevel(7, -1)->empty());
}

// Rank 5 lies in rows 1 and 2, and the later one wins, giving 22. Rank 20 is just outside row 2
// and in no other row, so the last row answers with 33, as it does for -3 and 1000. An empty table
// has no last row and gives no value.
TEST_F(ModulesTest, MatchLevelsPickTheLastMatchingRowOrTheLastRow) {
  // One level per pool, so a draw names the pool it came from.
  Register(std::make_shared<LevelPoolDataModule>(
      LevelPoolDataModule::Rows{PoolRow(1, 11), PoolRow(2, 22), PoolRow(3, 33)}));
  MatchLevelDataModule match(
      {MatchLevelRow(1, 0, 10, 1), MatchLevelRow(2, 5, 20, 2), MatchLevelRow(3, 50, 60, 3)});
  const struct {
    int rank;
    int level;
  } cases[] = {{0, 11},  {4, 11},  {5, 22},  {9, 22},  {10, 22},
               {19, 22}, {20, 33}, {-3, 33}, {59, 33}, {1000, 33}};
  for (const auto& c : cases) {
    EXPECT_THAT(*match.GetLevelID(c.rank, 1), ElementsAre(c.level)) << "rank " << c.rank;
  }
  EXPECT_TRUE(match.GetData(2)->IsUserIndex(5));
  EXPECT_FALSE(match.GetData(2)->IsUserIndex(20));
  EXPECT_EQ(MatchLevelDataModule(MatchLevelDataModule::Rows{}).GetLevelID(3, 1), std::nullopt);
}

// Here the first match wins, unlike the match levels: index 5 lies in rows 1 and 2 and gives row
// 1. Index 10 is already outside row 1, so row 2 takes it. There is no fallback either, so 30, the
// excluded end of row 3, gives null.
TEST_F(ModulesTest, MatchRobotsTakeTheFirstRowWhoseRangeHoldsTheIndex) {
  auto row = [](int id, int from, int to, const char* levels) {
    return Make<MatchRobot_Item>([&](MatchRobot_Item& r) {
      r.ID = id;
      r.UserIndexMax = from;
      r.UserIndexMin = to;
      r.RobotID = levels;
      r.RobotWeight = "60,40";
    });
  };
  MatchRobotDataModule robots({row(1, 0, 10, "1,2"), row(2, 5, 20, "2,3"), row(3, 20, 30, "3")});
  EXPECT_EQ(robots.GetDataByPlayerIndexRange(5)->DataTemp->ID, 1);
  EXPECT_EQ(robots.GetDataByPlayerIndexRange(10)->DataTemp->ID, 2);
  EXPECT_EQ(robots.GetDataByPlayerIndexRange(30), nullptr);
  EXPECT_THAT(robots.GetData(2)->listRobotId, ElementsAre(2, 3));
  EXPECT_THAT(robots.GetData(2)->listRobotWeight, ElementsAre(60, 40));
}

TEST_F(ModulesTest, SegmentsByScoreFallBackToTheLastRow) {
  auto row = [](int id, int min, int max) {
    return Make<Segment_Item>([&](Segment_Item& r) {
      r.ID = id;
      r.ScoreMin = min;
      r.ScoreMax = max;
    });
  };
  SegmentDataModule segments({row(1, 0, 100), row(2, 100, 300), row(3, 300, 1000)});
  // Upper ends are excluded, so 99 is in segment 1 and 100 in segment 2. Scores outside every
  // range get the last row, and that includes -1, which lands in the highest segment and not the
  // lowest.
  const std::pair<int, int> cases[] = {{0, 1}, {99, 1}, {100, 2}, {999, 3}, {1000, 3}, {50000, 3}, {-1, 3}};
  for (auto [score, id] : cases) {
    EXPECT_EQ(segments.GetDataByScore(score)->DataTemp->ID, id) << "score " << score;
  }
  EXPECT_EQ(SegmentDataModule(SegmentDataModule::Rows{}).GetDataByScore(5), nullptr);
}

// A row qualifies when its Segment is not above the one asked for. Segment 2 therefore gets rows 4
// and 9 in table order, and segment 0 gets none.
TEST_F(ModulesTest, RankRewardsQualifyBySegmentInTableOrder) {
  auto row = [](int id, int segment, const char* reward) {
    return Make<RankReward_Item>([&](RankReward_Item& r) {
      r.ID = id;
      r.Segment = segment;
      r.Reward = reward;
    });
  };
  // A semicolon at the end of the reward text is accepted and adds no entry.
  RankRewardDataModule rewards({row(4, 1, "1,100;"), row(9, 2, "1,200;3,2"), row(6, 3, "1,300")});
  EXPECT_EQ(rewards.GerBestRankReward(3)->DataTemp->ID, 4);  // the first that qualifies, not the highest
  EXPECT_EQ(rewards.GerBestRankReward(0), nullptr);
  std::vector<int> ids;
  for (const auto& item : rewards.GetRankRewardList(2)) ids.push_back(item->DataTemp->ID);
  EXPECT_THAT(ids, ElementsAre(4, 9));
  EXPECT_EQ(rewards.GetData(9)->DicReward.at(3), 2);
  // MaxRewardId belongs to the class and not to one module, and it holds the largest ID even
  // though that row stands in the middle of the table.
  EXPECT_EQ(RankRewardDataModule::MaxRewardId, 9);
}

TEST_F(ModulesTest, ModuleDataErrorsNameTableRowAndField) {
  // Runs a constructor that is expected to fail and returns its message. If nothing is thrown the
  // text is "no error", so the matcher fails and prints that instead of ending the test.
  const auto message = [](auto build) -> std::string {
    try {
      build();
    } catch (const TableDataError& error) {
      return error.what();
    }
    return "no error";
  };
  EXPECT_THAT(
      message([] {
        // Neither row sets an ID, so the 2 in the message is the row's place in the table, counted
        // from 1. A repeated item id is refused here, while reward pools add such entries up.
        RankRewardDataModule({Make<RankReward_Item>([](RankReward_Item& r) { r.Reward = "1,5"; }),
                              Make<RankReward_Item>([](RankReward_Item& r) { r.Reward = "1,5;1,6"; })});
      }),
      HasSubstr("RankReward_Item row 2, field Reward: repeated item id 1"));
  EXPECT_THAT(message([] {
                SearchLevelDataModule(
                    {Make<SearchLevel_Item>([](SearchLevel_Item& r) { r.ElementDistribution = "1,x"; })});
              }),
              HasSubstr("SearchLevel_Item row 1, field ElementDistribution: pair \"1,x\""));
  EXPECT_THAT(message([] {
                // The first row parses, which shows that the error names the row that failed and
                // not simply the first one.
                CompetitionSeasonDataModule(
                    {Make<CompetitionSeason_Item>([](CompetitionSeason_Item& r) { r.Time = "1700000000"; }),
                     Make<CompetitionSeason_Item>([](CompetitionSeason_Item& r) { r.Time = "soon"; })});
              }),
              HasSubstr("CompetitionSeason_Item row 2, field Time: \"soon\" is not a number"));
  EXPECT_THAT(message([] {
                // Two reward ids against one amount cannot be paired, so the lengths are checked
                // before use.
                ChaptersDataModule({Make<Chapters_Item>([](Chapters_Item& r) {
                  r.ChapterRewardID = "1,2";
                  r.ChapterReward = "50";
                })});
              }),
              HasSubstr("Chapters_Item row 1, field ChapterReward: 2 keys"));
}

TEST_F(ModulesTest, RangesAndRewardPoolsDrawAndSum) {
  auto range = [](int min, int max) {
    return RangeDataItem(Make<Range_Item>([&](Range_Item& r) {
      r.Min = min;
      r.Max = max;
    }));
  };
  // Equal ends are a valid range and give that one value. For -1 to 3 the check allows both ends.
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(range(2, 2).GetRandom(), 2);
    const int drawn = range(-1, 3).GetRandom();
    EXPECT_TRUE(drawn >= -1 && drawn <= 3) << drawn;
  }
  // Amounts for a repeated item id are added: 100 + 20 = 120 for item 1.
  RewardPoolDataItem pool(Make<RewardPool_Item>([](RewardPool_Item& r) { r.Reward = "1,100;2,5;1,20;"; }));
  auto reward = pool.GetReward();
  EXPECT_EQ(reward.at(1), 120);
  EXPECT_EQ(reward.at(2), 5);
  // Building the item with bad text succeeds, because the reward is parsed when GetReward is
  // called. The error therefore appears at the first use and not at loading.
  RewardPoolDataItem broken(Make<RewardPool_Item>([](RewardPool_Item& r) { r.Reward = "1"; }));
  EXPECT_THROW(broken.GetReward(), TableDataError);
}

TEST_F(ModulesTest, SimulatedRankingIsStableAndRanksTheTopHundred) {
  RankDataModule::Rows rows;
  // Ids 1 to 3 can only score 500, and the others draw from 10 to 399. This puts three entries
  // level with the player and all the rest below, whatever the random scores are.
  for (int id = 1; id <= 120; ++id) rows.push_back(RankRow(id, id <= 3 ? 500 : 10, id <= 3 ? 501 : 400));
  RankDataModule ranking(rows);
  // InitRankData has to run before OnRank. It adds the player behind the 120 simulated entries,
  // hence the index 121.
  ranking.InitRankData(1001, 500);
  EXPECT_EQ(ranking.GetRankIndex(), 121);  // before OnRank the player is last
  ranking.OnRank(1001, 500);
  // The three simulated 500s were ahead of the player before the sort and stay so.
  EXPECT_EQ(ranking.GetRankIndex(), 4);
  std::vector<std::shared_ptr<RankData>> top = ranking.GetRankList();
  ASSERT_EQ(top.size(), 100u);
  EXPECT_EQ(top[0]->id, 1);
  EXPECT_EQ(top[2]->id, 3);
  // The list holds the player's own entry and not a copy of it, so the two pointers are equal.
  EXPECT_EQ(top[3], ranking.playerRankData);
  for (size_t i = 0; i < top.size(); ++i) EXPECT_EQ(top[i]->rank, static_cast<int>(i) + 1);
  // The strict comparison lets equal scores stand next to each other, as the four entries of 500
  // do.
  EXPECT_TRUE(std::is_sorted(ranking.listRank.begin(), ranking.listRank.end(),
                             [](const auto& a, const auto& b) { return a->score > b->score; }));
  EXPECT_EQ(ranking.listRank[100]->rank, 0);  // beyond the top 100 nothing is ranked
  for (const auto& entry : ranking.listRank) {
    // Skips the three fixed entries and the player, whose id 1001 is above 120.
    if (entry->id > 3 && entry->id <= 120) {
      EXPECT_TRUE(entry->score >= 10 && entry->score < 400);
    }
  }
  // A second call with a new score sorts again and moves the player from place 4 to place 1.
  ranking.OnRank(1001, 100000);
  EXPECT_EQ(ranking.GetRankIndex(), 1);
  EXPECT_EQ(ranking.GetRankList()[0]->score, 100000);
}

// Without InitRankData there is no player entry to rank, so OnRank does nothing, the index is -1
// and the list is empty.
TEST_F(ModulesTest, RankingBeforeInitialisationAnswersNothing) {
  RankDataModule ranking({RankRow(1, 0, 10)});
  ranking.OnRank(1001, 5);
  EXPECT_EQ(ranking.GetRankIndex(), -1);
  EXPECT_TRUE(ranking.GetRankList().empty());
}

TEST_F(ModulesTest, SeasonEndsAreFoundByTheCurrentTime) {
  auto row = [](int id, const char* time) {
    return Make<CompetitionSeason_Item>([&](CompetitionSeason_Item& r) {
      r.ID = id;
      r.Time = time;
    });
  };
  CompetitionSeasonDataModule seasons({row(1, "1700000000"), row(2, "1800000000")});
  // The season ends are kept as local times, so the moment asked about is converted to local time
  // too.
  const auto at = [](std::int64_t seconds) {
    return platform::DateTime::FromUnixSeconds(seconds).ToLocalTime();
  };
  // The answer is the first season whose end has not passed. One second after 1700000000 it moves
  // on to season 2, and after the last end there is none, so callers must expect null.
  EXPECT_EQ(seasons.GetLastTime(at(1600000000))->DataTemp->ID, 1);
  EXPECT_EQ(seasons.GetLastTime(at(1700000000))->DataTemp->ID, 1);  // the end itself still counts
  EXPECT_EQ(seasons.GetLastTime(at(1700000001))->DataTemp->ID, 2);
  EXPECT_EQ(seasons.GetLastTime(at(1800000001)), nullptr);
  EXPECT_EQ(seasons.listData[1]->TimeStamp, 1800000000);
  EXPECT_EQ(seasons.listData[1]->DateTime.Kind(), platform::DateTimeKind::Local);
  EXPECT_EQ(seasons.GetData(1), nullptr);  // the id map stays empty
}

// Rows are found by chapter and difficulty together. The Reward field is not an amount but the ID
// of a row in the reward pool module.
TEST_F(ModulesTest, SearchLevelsByChapterAndDifficulty) {
  auto row = [](int chapter, int level, const char* distribution, int reward) {
    return Make<SearchLevel_Item>([&](SearchLevel_Item& r) {
      r.ChapterID = chapter;
      r.Difficult = level;
      r.ElementDistribution = distribution;
      r.Reward = reward;
    });
  };
  SearchLevelDataModule search(
      {row(1, 1, "1,10;2,11", 5), row(1, 2, "1,12;1,13;", 6), row(2, 1, "", 5), row(1, 2, "2,14", 7)});
  // In "1,10;2,11" the first number of each pair is the grade and the second its value. Grade 2 is
  // Difficulty, so the result is 11.
  EXPECT_EQ(search.GetData(1, 1)->DicDistribution.at(SearchGrade::Difficulty), 11);
  EXPECT_EQ(search.GetData(1, 2)->DataTemp->Reward, 7);  // a repeated (chapter, level) keeps the last row
  // This row can be reached only through listData, because the last row has the same chapter and
  // difficulty and has replaced it in the lookup.
  EXPECT_EQ(search.listData[1]->DicDistribution.at(SearchGrade::Normal), 13);  // a repeated grade replaces
  EXPECT_EQ(search.GetData(2, 2), nullptr);
  EXPECT_EQ(search.GetData(3, 1), nullptr);
  EXPECT_EQ(search.GetData(1), nullptr);  // the base id map stays empty

  // Registering after search was built is early enough, since the reward pool is looked up when
  // GetReward is called. Row 5 adds up to 30 + 20 = 50.
  Register(std::make_shared<RewardPoolDataModule>(
      RewardPoolDataModule::Rows{Make<RewardPool_Item>([](RewardPool_Item& r) {
        r.ID = 5;
        r.Reward = "1,30;1,20";
      })}));
  EXPECT_EQ(search.GetData(2, 1)->GetReward().at(1), 50);
  EXPECT_THROW(search.GetData(1, 2)->GetReward(), TableDataError);  // no bundle 7
}

// Empty and non-numeric parts of ChapterContent are dropped, so "3,,x,5" gives 3 and 5, and 5 has
// index 1 in the cleaned list and not 3.
TEST_F(ModulesTest, ChaptersSplitTheirGamesAndFindTheNextChapter) {
  auto row = [](int id, const char* content, int unlock) {
    return Make<Chapters_Item>([&](Chapters_Item& r) {
      r.ID = id;
      r.ChapterContent = content;
      r.ChapterUnlock = unlock;
      // Ids and amounts are paired by position before bad ids are dropped: x takes its 5 with it,
      // and 3 keeps its 2. Dropping x first would wrongly give item 3 the amount 5.
      r.ChapterRewardID = "1,x,3";
      r.ChapterReward = "100,5,2";
    });
  };
  ChaptersDataModule chapters({row(1, "3,,x,5", 2), row(2, "7", 3), row(9, "", 3)});
  EXPECT_THAT(chapters.GetData(1)->ListChapterContent, ElementsAre(3, 5));
  EXPECT_EQ(chapters.GetData(1)->ChapterGameByIndex(5), 1);
  EXPECT_EQ(chapters.GetData(1)->ChapterGameByIndex(4), -1);
  EXPECT_EQ(chapters.GetData(1)->dicReward.size(), 2u);
  EXPECT_EQ(chapters.GetData(1)->dicReward.at(3), 2);
  // Chapters 2 and 9 both have unlock value 3, and the first in the table is returned. With no
  // match the result is -1.
  EXPECT_EQ(chapters.GetUnlockChaptrerId(3), 2);
  EXPECT_EQ(chapters.GetUnlockChaptrerId(1), -1);
  // GetDataAll hands out a copy.
  auto all = chapters.GetDataAll();
  all.clear();
  EXPECT_EQ(chapters.GetDataAll().size(), 3u);
}

TEST_F(ModulesTest, RobotsLookUpTheirBehavioursAndGroupByLevel) {
  // Registered before the robots are built, so that their behaviour ids can be turned into entries
  // of this module.
  Register(std::make_shared<RobotBehaverDataModule>(
      RobotBehaverDataModule::Rows{Make<RobotBehaver_Item>([](RobotBehaver_Item& r) {
        r.ID = 1;
        r.behaviorType = 2;
        r.behavior = "0,1,1";
      })}));
  auto row = [](int id, int level, const char* behaviours) {
    return Make<Robot_Item>([&](Robot_Item& r) {
      r.ID = id;
      r.RobotLevel = level;
      r.RobotBehaver = behaviours;
    });
  };
  RobotDataModule robots({row(1, 2, "1,99"), row(2, 1, ""), row(3, 2, "1")});
  const auto& slots = robots.GetData(1)->listRobotBehaver;
  // The unknown behaviour keeps its place as a null pointer instead of being left out, so
  // positions still match the ids in the row. Code that walks the list has to check each slot.
  ASSERT_EQ(slots.size(), 2u);
  EXPECT_EQ(slots[0]->BehaverType, RobotBehaverType::UseItem);
  EXPECT_THAT(slots[0]->ListBehavior, ElementsAre(0, 1, 1));
  EXPECT_EQ(slots[1], nullptr);  // behaviour 99 has no row
  std::vector<int> levelTwo;
  for (const auto& robot : robots.GetListRobotByLevel(2)) levelTwo.push_back(robot->DataTemp->ID);
  EXPECT_THAT(levelTwo, ElementsAre(1, 3));
  // Asking for a level without robots gives an empty list and must not add that level to the map,
  // which the next check confirms.
  EXPECT_TRUE(robots.GetListRobotByLevel(5).empty());
  EXPECT_FALSE(robots.dicLevel.contains(5));
}

TEST_F(ModulesTest, GuidesCountDistinctIds) {
  auto row = [](int id, const char* contain) {
    return Make<NewUserGuide_Item>([&](NewUserGuide_Item& r) {
      r.ID = id;
      r.Contain = contain;
    });
  };
  // Id 1 occurs twice, so three rows count as two guides. The later row replaces the earlier one
  // whole: its list is 14 alone, not joined with 11 and 12.
  NewUserGuideDataModule guides({row(1, "11,12"), row(2, "13"), row(1, "14")});
  EXPECT_EQ(guides.GetCount(), 2);
  EXPECT_THAT(guides.GetItemDataById(1)->listContain, ElementsAre(14));
  EXPECT_EQ(guides.GetItemDataById(3), nullptr);
}

}  // namespace
