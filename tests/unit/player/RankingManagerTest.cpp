/*
 * Checks how RankingManager::Deserialize turns the JSON text under one preference key into a
 * ranking record. A missing store or key gives the defaults, and a well-formed text fills the
 * fields. A text that can't be used gives the defaults too, but is also copied to a backup key and
 * logged as an error.
 */
#include "platform/core/Log.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "player/RankingManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::Pair;

namespace {

constexpr const char* kKey = "RankingDataJson";

TEST(RankingManagerTest, NoDocumentGivesTheDefaults) {
  platform::MemoryPreferenceStore store;
  RankingManager ranking = RankingManager::Deserialize(&store);
  EXPECT_EQ(ranking.Rank, 0);
  EXPECT_EQ(ranking.RefreshRewardTime, 0);
  EXPECT_TRUE(ranking.DicReward.empty());
  EXPECT_EQ(RankingManager::Deserialize(nullptr).Rank, 0);
}

TEST(RankingManagerTest, StoredRecordIsRead) {
  platform::MemoryPreferenceStore store;
  // JSON object keys are strings, so "1" and "3" have to be converted to the int keys of
  // DicReward.
  store.SetString(kKey, R"({"Rank":12,"RefreshRewardTime":1700000000,"DicReward":{"1":300,"3":2}})");
  RankingManager ranking = RankingManager::Deserialize(&store);
  EXPECT_EQ(ranking.Rank, 12);
  EXPECT_EQ(ranking.RefreshRewardTime, 1700000000);
  EXPECT_THAT(ranking.DicReward, ElementsAre(Pair(1, 300), Pair(3, 2)));
}

TEST(RankingManagerTest, CorruptRecordGivesTheDefaultsAndIsKept) {
  // In turn: a text cut short, an array where an object belongs, and valid JSON that isn't an
  // object. The second has a good Rank of 12 ahead of the bad member, so a Rank of 0 shows that
  // nothing is kept from a failed read.
  for (const std::string text : {R"({"Rank":12,"DicReward":{"1":)", R"({"Rank":12,"DicReward":[1]})", "7"}) {
    SCOPED_TRACE(text);
    platform::MemoryPreferenceStore store;
    store.SetString(kKey, text);
    platform::LogCapture log;

    RankingManager ranking = RankingManager::Deserialize(&store);
    EXPECT_EQ(ranking.Rank, 0);  // not half read
    EXPECT_TRUE(ranking.DicReward.empty());
    EXPECT_EQ(store.GetString("RankingDataJson.corrupt", ""), text);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "RankingDataJson"));
  }
}

}  // namespace
