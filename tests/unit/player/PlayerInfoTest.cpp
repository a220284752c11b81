/*
 * Checks how a player profile changes in play: resource counts, received-item boxes, heads,
 * completed chapters, scores and rank. The base fixture registers a few table rows and records
 * each resource event as an (item, new count) pair, so tests compare both the stored count and
 * what listeners heard. Hooks on the profile replace sound, atlas loading and the item box. Work
 * that waits for an atlas moves only when a test steps the runner, which separates what happens at
 * once from what happens after the load. Rank tests add a ranking module with three rivals of
 * fixed score.
 */
#include "PlayerTables.h"

#include "foundation/GameItemType.h"
#include "foundation/GameManager.h"
#include "platform/core/Log.h"
#include "platform/routine/RoutineRunner.h"
#include "platform/routine/Waits.h"
#include "player/PlayerInfo.h"
#include "player/PlayerStages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::Pair;

namespace player_test {
namespace {

// These are package keys as well as item IDs, so they have to match the rows of PlayerTables.h:
// gold is row 1, tips row 3.
constexpr int kGold = static_cast<int>(GameItemType::Gold);
constexpr int kTip = static_cast<int>(GameItemType::ItemTip);

class PlayerInfoTest : public PlayerTablesTest {
 protected:
  // Made after the tables: a profile takes its table modules when it is made.
  void SetUp() override {
    // Registers the tables and attaches the event recorder; the profile made next depends on both.
    PlayerTablesTest::SetUp();
    player = std::make_unique<PlayerInfo>(PlayerInfo::kPlayerId, PlayerInfo::kDefaultHeadId,
                                          PlayerInfo::kDefaultName);
  }

