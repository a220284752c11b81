// The season ranking: the season from the table and the clock with its
// countdown and new seasons, claims once per season and never without the
// network, and the rank page's list and own line, on the page's built template.
#include "RowText.h"
#include "UiRootScene.h"
#include "foundation/EventManager.h"
#include "meta/rank/RankController.h"
#include "meta/rank/RankInstall.h"
#include "meta/rank/RankRules.h"
#include "meta/rank/UIRankView.h"
#include "platform/core/ManualTimeSource.h"
#include "platform/core/TimeZone.h"
#include "platform/harness/GameHarness.h"
#include "platform/json/JsonDocument.h"
#include "platform/scene/Node.h"
#include "platform/ui/RecycleScrollList.h"
#include "player/PlayerInfo.h"
#include "player/PlayerStages.h"
#include "tables/DataModuleManger.h"
#include "tables/modules/CompetitionSeasonDataModule.h"
#include "tables/modules/ItemDataModule.h"
#include "tables/modules/RankDataModule.h"
#include "tables/modules/RankRewardDataModule.h"
#include "tables/modules/SegmentDataModule.h"
#include "foundation/ResourcesManager.h"
#include "ui/PopupBoxManager.h"
#include "ui/SlicedSprites.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;
using platform::DateTime;
using platform::DateTimeKind;

constexpr int kPlayer = 1001;

// Seasons ending 2027-01-10 16:00 (id 27) and two weeks later (id 28), universal time.
const DateTime kSeasonEnd(2027, 1, 10, 16, 0, 0, 0, DateTimeKind::Utc);

// Sets just the id and the end of a season. With no start given, the season in force has to follow
// from the ends: at noon on 10 January both ends lie ahead and 27 is expected.
std::shared_ptr<CompetitionSeason_Item> Season(int id, DateTime end) {
  auto row = std::make_shared<CompetitionSeason_Item>();
  row->ID = id;
  // The row keeps its end as text, in whole seconds since the Unix epoch. A tick is 100
  // nanoseconds, hence the division by 10'000'000.
  row->Time = RowText(std::to_string((end.Ticks() - DateTime::kUnixEpochTicks) / 10'000'000));
  return row;
}

// Rank rows scoring exactly 10000, 9990, 9980 ... (place n scores 10010 - 10 n).
std::shared_ptr<Rank_Item> RankRow(int id) {
  auto row = std::make_shared<Rank_Item>();
  row->id = id;
  row->UserName = RowText("选手" + std::to_string(id));
  row->UserHead = RowText("head_1");
  row->ScoreMin = 10010 - 10 * id;
  row->ScoreMax = row->ScoreMin + 1;
  return row;
}
// The score that puts the player at `place` among rows scoring as above.
int ScoreForPlace(int place) {
  // Five points above the row of that number and five below the row before it, so no tie can blur
  // the place. For place 12 this gives 9895, between row 12 with 9890 and row 11 with 9900. The
  // table needs at least place - 1 rows for the result to hold.
  return 10010 - 10 * place + 5;
}

