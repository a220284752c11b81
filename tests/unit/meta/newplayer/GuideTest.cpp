// The new-player guide: guides run their steps in order, start their
// follow-ups, are saved as completed; forced steps take only a tap inside
// the hole over their target.
#include "NewPlayerFixture.h"
#include "meta/guide/UIGuideView.h"
#include "meta/sevenday/UISevenDayView.h"
#include "platform/json/JsonDocument.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace new_player_test {
namespace {

// Drives a real GuideController and its UIGuideView through simulated taps and game time, using
// small made-up guide and step tables. SetUp turns the plain rows into data modules, which every
// controller of a test shares, and records the ids of completed guides. Tests enter either through
// OnGameEnter, which picks a start-of-game guide itself, or through RunGuide, which forces one
// guide by id. Results are read from the visible label, the controller's state, its JSON and the
// log. Game time moves only when a test advances it, so the waits around each tap are part of what
// is tested.
struct GuideRow {
  int id, trigger, triggerNum;
  const char* contain;
  int isForce;
};
// A target is a view in systemName plus an element in uiName, given as a bare name such as
// btnGetAll or as a path such as Panel/GroupDays/GroupDay8. Force is set here as well as on the
// guide: guide 4 is forced, yet its second step, step 1, is free.
struct StepRow {
  int id;
  const char* systemName;
  const char* uiName;
  int isForce;
  const char* text;
};

// Guide 1 starts the game with three free steps; guide 2 follows it; guide 3
// is a second start-of-game guide; guide 4 (forced) points at the sign-in's
// 一键领取, guide 5 at a day cell made later, by a child path.
const std::vector<GuideRow> kGuides = {
    {1, 0, 0, "1,2,3", 0}, {2, 1, 1, "4", 0}, {3, 0, 0, "5", 0}, {4, 2, 0, "6,1", 1}, {5, 2, 0, "7", 0},
    {6, 2, 0, "8,1", 1}, {7, 2, 0, "9,1", 1}, {8, 2, 0, "10,1", 1}};
// The contain lists above name these ids in running order. Step 1 also follows each forced step,
// so its text on screen shows that the guide moved on past the forced one.
const std::vector<StepRow> kSteps = {
    {1, "", "", 0, "欢迎来到事务所"},
    {2, "", "", 0, "这里是案件"},
    {3, "", "", 0, "去破案吧"},
    {4, "", "", 0, "再看看对决"},
    {5, "", "", 0, "又一个开局引导"},
    {6, "UISevenDayView", "btnGetAll", 1, "点这里领取奖励"},
    {7, "UISevenDayView", "Panel/GroupDays/GroupDay8", 0, "第八天"},
    // Forced steps whose targets never show (one flipped bit in a name).
    {8, "UISevenDayView", "Panel/GroupDays/GroupDay9", 1, "第九天"},
    {9, "UISevenDayViev", "btnGetAll", 1, "没有的界面"},
    {10, "UISevenDayView", "btnGetAl1", 1, "没有的按钮"},
};

class GuideTest : public NewPlayerFixture {
 protected:
  void SetUp() override {
    NewPlayerFixture::SetUp();
    NewUserGuideDataModule::Rows guides;
    for (const GuideRow& g : kGuides)
      guides.push_back(Make<NewUserGuide_Item>([&](NewUserGuide_Item& r) {
        r.ID = g.id;
        r.TriggerType = g.trigger;
        r.TriggerNum = g.triggerNum;
        r.Contain = g.contain;
        r.IsForce = g.isForce;
      }));
    NewUserGuideListDataModule::Rows steps;
    for (const StepRow& s : kSteps)
      steps.push_back(Make<NewUserGuideList_Item>([&](NewUserGuideList_Item& r) {
        r.ID = s.id;
        r.TriggerType = static_cast<int>(GuideTriggerType::Click);
        r.GuideType = static_cast<int>(GuideType::UIGuide);
        r.SystemName = s.systemName;
        r.UIName = s.uiName;
        r.IsForce = s.isForce;
        r.Position = 1;
        r.Text = s.text;
      }));
    guideRows = std::make_shared<NewUserGuideDataModule>(guides);
    stepRows = std::make_shared<NewUserGuideListDataModule>(steps);
    guide = MakeGuide();
    // Only this first controller reports here; one made later by MakeGuide has no listener until a
    // test adds it.
    guide->ActionOnComplateGuide.Add(GameAction<int>([this](int id) { completed.push_back(id); }));
  }