  // Destroyed with the fixture, which is after the base TearDown has already emptied the table
  // registry.
  std::unique_ptr<PlayerInfo> player;
};

// One row of the cost table: the package before, the cost asked, and what must follow. When event
// is true, exactly one event is expected, carrying countAfter.
struct CostCase {
  const char* name;
  std::vector<std::pair<int, int>> package;
  int itemId;
  int num;
  bool spent;
  int countAfter;
  bool event;
  bool useSound;
};

// The first two rows differ only in whether an entry exists: a zero cost is refused without one
// and accepted with an entry of 0, event included. A negative cost is refused too, or spending -5
// would turn 10 into 15.
TEST_F(PlayerInfoTest, CostResSpendsOnlyWhatThePackageHolds) {
  const std::vector<CostCase> cases = {
      {"no entry, zero cost", {}, kGold, 0, false, 0, false, false},
      {"entry of 0, zero cost", {{kGold, 0}}, kGold, 0, true, 0, true, false},
      {"more than held", {{kGold, 10}}, kGold, 11, false, 10, false, false},
      {"all that is held", {{kGold, 10}}, kGold, 10, true, 0, true, false},
      {"a negative cost adds nothing", {{kGold, 10}}, kGold, -5, false, 10, false, false},
      {"a usable item plays its sound", {{kTip, 3}}, kTip, 1, true, 2, true, true},
  };
  for (const CostCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new profile per row keeps counts from carrying over. The event recorder belongs to the
    // fixture and is shared by the rows, so it is cleared separately.
    PlayerInfo p(PlayerInfo::kPlayerId, 1, "p");
    std::vector<SoundName> sounds;
    p.Hooks.PlaySound.Set([&](SoundName s) { sounds.push_back(s); });
    // Written straight into the dictionary, not through AddRes, so the setup raises no events and
    // can hold an entry of 0.
    for (auto [id, count] : c.package) p.dicPlayerPackge[id] = count;
    events.clear();

    EXPECT_EQ(p.CostRes(c.itemId, c.num), c.spent);
    EXPECT_EQ(p.GetResNum(c.itemId), c.countAfter);
    if (c.event) {
      EXPECT_THAT(events, ElementsAre(Pair(c.itemId, c.countAfter)));
    } else {
      EXPECT_TRUE(events.empty());
    }
    EXPECT_EQ(sounds, c.useSound ? std::vector<SoundName>{SoundName::UseItem} : std::vector<SoundName>{});
  }
}

TEST_F(PlayerInfoTest, AddResCountsWithoutUpperBoundAndRaisesTheNewCount) {
  player->AddRes(kGold, 50, false);
  player->AddRes(kGold, 25, false);
  EXPECT_EQ(player->GetResNum(kGold), 75);
  EXPECT_TRUE(player->IsHaveRes(kGold, 75));
  EXPECT_FALSE(player->IsHaveRes(kGold, 76));
  // An event carries the total after the add, not the amount added: 50, then 50 + 25 = 75.
  EXPECT_THAT(events, ElementsAre(Pair(kGold, 50), Pair(kGold, 75)));

  // Near the int range the count stops at its top instead of wrapping negative.
  player->AddRes(kGold, std::numeric_limits<int>::max(), false);
  EXPECT_EQ(player->GetResNum(kGold), std::numeric_limits<int>::max());
}

// Two packages of 100 gold and 2 tips are opened one after the other, giving four adds and not two
// doubled ones. The running totals in the events show that order.
TEST_F(PlayerInfoTest, PackageItemAddsItsContentsOncePerCountEachWithItsOwnEvent) {
  player->AddRes(kGoldAndTips, 2, false);

  EXPECT_EQ(player->GetResNum(kGold), 200);
  EXPECT_EQ(player->GetResNum(kTip), 4);
  EXPECT_EQ(player->GetResNum(kGoldAndTips), 0);
  // The package is replaced by its contents, so not even an entry of 0 is left under its own ID.
  EXPECT_FALSE(player->dicPlayerPackge.contains(kGoldAndTips));
  EXPECT_THAT(events, ElementsAre(Pair(kGold, 100), Pair(kTip, 2), Pair(kGold, 200), Pair(kTip, 4)));
}

TEST_F(PlayerInfoTest, BadAddsChangeNothingAndAreLogged) {
  struct BadAdd {
    const char* name;
    int itemId;
    int num;
    const char* logged;
  };
  // The logged texts are fragments to search for, not whole messages. The package without a row
  // does have an item row; it is the package 999 it points to that the tables lack.
  const std::vector<BadAdd> cases = {
      {"item without a row", 77, 1, "item 77 is not in the item table"},
      {"package without a row", kPackageWithoutRow, 1, "package 999"},
      {"negative count", kGold, -10, "negative count"},
      // Must end: the package holds itself.
      {"package inside itself", kSelfPackage, 1, "more than 8 deep"},
  };
  // All rows use the same player, so the empty dictionary is also the starting state of the next
  // row; a partial add would show up there.
  for (const BadAdd& c : cases) {
    SCOPED_TRACE(c.name);
    platform::LogCapture log;
    events.clear();
    EXPECT_NO_THROW(player->AddRes(c.itemId, c.num, false));
    EXPECT_TRUE(player->dicPlayerPackge.empty());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
  }
}

TEST_F(PlayerInfoTest, ListenerFailureIsLoggedAndTheChangeStands) {
  GameAction<int, int> failing([](int, int) { throw std::runtime_error("view gone"); });
  // The event is static and outlives the test, so the listener has to be removed again before it
  // goes out of scope.
  EventManager::ActionOnResNumChanged.Add(failing);
  platform::LogCapture log;

  EXPECT_NO_THROW(player->AddRes(kGold, 10, false));
  EXPECT_TRUE(player->CostRes(kGold, 4));
  EventManager::ActionOnResNumChanged.Remove(failing);

  EXPECT_EQ(player->GetResNum(kGold), 6);
  // One error for the add and one for the cost: the listener throws both times, yet the count
  // still goes 10 - 4 = 6.
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains("view gone"));
}

// The received-item boxes: the atlas answers one frame later, as a load does.
class ItemBoxTest : public PlayerInfoTest {
 protected:
  void SetUp() override {
    PlayerInfoTest::SetUp();
    // Routines go to the test's own runner, so a waiting one resumes only in runner.Update.
    player->Hooks.StartRoutine.Set([this](platform::Task<void> task) { runner.Start(std::move(task)); });
    // The name is taken by value, so the coroutine frame keeps its own copy across the wait, and
    // the captured fixture is used only before the first suspension. The null atlas it returns is
    // enough, since the tests look at the icon's name.
    player->Hooks.LoadItemAtlas.Set([this](std::string name) -> platform::Task<platform::SpriteAtlasRef> {
      atlasRequests.push_back(name);
      co_await platform::NextFrame();
      co_return nullptr;
    });
    player->Hooks.ShowItemBox.Set([this](const ReceivedItemBox& box) { boxes.push_back(box); });
    player->Hooks.PlaySound.Set([this](SoundName s) { sounds.push_back(s); });
  }