// Holds a ranking controller and a profile over small tables, with time moved by hand. Season
// tests call Start with a runner of their own and step it with Second; page tests call BootPage
// and then OpenAt, which hand the same controller to the view through its hooks.
class RankTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Four hours before season 27 ends, which is where the countdown of 4 * 3600 in the season
    // test comes from.
    clock = std::make_shared<platform::ManualTimeSource>(DateTime(2027, 1, 10, 12, 0, 0, 0, DateTimeKind::Utc));
    DateTime::SetTimeSource(clock);
    // A zero offset keeps local time equal to the universal time the season ends are written in,
    // whatever zone the machine is set to.
    DateTime::SetTimeZone(platform::TimeZone::Fixed(platform::TimeSpan(0, 0, 0, 0)));
    auto& registry = DataModuleManger::getInstance();
    registry.ClearAll();
    registry.Register(std::make_shared<CompetitionSeasonDataModule>(CompetitionSeasonDataModule::Rows{
        Season(27, kSeasonEnd), Season(28, kSeasonEnd.AddDays(14))}));
    auto segment = std::make_shared<Segment_Item>();
    segment->ID = 1;
    segment->ScoreMin = 0;
    // One segment spans the scores used here, so a change of points never moves the player to
    // another segment.
    segment->ScoreMax = 1 << 30;
    segment->Segment = 1;
    segment->Name = RowText("见习侦探");
    segment->Icon = RowText("segment_1");
    registry.Register(std::make_shared<SegmentDataModule>(SegmentDataModule::Rows{segment}));
    auto reward = std::make_shared<RankReward_Item>();
    reward->ID = 1;
    reward->Segment = 1;
    // Item 1 and its count: a paid claim adds 200 gold.
    reward->Reward = RowText("1,200");
    registry.Register(std::make_shared<RankRewardDataModule>(RankRewardDataModule::Rows{reward}));
    ItemDataModule::Rows items;
    for (int id = 0; id <= 4; ++id) {
      auto item = std::make_shared<Item_Item>();
      item->ID = id;
      item->ItemName = RowText("item" + std::to_string(id));
      items.push_back(item);
    }
    registry.Register(std::make_shared<ItemDataModule>(items));
    Rows(99);
    // The profile reads the item table when it is made.
    player = std::make_unique<PlayerInfo>(kPlayer, 1, "小林");
  }

  // The interface managers were given nodes of this game, so they are released before it is
  // destroyed. The hooks, the profile pointer, the tables and the clock are global and refer to
  // this fixture's objects; left in place, they would reach into the next test.
  void TearDown() override {
    UIManager::Release();
    PopupBoxManager::Release();
    ResourcesManager::Clear();
    game.reset();
    UIRankView::Hooks = {};
    PlayerStages::UsePlayerInfo(nullptr);
    DataModuleManger::getInstance().ClearAll();
    DateTime::SetTimeSource(nullptr);
    DateTime::SetTimeZone(nullptr);
  }

  // Registers a fresh rank table in place of the one before. Call it before OpenAt, which fetches
  // the module and ranks the player in it.
  void Rows(int count) {
    RankDataModule::Rows rows;
    for (int id = 1; id <= count; ++id) rows.push_back(RankRow(id));
    DataModuleManger::getInstance().Register(std::make_shared<RankDataModule>(rows));
  }

  // Network, clock, profile and routines of the test's own.
  void Start(platform::RoutineRunner& runner) {
    RankController::Context context;
    // The answers are read through the fixture at the time of asking, so a test can change `net`
    // after Start and the controller sees it.
    context.NetAvailable = [this] { return net; };
    context.Now = [this] { return DateTime::Now(); };
    context.Player = [this] { return player.get(); };
    context.ShowNoNetworkBox = [this] { ++boxes; };
    context.runner = &runner;
    rank.SetContext(std::move(context));
    rank.StartTime();
  }

  // One second of play. The clock moves before the runner, so a routine that wakes in this update
  // already reads the new time. The runner takes the running total, not the step.
  void Second(platform::RoutineRunner& runner) {
    clock->Advance(platform::TimeSpan::FromSeconds(1));
    seconds += 1;
    runner.Update(seconds, seconds);
  }

  // --- the page on its built template ---

  void BootPage() {
    // The built assets are found through this environment variable, so a run without it fails here
    // and not later on a missing template.
    const char* binary = std::getenv("GAME_BINARY_DIR");
    ASSERT_NE(binary, nullptr);
    platform::HarnessOptions options;
    options.assetRoot = fs::path(binary) / "assets";
    options.fakeText = true;
    options.firstScene = UiRootScene({"Views", "PopupRoot"});
    game = std::make_unique<platform::GameHarness>(options);
    platform::Engine& engine = game->GetEngine();
    RegisterUIComponents(engine);
    SlicedSprites::Register(engine);
    RankInstall::RegisterTypes(engine);
    UIManager::getInstance().SetUIRoot(game->Find("UIRoot/Views"));
    UIManager::getInstance().SetPopupRoot(game->Find("UIRoot/PopupRoot"));
    UIRankView::Hooks = {};
    // The page reaches the controller and the network through hooks, so these tests need neither
    // Start nor a context.
    UIRankView::Hooks.GetRankController.Set([this] { return &rank; });
    PlayerStages::UsePlayerInfo(player.get());
    UIRankView::Hooks.NetAvailable.Set([this] { return net; });
  }

  // The player at `place`, last seen at `lastRank`, and the page opened.
  UIRankView* OpenAt(int lastRank, int place) {
    // The score has to be set before the ranking is worked out, and the place copied to the
    // profile before the page opens. Two frames are then run for the opening; if it has not
    // finished by then the result is still null, which is why the tests check it.
    auto ranking = DataModuleManger::getInstance().GetDataModule<RankDataModule>();
    player->CumulativeScore = ScoreForPlace(place);
    ranking->InitRankData(kPlayer, player->CumulativeScore);
    ranking->OnRank(kPlayer, player->CumulativeScore);
    player->RankIndex = ranking->GetRankIndex();
    // Set last before opening: a value other than the present place is what makes the page scroll
    // from the old place to the new one.
    rank.LastRank = lastRank;
    UIRankView* view = nullptr;
    // The result goes in as a parameter and not as a capture. A coroutine keeps its parameters in
    // its own frame, while captures would end with this temporary lambda, before the routine
    // resumes.
    game->GetEngine().Routines().Start([](UIRankView*& out) -> platform::Task<void> {
      out = co_await UIManager::getInstance().Open<UIRankView>();
    }(view));
    game->AdvanceFrames(2);
    return view;
  }

  float CentredOffset(UIRankView& view, int entry) {
    return view.listRank->OffsetOfIndex(entry, platform::ListAlignment::Center);
  }
  float SelfLineY(UIRankView& view) { return view.rankSelf->Transform().AnchoredPosition().y; }

  std::shared_ptr<platform::ManualTimeSource> clock;
  std::unique_ptr<PlayerInfo> player;
  RankController rank;
  bool net = true;
  int boxes = 0;
  // Total time given to the runner by Second; it has to keep growing from call to call.
  double seconds = 0;
  // Null in the tests that never open the page.
  std::unique_ptr<platform::GameHarness> game;
};

