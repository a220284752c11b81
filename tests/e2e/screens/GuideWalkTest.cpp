// The new-player guide walked as a player follows the finger, on the shipped
// tables: every step must point at something on the screen it shows, a tap on
// that thing must reach it as well as go on with the guide, and the guide
// must end on the story page pointing at 开始调查.
#include "ScreensFixture.h"

#include "meta/guide/UIGuideView.h"
#include "platform/engine/Engine.h"
#include "platform/ui/CutOutMask.h"
#include "tables/DataModuleManger.h"
#include "ui/UIManager.h"

#include <string>
#include <vector>

namespace {

constexpr float kCanvasWidth = 1080, kCanvasHeight = 1920;

struct Shown {
  int guide = 0;
  int step = 0;
};

// The guide and step the controller shows now; {0, 0} when none runs.
Shown ShownStep() {
  GuideController* guide = GuideController::Current();
  if (!guide || !guide->nowGuideDataItem || guide->indexNowStep < 0) return {};
  const auto& steps = guide->nowGuideDataItem->listContain;
  if (static_cast<size_t>(guide->indexNowStep) >= steps.size()) return {};
  return {guide->nowGuideDataItem->DataTemp->ID, steps[static_cast<size_t>(guide->indexNowStep)]};
}

bool IsUnder(const platform::Node* node, const platform::Node* ancestor) {
  for (; node; node = node->Parent())
    if (node == ancestor) return true;
  return false;
}

TEST_F(Screens, TheGuideFollowedByItsFingerPointsAtWhatEachStepShowsAndEndsOnStartInvestigating) {
  Boot({});
  game->AdvanceSeconds(3);
  ASSERT_TRUE(game->Tap("**/UISevenDayView/**/btnClose")) << "the sign-in opens on a first start";
  game->AdvanceSeconds(1);

  auto steps = DataModuleManger::getInstance().GetDataModule<NewUserGuideListDataModule>();
  ASSERT_NE(steps, nullptr);
  std::vector<int> walked;
  std::string last;
  for (int taps = 0; taps < 40; ++taps) {
    // The next step, or the end of the guide.
    Shown shown;
    for (int frame = 0; frame < 180 && (shown = ShownStep()).step == 0; ++frame) game->AdvanceFrames(1);
    if (shown.step == 0) break;
    walked.push_back(shown.step);
    auto row = steps->GetItemDataById(shown.step);
    ASSERT_NE(row, nullptr) << "guide " << shown.guide << " names step " << shown.step;
    const std::string where = "guide " + std::to_string(shown.guide) + ", step " + std::to_string(shown.step) +
                              " (" + row->DataTemp->SystemName.str() + " " + row->DataTemp->UIName.str() + ")";
    ASSERT_FALSE(row->DataTemp->SystemName.empty() || row->DataTemp->UIName.empty())
        << where << " points at nothing: the tap that goes on lands on the cover and is lost";

    UIGuideView* view = UIManager::getInstance().GetView<UIGuideView>();
    ASSERT_NE(view, nullptr);
    for (int frame = 0; frame < 120 && !view->IsHoleShown(); ++frame) game->AdvanceFrames(1);
    ASSERT_TRUE(view->IsHoleShown()) << where << ": its target is not on the screen the step shows";
    // Non-forced steps take a tap only after a second.
    game->AdvanceSeconds(1.1);
    ASSERT_TRUE(view->IsHoleShown()) << where << ": its target went from the screen";

    // The tabs run a little past the screen's edges; their middles do not.
    const platform::Vec2 centre = view->unmask->Hole().Center();
    EXPECT_TRUE(centre.x > 0 && centre.x < kCanvasWidth && centre.y > 0 && centre.y < kCanvasHeight)
        << where << ": the hole's middle lies off the screen";
    // What the finger points at takes the tap: nothing lies over it.
    platform::Engine& engine = *platform::Engine::Get();
    platform::Node* hit = engine.GetInput().Raycast(engine.MainCamera().WorldToScreenPoint(centre));
    EXPECT_TRUE(IsUnder(hit, view->unmask->target.Get()))
        << where << ": the tap lands on " << (hit ? hit->Name() : std::string("nothing"));

    last = row->DataTemp->SystemName.str() + " " + row->DataTemp->UIName.str();
    game->TapAtCanvas(centre);
    game->AdvanceFrames(2);
    const Shown after = ShownStep();
    ASSERT_FALSE(after.guide == shown.guide && after.step == shown.step)
        << where << ": a tap on its target did not go on with the guide";
  }

  GuideController* guide = GuideController::Current();
  ASSERT_NE(guide, nullptr);
  EXPECT_FALSE(guide->IsRunning()) << "the guide never ended";
  EXPECT_TRUE(guide->IsComplateGuide(1));
  EXPECT_TRUE(guide->IsComplateGuide(2));
  EXPECT_GE(walked.size(), 4u);
  EXPECT_EQ(last, "UIMainStoryView Body/listStory/Viewport/Content/UIItemMainStory/groupFind/btnStart");
  // The last tap was on 开始调查 itself: the first case opens.
  game->AdvanceSeconds(2);
  EXPECT_TRUE(game->IsVisible("**/UIOpearLoadingView") || game->IsVisible("**/UIOperaView"));
}

}  // namespace