  // The player is a member of the base class, so it is destroyed after this runner and outlives
  // routines still held here.
  platform::RoutineRunner runner;
  std::vector<std::string> atlasRequests;
  std::vector<ReceivedItemBox> boxes;
  std::vector<SoundName> sounds;
};

TEST_F(ItemBoxTest, EachContentOfAPackageGetsItsOwnBoxAfterTheAtlasLoads) {
  player->AddRes(kGoldAndTips, 2, true);

  // Counted at once; the boxes and events wait for the atlas.
  EXPECT_EQ(player->GetResNum(kGold), 200);
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(events.empty());
  // Two packages with two contents each make four requests; the same atlas name is asked for once
  // per box, not shared between them.
  EXPECT_THAT(atlasRequests, ElementsAre("AtlasGameItem", "AtlasGameItem", "AtlasGameItem", "AtlasGameItem"));
  // The sounds belong to the add itself and do not wait for the atlas.
  EXPECT_EQ(sounds, std::vector<SoundName>(4, SoundName::GetItem));

  runner.Update(0.1, 0.1);

  // ASSERT, not EXPECT, because the lines below index up to boxes[3].
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[0].title, "获得物品");
  EXPECT_EQ(boxes[0].info, "恭喜获得100金币");
  EXPECT_EQ(boxes[0].iconName, "icon_1");
  // A box shows the amount of its own add, not the total. The last box says 2 tips while the last
  // event says 4.
  EXPECT_EQ(boxes[0].num, 100);
  EXPECT_EQ(boxes[0].btnYesText, "确定");
  EXPECT_EQ(boxes[1].info, "恭喜获得2个提示");
  EXPECT_EQ(boxes[3].info, "恭喜获得2个提示");
  EXPECT_EQ(events.size(), 4u);
  EXPECT_THAT(events.back(), Pair(kTip, 4));
}

TEST_F(ItemBoxTest, ABoxStillWaitingWhenTheProfileGoesEndsQuietly) {
  auto doomed = std::make_unique<PlayerInfo>(PlayerInfo::kPlayerId, 1, "p");
  // The copied hooks put the doomed profile's routine on the fixture's runner, so the routine is
  // still there after the profile is gone.
  doomed->Hooks = player->Hooks;
  doomed->AddRes(kGold, 5, true);
  // The load is still waiting here. When the runner resumes it, the routine has to notice that its
  // profile no longer exists and stop before showing a box or raising an event.
  doomed.reset();

  runner.Update(0.1, 0.1);
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(events.empty());
}

TEST_F(ItemBoxTest, AnAtlasThatFailsStillGivesTheBoxAndTheEvent) {
  player->Hooks.LoadItemAtlas = {};  // this test's own atlas, instead of the fixture's
  player->Hooks.LoadItemAtlas.Set([](std::string) -> platform::Task<platform::SpriteAtlasRef> {
    // Waiting a frame first makes the load fail inside the resumed routine, not during the AddRes
    // call.
    co_await platform::NextFrame();
    throw std::runtime_error("no atlas file");
  });
  platform::LogCapture log;
  player->AddRes(kGold, 5, true);
  runner.Update(0.1, 0.1);

  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].icon, nullptr);
  EXPECT_THAT(events, ElementsAre(Pair(kGold, 5)));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "no atlas file"));
}

TEST_F(PlayerInfoTest, ChangeHeadOnlyToAnotherUnlockedHead) {
  // Unlocks the heads marked as default in the table, 1 and 3, and takes the icon of the equipped
  // one.
  player->InitHead();
  ASSERT_EQ(player->Icon, "head_01");
  std::vector<std::string> changes;
  GameAction<const std::string&> onHead([&](const std::string& icon) { changes.push_back(icon); });
  player->ActionOnHeadCHange.Add(onHead);

  player->ChangeHead(2);  // locked
  player->ChangeHead(1);  // equipped already
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(player->EquipHeadId, 1);

  player->ChangeHead(3);
  EXPECT_THAT(changes, ElementsAre("head_03"));
  EXPECT_EQ(player->EquipHeadId, 3);
  EXPECT_EQ(player->Icon, "head_03");

  player->UnlockHead(2);
  player->UnlockHead(2);
  // The defaults come first in table order, then head 2, listed once although it was unlocked
  // twice.
  EXPECT_THAT(player->ListUnlockHead, ElementsAre(1, 3, 2));
}

TEST_F(PlayerInfoTest, ACompletedChapterGameIsRecordedOnce) {
  player->LevelComplete(1, 101);
  player->LevelComplete(1, 101);
  player->LevelComplete(1, 102);

  // Game 101 was completed twice but is stored once, in order of first completion. at() throws if
  // the chapter has no entry, while the query below answers false for the unknown chapter 2.
  EXPECT_THAT(player->dicCompleteChapterID.at(1), ElementsAre(101, 102));
  EXPECT_TRUE(player->IsChapterGameIdComplete(1, 102));
  EXPECT_FALSE(player->IsChapterGameIdComplete(2, 101));
  EXPECT_FALSE(player->IsChapterGameIdComplete(1, 103));
}