TEST_F(RankTest, TheOwnLineSticksToTheEdgesAndPlacesBeyondTheListCentreOnTheFirst) {
  // Pairs of a height and the height expected: 293 is the last value that passes unchanged, 294
  // the first that is cut.
  const std::vector<std::pair<float, float>> clamps = {{0, 0}, {120, 120}, {293, 293}, {294, 293},
                                                       {-1000, -293}, {5000, 293}};
  for (auto [y, clamped] : clamps) EXPECT_EQ(RankRules::ClampY(y), clamped) << y;
  // Pairs of a place and a list entry counted from 0. Places 1 to 100 give place - 1; 101 and
  // beyond, like 0 and below, give entry 0.
  const std::vector<std::pair<int, int>> centres = {{1, 0}, {12, 11}, {40, 39}, {100, 99}, {101, 0}, {150, 0},
                                                    {0, 0}, {-1, 0}};
  for (auto [place, entry] : centres) EXPECT_EQ(RankRules::CentreEntry(place), entry) << place;
}

TEST_F(RankTest, APlaceMovingFromFortyToTwelveShowsFortyThenScrollsInTwoSecondsAndTheLineGlidesThere) {
  BootPage();
  UIRankView* view = OpenAt(40, 12);
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(player->RankIndex, 12);
  // The 40 units of tolerance leave room for the scroll to have set off during the two frames
  // OpenAt runs.
  EXPECT_NEAR(view->listRank->ScrollOffset(), CentredOffset(*view, 39), 40) << "first the old place";
  EXPECT_TRUE(view->isRefreshList);
  EXPECT_TRUE(view->picRankDragMask->ActiveSelf()) << "the list scrolls by itself";
  // Already the new place while the scroll is still under way, so the move is not waiting to be
  // shown again.
  EXPECT_EQ(rank.LastRank, 12);

  game->AdvanceSeconds(1);
  EXPECT_TRUE(view->listRank->IsScrolling());
  // 2.2 seconds in all, just past the two of the scroll. The glide has had about 0.2 seconds, some
  // 80 of its 293 units, so it is still moving below.
  game->AdvanceSeconds(1.2);
  EXPECT_FALSE(view->listRank->IsScrolling());
  EXPECT_FLOAT_EQ(view->listRank->ScrollOffset(), CentredOffset(*view, 11));
  EXPECT_FALSE(view->picRankDragMask->ActiveSelf());
  // The line glides from the edge to the centred place at 400 units a second.
  EXPECT_TRUE(view->isTweenMove);
  // The whole way from the edge takes 293 / 400, about 0.73 seconds, so one more second is enough.
  game->AdvanceSeconds(1);
  EXPECT_FALSE(view->isTweenMove);
  EXPECT_NEAR(SelfLineY(*view), 0, 1);
  EXPECT_EQ(view->lblSelfRank->GetText(), "12");
}