  // Builds a controller with no progress on the same rows, which is how a test stands in for a
  // restart of the game.
  std::unique_ptr<GuideController> MakeGuide() { return std::make_unique<GuideController>(guideRows, stepRows); }
  std::string Talk() const { return game->ReadText("**/UIGuideView/**/lblTalk").value_or("<none>"); }
  // The tap that completes a free step: anywhere, after the guide's delay.
  void TapAway(double after = 1.1) {
    // The wait comes before the tap because a free step ignores taps in its first second; the
    // short wait afterwards lets the next step show before the caller reads it.
    game->AdvanceSeconds(after);
    game->TapAtCanvas({540, 1500});
    game->AdvanceSeconds(0.2);
  }
  // Starts a guide without its trigger. The index is set to -1 because StartComplateStep moves on
  // to the following step, which is then the first in the list. A view the guide points at should
  // be opened before this call, unless its absence is the case under test.
  void RunGuide(int id) {
    guide->nowGuideDataItem = guideRows->GetItemDataById(id);
    guide->indexNowStep = -1;
    guide->StartComplateStep();
    game->AdvanceSeconds(0.5);
  }

  std::shared_ptr<NewUserGuideDataModule> guideRows;
  std::shared_ptr<NewUserGuideListDataModule> stepRows;
  std::vector<int> completed;
};

TEST_F(GuideTest, AThreeStepGuideShowsItsStepsInOrderThenItsFollowUpStarts) {
  guide->OnGameEnter();
  game->AdvanceSeconds(0.5);
  ASSERT_TRUE(Visible("**/UIGuideView"));
  EXPECT_EQ(Talk(), "欢迎来到事务所");
  EXPECT_TRUE(Visible("**/UIGuideView/btnSkip")) << "guide 1 is not forced, so it shows 跳过";

  game->TapAtCanvas({540, 1500});
  game->AdvanceSeconds(0.2);
  EXPECT_EQ(Talk(), "欢迎来到事务所") << "a tap before the first second does nothing";
  // This tap lands about 1.7 seconds into the step (0.5 + 0.2 + 1.0), while the ignored one came
  // at 0.5.
  TapAway(1.0);
  EXPECT_EQ(Talk(), "这里是案件");
  TapAway();
  EXPECT_EQ(Talk(), "去破案吧");
  TapAway();
  EXPECT_EQ(completed, std::vector<int>{1});
  EXPECT_EQ(guide->complateGuide, std::vector<int>{1});
  ASSERT_TRUE(guide->IsRunning());
  EXPECT_EQ(guide->nowGuideDataItem->DataTemp->ID, 2) << "the guide that follows guide 1";
  EXPECT_EQ(Talk(), "再看看对决");
  // Guide 2 has one step, so a single tap ends it. Guide 3 is still undone but does not chain on:
  // it waits for the next OnGameEnter.
  TapAway();
  EXPECT_EQ(completed, (std::vector<int>{1, 2}));
  EXPECT_FALSE(Visible("**/UIGuideView")) << "the last guide's end closes the view";
  EXPECT_EQ(platform::json::ToJson(*guide), platform::json::Json::parse(R"({"complateGuide":[1,2]})"));

  // The next start: guide 1 is done, so the next start-of-game guide runs instead.
  auto again = MakeGuide();
  // Only the list of completed guides is carried over, and it has to be read from the old
  // controller before that one is replaced below.
  ASSERT_TRUE(platform::json::FillFrom(*again, platform::json::ToJson(*guide)));
  guide = std::move(again);
  guide->OnGameEnter();
  game->AdvanceSeconds(0.5);
  ASSERT_TRUE(guide->IsRunning());
  EXPECT_EQ(guide->nowGuideDataItem->DataTemp->ID, 3);
  EXPECT_EQ(Talk(), "又一个开局引导");
}

TEST_F(GuideTest, SkippingCountsAsCompletedAndStartsTheFollowUp) {
  guide->OnGameEnter();
  game->AdvanceSeconds(0.5);
  ASSERT_TRUE(guide->GetCanSkip());
  // The skip comes on the first of three steps. Steps 2 and 3 are dropped, and the next text is
  // already that of guide 2.
  ASSERT_TRUE(game->Tap("**/UIGuideView/btnSkip"));
  game->AdvanceSeconds(0.5);
  EXPECT_EQ(guide->complateGuide, std::vector<int>{1});
  EXPECT_EQ(Talk(), "再看看对决");
}

TEST_F(GuideTest, TheStartWaitsWhileTheScreenIsTaken) {
  bool taken = true;
  // The lambda reads the local by reference, so clearing it below is enough to let the waiting
  // guide start; OnGameEnter is not called a second time.
  GuideController::Hooks.ScreenIsTaken.Set([&taken] { return taken; });
  guide->OnGameEnter();
  game->AdvanceSeconds(1);
  EXPECT_FALSE(guide->IsRunning());
  EXPECT_FALSE(Visible("**/UIGuideView"));
  taken = false;
  game->AdvanceSeconds(0.5);
  EXPECT_EQ(Talk(), "欢迎来到事务所");
}

TEST_F(GuideTest, AForcedStepIgnoresATapOutsideTheHoleAndTheHighlightedElementGetsTheTap) {
  // One counted day makes day 1 claimable, so the button under the hole has 200 gold to pay. It
  // must be counted before the view is refreshed.
  sevenDay->CountDay(Day(2027, 3, 5));
  OpenNow<UISevenDayView>()->RefreshUI(*sevenDay);
  RunGuide(4);
  auto* view = UIManager::getInstance().GetView<UIGuideView>();
  ASSERT_NE(view, nullptr);
  game->AdvanceSeconds(0.2);
  ASSERT_TRUE(view->IsHoleShown());
  EXPECT_TRUE(Visible("**/UIGuideView/GroupFinger"));
  EXPECT_TRUE(Visible("**/UIGuideView/picAim")) << "the ring shrinks for a second";
  game->AdvanceSeconds(1.2);
  EXPECT_FALSE(Visible("**/UIGuideView/picAim"));
  EXPECT_FALSE(Visible("**/UIGuideView/btnSkip")) << "a forced guide cannot be skipped";

  game->AdvanceSeconds(2);
  // By now the step is almost four seconds old, well past the delay after which a free step would
  // accept this tap.
  game->TapAtCanvas({100, 1700});
  game->AdvanceSeconds(0.3);
  EXPECT_EQ(Talk(), "点这里领取奖励") << "a tap outside the hole does nothing, however late";
  EXPECT_TRUE(view->isVaildRaycast);
  EXPECT_EQ(Gold(), 1000);

  ASSERT_TRUE(game->Tap("**/UISevenDayView/**/btnGetAll"));
  game->AdvanceSeconds(0.3);
  EXPECT_EQ(Gold(), 1200) << "the button under the hole took the tap";
  // Guide 4 runs steps 6 and 1, so the text of step 1 proves the advance.
  EXPECT_EQ(Talk(), "欢迎来到事务所") << "and the step is done";
}

TEST_F(GuideTest, AChildPathTargetGetsItsHoleOnceTheChildIsMade) {
  OpenNow<UISevenDayView>()->RefreshUI(*sevenDay);
  RunGuide(5);
  auto* view = UIManager::getInstance().GetView<UIGuideView>();
  game->AdvanceSeconds(0.5);
  EXPECT_FALSE(view->IsHoleShown()) << "no eighth day yet";
  // Guide 5 is not forced, so its text shows even while the target is missing.
  EXPECT_EQ(Talk(), "第八天");

  platform::Node* days = game->Find("**/UISevenDayView/Panel/GroupDays");
  platform::Node* late = days->CreateChild("GroupDay8");
  // The new node gets a size and an image, like a real cell, before the guide is given two frames
  // to find it.
  late->Transform().SetSizeDelta({200, 200});
  late->AddComponent<platform::Image>(game->GetEngine().Ui());
  game->AdvanceFrames(2);
  ASSERT_TRUE(view->IsHoleShown());
  EXPECT_EQ(view->unmask->target.Get(), late);
}

// Before, a forced step whose target never appeared held the cover over the
// screen for good: no 跳过, every tap ignored, the same after a restart.
TEST_F(GuideTest, AForcedStepWhoseTargetNeverShowsEndsItsGuideWithAWarning) {
  struct Case {
    int guide;
    double endsBy;  // game seconds
  };
  // Times count from the return of RunGuide, which has itself already used half a second.
  const Case cases[] = {
      {6, UIGuideView::kTargetSeconds + 0.5},  // a child that is never made
      {7, UIGuideView::kTargetSeconds + 0.5},  // a view that never opens
      {8, 0.5},                                // a view without that element: known at once
  };
  OpenNow<UISevenDayView>()->RefreshUI(*sevenDay);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.guide);
    // One controller runs all three cases, so the ids recorded by the previous case must go.
    completed.clear();
    platform::LogCapture log;
    RunGuide(c.guide);
    // Only the timed cases can be looked at midway; for the immediate one, 0.5 - 1.5 would be a
    // negative wait. With a limit of T seconds, the checks fall at about T - 0.5 and T - 0.3 after
    // the start, and the last wait ends at T + 1.
    if (c.endsBy > 1) {
      game->AdvanceSeconds(c.endsBy - 1.5);
      EXPECT_TRUE(guide->IsRunning()) << "the target gets a few seconds to show";
      game->TapAtCanvas({540, 1500});
      game->AdvanceSeconds(0.2);
      EXPECT_TRUE(guide->IsRunning()) << "a forced step ignores a tap without its hole";
      game->AdvanceSeconds(1.3);
    } else {
      game->AdvanceSeconds(c.endsBy);
    }
    // Each of these guides has step 1 left after the forced step. Not running means the whole
    // guide ended, rather than moving on to that free step.
    EXPECT_FALSE(guide->IsRunning());
    EXPECT_EQ(completed, std::vector<int>{c.guide}) << "ended as a skipped guide is";
    EXPECT_FALSE(Visible("**/UIGuideView"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "引导系统组件无法找到:"));
  }
}

}  // namespace
}  // namespace new_player_test