TEST_F(PlayerInfoTest, WinsAddUpToTheSegmentAndNewSeasonsStartAtZero) {
  player->OnWin(60);
  player->OnWin(50);
  player->OnWin(20);

  EXPECT_EQ(player->WinCount, 3);
  // 60 + 50 + 20 = 130, which lies in the second segment row (100 to 1000). The best score is the
  // highest single win, 60, not the sum.
  EXPECT_EQ(player->CumulativeScore, 130);
  EXPECT_EQ(player->BestScore, 60);
  ASSERT_NE(player->SegmentData, nullptr);
  EXPECT_EQ(player->SegmentData->DataTemp->ID, 2);

  // A new season clears the running score and so drops the segment back to the first; the best
  // score stays.
  player->InitCumulativeScore();
  EXPECT_EQ(player->CumulativeScore, 0);
  EXPECT_EQ(player->SegmentData->DataTemp->ID, 1);
  EXPECT_EQ(player->BestScore, 60);
}

// Adds a ranking against rivals at 500, 300 and 100, and records the place handed to SetLastRank.
// The module is registered but not yet built; a test that wants places calls InitRankData first.
class RankTest : public PlayerInfoTest {
 protected:
  void SetUp() override {
    PlayerInfoTest::SetUp();
    ranking = std::make_shared<RankDataModule>(
        RankDataModule::Rows{RivalRow(1, 500), RivalRow(2, 300), RivalRow(3, 100)});
    // This happens after the player was made, so the profile has to look the ranking up later than
    // its construction. The base TearDown clears it with the other tables.
    DataModuleManger::getInstance().Register(ranking);
    player->Hooks.SetLastRank.Set([this](int rank) { lastRanks.push_back(rank); });
  }

  std::shared_ptr<RankDataModule> ranking;
  std::vector<int> lastRanks;
};

TEST_F(RankTest, FirstRankingShowsNoMovementAndLaterOnesStartFromTheOldPlace) {
  ranking->InitRankData(player->ID, player->CumulativeScore);

  player->RefreshRank();
  // With a score of 0 the player is behind all three rivals. There is no earlier place, so the
  // hook receives the new one, 4, and no movement shows.
  EXPECT_EQ(player->RankIndex, 4);
  EXPECT_THAT(lastRanks, ElementsAre(4));

  player->OnWin(350);
  player->RefreshRank();
  EXPECT_EQ(player->RankIndex, 2);
  // 350 points pass the rivals at 300 and 100 but not the one at 500, so the place is 2. The hook
  // gets the place before the refresh, 4 again, as the start of the movement.
  EXPECT_THAT(lastRanks, ElementsAre(4, 4));
  EXPECT_EQ(player->SegmentData->DataTemp->ID, 2);
}

TEST_F(RankTest, RankingNotBuiltKeepsTheRankIndex) {
  platform::LogCapture log;
  player->RefreshRank();
  EXPECT_EQ(player->RankIndex, 0);
  EXPECT_TRUE(lastRanks.empty());
  EXPECT_TRUE(log.Contains("not built"));
}

TEST_F(RankTest, BootStagesRestoreTheProfileWithItsHooksAndRankItInTheSeason) {
  std::vector<int> bootRanks;
  // The stage hooks are static, so they start empty here whatever ran before, and are emptied
  // again at the end.
  PlayerStages::Hooks = {};
  PlayerStages::Hooks.SetLastRank.Set([&](int rank) { bootRanks.push_back(rank); });
  PlayerStages::Wire();

  PlayerStages::Restore();  // no engine, so no store: a new player
  ASSERT_NE(PlayerStages::GetPlayerInfo(), nullptr);
  EXPECT_EQ(PlayerStages::GetPlayerInfo()->GetResNum(kGold), 1000);
  // The ranking has to be built before the refresh; otherwise the refresh leaves the rank index
  // alone, as in the test above.
  PlayerStages::BuildRanking();
  PlayerStages::RefreshRank();

  EXPECT_EQ(PlayerStages::GetPlayerInfo()->RankIndex, 4);
  // The hook was set on the stages, not on the profile, so a recorded place proves that Restore
  // passed the hooks on.
  EXPECT_THAT(bootRanks, ElementsAre(4));
  // These hooks hold a reference to the local bootRanks. The restored profile has its own copy, so
  // both sets are dropped before the test returns.
  PlayerStages::GetPlayerInfo()->Hooks = {};
  PlayerStages::Hooks = {};
  GameManager::ClearStages();
}

}  // namespace
}  // namespace player_test