TEST_F(RankTest, PlaceOneHundredFiftyCentresTheListOnTheFirstEntryAndTheLineSticksToTheEdge) {
  // With the 99 rows of SetUp the player could be no lower than place 100; place 150 needs at
  // least 149 rows.
  Rows(199);
  BootPage();
  // The same place before and now, so no scroll is due and the offset can be checked after half a
  // second.
  UIRankView* view = OpenAt(150, 150);
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(player->RankIndex, 150);
  game->AdvanceSeconds(0.5);
  EXPECT_FALSE(view->isRefreshList) << "the place did not change";
  EXPECT_FLOAT_EQ(view->listRank->ScrollOffset(), 0);
  EXPECT_FLOAT_EQ(SelfLineY(*view), -RankRules::kSelfEdge);
  // Scrolled to the end of the hundred places, the player's place is still below.
  view->listRank->JumpToIndex(99);
  game->AdvanceSeconds(0.2);
  EXPECT_FLOAT_EQ(SelfLineY(*view), -RankRules::kSelfEdge);
}

TEST_F(RankTest, AFirstSeasonIsNewAndItsEndWhileTheGameRunsStartsTheNextWithPointsBackToZero) {
  platform::RoutineRunner runner;
  auto ranking = DataModuleManger::getInstance().GetDataModule<RankDataModule>();
  player->CumulativeScore = 700;
  Start(runner);
  EXPECT_EQ(rank.LastCompetitionSeasonId, 27);
  EXPECT_EQ(player->CumulativeScore, 0) << "the first season seen counts as new";
  EXPECT_EQ(rank.RefreshRewardTime, 4 * 3600);
  EXPECT_EQ(player->RankIndex, ranking->GetRankIndex());

  player->CumulativeScore = 1200;
  // Moving the clock does not touch the countdown; the call below works it out again from the new
  // time.
  clock->Set(kSeasonEnd.AddSeconds(-3));
  rank.GetCompetitionSeason();
  ASSERT_EQ(rank.RefreshRewardTime, 3);
  for (int i = 0; i < 3; ++i) Second(runner);
  EXPECT_EQ(rank.LastCompetitionSeasonId, 27) << "at 0 the season has just ended";
  // The fourth second takes the clock one past the end, and the next season begins. Its own end is
  // 14 days after the old one, so 14 * 24 * 3600 - 1 seconds are left.
  Second(runner);
  EXPECT_EQ(rank.LastCompetitionSeasonId, 28);
  EXPECT_EQ(player->CumulativeScore, 0);
  EXPECT_EQ(rank.RefreshRewardTime, 14 * 24 * 3600 - 1);
}

