// The new-player guide walked as a player follows the finger, on the shipped
// tables: every step must point at something on the screen it shows, a tap on
// that thing must reach it as well as go on with the guide, and the guide
// must end on the story page pointing at 开始调查. It is walked with a full
// power counter and with one short of it, as a guide that starts again on a
// later start meets it: then the power counter's tap opens the power box, and
// the guide must wait below the box until the player has closed it.
#include "ScreensFixture.h"

#include "foundation/GameItemType.h"
#include "meta/guide/UIGuideView.h"
#include "platform/engine/Engine.h"
#include "platform/ui/CutOutMask.h"
#include "player/PlayerInfo.h"
#include "player/PlayerStages.h"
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

class GuideWalk : public Screens, public ::testing::WithParamInterface<int> {};

TEST_P(GuideWalk, TheGuideFollowedByItsFingerPointsAtWhatEachStepShowsAndEndsOnStartInvestigating) {
  const int power = GetParam();
  Boot({});
  game->AdvanceSeconds(3);
  ASSERT_TRUE(game->Tap("**/UISevenDayView/**/btnClose")) << "the sign-in opens on a first start";
  game->AdvanceSeconds(1);
  PlayerInfo* player = PlayerStages::GetPlayerInfo();
  ASSERT_NE(player, nullptr);
  const int powerItem = static_cast<int>(GameItemType::Power);
  ASSERT_GE(player->GetResNum(powerItem), power);
  ASSERT_TRUE(player->CostRes(powerItem, player->GetResNum(powerItem) - power));

  auto steps = DataModuleManger::getInstance().GetDataModule<NewUserGuideListDataModule>();
  ASSERT_NE(steps, nullptr);
  std::vector<int> walked;
  bool powerBoxOpened = false;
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
    game->AdvanceSeconds(1.5);
    auto powerBoxShown = [&] { return game->IsVisible("**/UIAddPowerView").value_or(false); };
    if (powerBoxShown()) {
      powerBoxOpened = true;
      // The box the tap opened is answered first: its close button takes a
      // tap, and the guide, waiting below it, takes none meanwhile.
      ASSERT_LT(power, 5) << where << ": the power box opened with a full counter";
      platform::Node* close = game->Find("**/UIAddPowerView/**/btnClose");
      ASSERT_NE(close, nullptr);
      const platform::Rect rect = close->Transform().WorldRect();
      platform::Node* onClose = engine.GetInput().Raycast(engine.MainCamera().WorldToScreenPoint(rect.Center()));
      EXPECT_TRUE(IsUnder(onClose, close)) << where << ": the power box's close button is under "
                                           << (onClose ? onClose->Name() : std::string("nothing"));
      game->TapAtCanvas(rect.Center());
      game->AdvanceSeconds(0.5);
      ASSERT_FALSE(powerBoxShown()) << where << ": the power box cannot be closed";
      const Shown waited = ShownStep();
      EXPECT_TRUE(waited.guide == after.guide && waited.step == after.step)
          << where << ": the tap on the box went on with the guide";
    }
  }

  GuideController* guide = GuideController::Current();
  ASSERT_NE(guide, nullptr);
  EXPECT_FALSE(guide->IsRunning()) << "the guide never ended";
  EXPECT_TRUE(guide->IsComplateGuide(1));
  EXPECT_TRUE(guide->IsComplateGuide(2));
  EXPECT_GE(walked.size(), 4u);
  EXPECT_EQ(powerBoxOpened, power < 5) << "the power counter's step opens the power box only when power is short";
  EXPECT_EQ(last, "UIMainStoryView Body/listStory/Viewport/Content/UIItemMainStory/groupFind/btnStart");
  // The last tap was on 开始调查 itself: the first case opens.
  game->AdvanceSeconds(2);
  EXPECT_TRUE(game->IsVisible("**/UIOpearLoadingView").value_or(false) ||
              game->IsVisible("**/UIOperaView").value_or(false));
}

// Power: full (a first start), and one short of it.
INSTANTIATE_TEST_SUITE_P(Power, GuideWalk, ::testing::Values(5, 4));

}  // namespace