TEST_F(RankTest, WithoutNetworkTheSeasonWaitsAndAClaimShowsTheBoxAndPaysNothing) {
  platform::RoutineRunner runner;
  net = false;
  Start(runner);
  EXPECT_EQ(rank.CurCompetitionSeasonDataItem, nullptr);
  auto reward = DataModuleManger::getInstance().GetDataModule<RankRewardDataModule>()->GetData(1);
  EXPECT_FALSE(rank.ClaimReward(*reward));
  EXPECT_EQ(boxes, 1);
  EXPECT_FALSE(rank.IsReceived(1));

  // The network comes back: the season is found, the claim pays once.
  net = true;
  // The runner is never updated in this test, so it is this event that makes the controller look
  // for the season again.
  EventManager::TriggerActionOnHaveNetChange(true);
  ASSERT_NE(rank.CurCompetitionSeasonDataItem, nullptr);
  // Set by hand: the reward row belongs to segment 1, and the profile must be in a segment for its
  // reward to wait.
  player->SegmentData = DataModuleManger::getInstance().GetDataModule<SegmentDataModule>()->GetData(1);
  EXPECT_TRUE(rank.HasRewardWaiting());
  const int gold = player->GetResNum(1);
  EXPECT_TRUE(rank.ClaimReward(*reward));
  // A repeated claim still answers true, so the result means "claimed" and not "paid just now".
  // The gold below tells the two apart.
  EXPECT_TRUE(rank.ClaimReward(*reward));
  EXPECT_EQ(player->GetResNum(1), gold + 200) << "paid once however often it is tapped";
  EXPECT_FALSE(rank.HasRewardWaiting());
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(rank.dicReceived.at(27), std::vector<int>{1});
}

// Before, a clock moved back into an earlier season made it the season again:
// its points were reset and, the claims being kept by season, a season not
// claimed in could pay again after a later one. The season never goes back.
TEST_F(RankTest, AClockMovedBackBeforeTheSeasonLastSeenKeepsThatSeason) {
  platform::RoutineRunner runner;
  clock->Set(kSeasonEnd.AddSeconds(60));  // season 28
  Start(runner);
  ASSERT_EQ(rank.LastCompetitionSeasonId, 28);
  auto reward = DataModuleManger::getInstance().GetDataModule<RankRewardDataModule>()->GetData(1);
  player->SegmentData = DataModuleManger::getInstance().GetDataModule<SegmentDataModule>()->GetData(1);
  ASSERT_TRUE(rank.ClaimReward(*reward));
  // Points other than zero, so that a wrongly started season would show as a reset.
  player->CumulativeScore = 900;

  clock->Set(kSeasonEnd.AddSeconds(-3600));  // back into season 27
  rank.GetCompetitionSeason();
  EXPECT_EQ(rank.LastCompetitionSeasonId, 28);
  EXPECT_EQ(rank.CurCompetitionSeasonDataItem->DataTemp->ID, 28);
  EXPECT_EQ(player->CumulativeScore, 900) << "no new season: the points stay";
  EXPECT_TRUE(rank.IsReceived(1)) << "the claim of the season stands";
  EXPECT_FALSE(rank.HasRewardWaiting());
}

TEST_F(RankTest, ARestoredSeasonClaimOrPlaceTheTablesDoNotHaveIsMended) {
  // Each value is one the tables cannot match: a season id above both rows, a negative place, a
  // reward 999 and a season 12345 without rows. Only reward 1 of season 27 is real.
  ASSERT_TRUE(platform::json::FillFrom(rank, platform::json::Json::parse(
      R"({"LastCompetitionSeasonId":2147483647,"LastRank":-4,"dicReceived":{"27":[1,999],"12345":[1]}})")));
  // The answer is a text that is empty when nothing had to be changed; the second call below shows
  // that mended data passes as it is.
  EXPECT_NE(rank.MendRestored(), "");
  EXPECT_EQ(rank.LastCompetitionSeasonId, 0);
  EXPECT_EQ(rank.LastRank, 0);
  ASSERT_EQ(rank.dicReceived.size(), 1u);
  EXPECT_EQ(rank.dicReceived.at(27), std::vector<int>{1}) << "claims of a real season are kept for good";
  EXPECT_EQ(rank.MendRestored(), "") << "what play writes is left alone";
}

}  // namespace
