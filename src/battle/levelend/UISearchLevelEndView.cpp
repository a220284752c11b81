/*
 * Shows the end of a search game: result, reward and the experience bar moving from the old value
 * to the new one. RefreshInfo waits for the atlas, draws the bar as it stood before the game and
 * then lets PlayExp animate it, so this order must be kept. Both read the shared
 * SearchLevelEndController, with the Last values as the start and the Cur values as the goal. The
 * two buttons lead to CloseWith, which leaves or restarts after the view has closed.
 */
#include "battle/levelend/UISearchLevelEndView.h"

#include "battle/levelend/LevelEndTools.h"
#include "battle/room/RoomManager.h"
#include "battle/levelend/SearchLevelEndController.h"
#include "foundation/GameConfig.h"
#include "foundation/RoomHost.h"
#include "foundation/GameTool.h"
#include "platform/assets/SpriteAtlas.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerInfo.h"
#include "tables/TableDataError.h"
#include "tables/modules/SearchLevelDataModule.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kWinTitle = "UI_ZJM_hengfu_01_01";
constexpr const char* kLoseTitle = "UI_YXJS_hengfu_01";
constexpr const char* kWinTopColor = "FBF7D2FF";
constexpr const char* kLoseTopColor = "9AAEB0FF";
// The power a search game costs.
constexpr int kSearchPower = 1;

// The share of the level's experience as 0 to 1: 40 of 160 gives 0.25, and 200 of 160 is cut to 1.
// A missing level or a full value of 0 or less gives 0, which also avoids dividing by zero.
float Ratio(int exp, const std::shared_ptr<SearchLevelDataItem>& level) {
  const int full = level ? level->DataTemp->LevelUpExp : 0;
  return full > 0 ? std::clamp(static_cast<float>(exp) / static_cast<float>(full), 0.f, 1.f) : 0.f;
}

std::string DifficultName(const std::shared_ptr<SearchLevelDataItem>& level) {
  return level ? level->DataTemp->DifficultName.str() : std::string();
}

}  // namespace

UISearchLevelEndView::UISearchLevelEndView() {
  Bind(lblDes, "lblDes");
  Bind(picTitle, "picTitle");
  Bind(picTopBG, "picTopBG");
  Bind(picSlider, "picSlider");
  Bind(lblSlider, "lblSlider");
  Bind(lblDifficult, "lblDifficult");
  Bind(groupReward, "groupReward");
  Bind(groupLose, "groupLose");
  Bind(btnRestart, "btnRestart");
  Bind(btnBack, "btnBack");
  Bind(lblLoseText, "lblLoseText");
}

void UISearchLevelEndView::InitView() {
  UIBase::InitView();
  rewardItems = {GetChildElement<platform::Node>("RewardItem1"),
                 GetChildElement<platform::Node>("RewardItem2")};
  GameTool::SetBtnFunc(btnBack, [this] { OnClickBack(); });
  GameTool::SetBtnFunc(btnRestart, [this] { OnClickRestart(); });
}

void UISearchLevelEndView::Open(const UIValues& /*values*/) {
  closing_ = false;
  routines_.Start(RefreshInfo(), "the search end information");
}

void UISearchLevelEndView::Close() {
  // Stops a bar that is still moving, so the tween does not go on drawing into a closed view.
  expTween_.Kill();
}

// Rounds to the nearest whole percent: a fill of 0.256 becomes 26%.
std::string UISearchLevelEndView::PercentText(float fill) {
  return std::to_string(std::lround(fill * 100.f)) + "%";
}

platform::Task<void> UISearchLevelEndView::RefreshInfo() {
  SearchLevelEndController* end = SearchLevelEndController::Current();
  RoomManager* room = end ? end->Room() : nullptr;
  if (end == nullptr) {
    platform::Log::Error("UISearchLevelEndView: no SearchLevelEndController; the view stays empty");
    co_return;
  }
  // A room that is already gone counts as a loss.
  const bool win = room && room->GameResult == GameResult::Win;
  LevelEndTools::PlaySound(win ? SoundName::Success : SoundName::Failed);
  LevelEndTools::SetShown(groupLose, !win);
  LevelEndTools::SetShown(groupReward, win);

  // Held across the wait for the atlas, during which the view may be destroyed; the members are
  // used again only after the check.
  platform::Ref<UISearchLevelEndView> self = this;
  const platform::SpriteAtlasRef atlas =
      co_await LevelEndTools::LoadAtlas(GameConfig::AtlasEndView, "UISearchLevelEndView");
  if (!self) co_return;

  // The bar starts where the game found it: the level played and its own scale.
  if (lblDifficult) lblDifficult->SetText(DifficultName(end->LastLevelData));
  // This also sets the starting point of the animation, since PlayExp reads the fill back from the
  // slider.
  SetFill(Ratio(end->LastExp, end->LastLevelData), false);

  if (lblDes) lblDes->SetText(win ? "成功！" : "失败！");
  if (picTitle && atlas) {
    if (platform::SpriteRef sprite = atlas->GetSprite(win ? kWinTitle : kLoseTitle))
      picTitle->SetSprite(sprite);
  }
  if (picTopBG) picTopBG->color = GameTool::HexToColor(win ? kWinTopColor : kLoseTopColor);
  if (lblLoseText) {
    auto [found, total] = LevelEndTools::FoundOfTotal(room);
    lblLoseText->SetText(LevelEndTools::PickLine(win ? GameConfig::ListWinExcitationText()
                                                     : LevelEndTools::LoseLines(found, total)));
  }
  // The bar is set going before the reward is awaited, so it does not have to wait for the reward
  // items.
  PlayExp();
  // The reward belongs to the level that was played, not to one just reached. Without that row
  // there is nothing to fill in.
  if (!end->LastLevelData) co_return;
  tsl::ordered_map<int, int> reward;
  try {
    // A bad reward entry in the table throws. It is logged and the reward stays empty, so the rest
    // of the view remains usable and no reward item is shown.
    reward = end->LastLevelData->GetReward();
  } catch (const TableDataError& error) {
    platform::Log::Error("UISearchLevelEndView: the reward cannot be shown: {}", error.what());
  }
  co_await LevelEndTools::FillRewardItems(rewardItems, std::move(reward));
}

void UISearchLevelEndView::SetFill(float fill, bool isMax) {
  if (picSlider) picSlider->fillAmount = fill;
  if (lblSlider) lblSlider->SetText(isMax ? "MAX" : PercentText(fill));
}

// Within one level the bar moves to the new share. On a level-up it runs to 100%, then drops to 0%
// under the new level's name.
void UISearchLevelEndView::PlayExp() {
  SearchLevelEndController* end = SearchLevelEndController::Current();
  platform::Engine* engine = platform::Engine::Get();
  if (end == nullptr || engine == nullptr) return;
  const bool levelUp = end->LastLevelData && end->CurLevelData &&
                       end->LastLevelData->DataTemp->Difficult < end->CurLevelData->DataTemp->Difficult;
  // The maximum is asked for only when no level was gained. The label then reads MAX from the
  // first frame, even while the bar is still moving.
  const bool isMax = !levelUp && end->IsMax();
  const float from = picSlider ? picSlider->fillAmount : 0.f;
  const float to = levelUp ? 1.f : Ratio(end->CurExp, end->CurLevelData);
  std::string newName = DifficultName(end->CurLevelData);
  platform::Ref<UISearchLevelEndView> self = this;
  // An earlier run is stopped first, or two tweens would write to the same bar.
  expTween_.Kill();
  SetFill(from, isMax);
  // The time is the distance divided by the speed, so the bar moves at the same pace for small and
  // large gains: from 0.25 to 0.75 takes 0.5 / kSliderSpeed seconds. The callbacks hold a handle
  // to the view and a copy of the new name, so they need no controller later.
  expTween_ = engine->Tweens()
                  .FromTo(
                      [self, isMax](float fill) {
                        if (self) self->SetFill(fill, isMax);
                      },
                      from, to, std::abs(to - from) / kSliderSpeed)
                  .SetEase(platform::Ease::Linear)
                  .OnComplete([self, levelUp, newName] {
                    if (!self || !levelUp) return;
                    self->SetFill(0.f, false);
                    if (self->lblDifficult) self->lblDifficult->SetText(newName);
                  });
}

void UISearchLevelEndView::OnClickBack() {
  if (!closing_) CloseWith(0);
}

void UISearchLevelEndView::OnClickRestart() {
  if (closing_) return;
  // A search game costs one power, the retry too: short of it, the power box, which retries once it is added.
  PlayerInfo* player = LevelEndTools::Player();
  // A missing profile is treated like missing power and leads to the power box.
  if (player && player->IsHaveRes(static_cast<int>(GameItemType::Power), kSearchPower)) {
    CloseWith(1);
    return;
  }
  platform::Ref<UISearchLevelEndView> self = this;
  LevelEndTools::ShowNoPowerTip([self] {
    // The view may have been closed or destroyed while the box was open, so both are checked
    // before the retry.
    if (self && !self->closing_) self->CloseWith(1);
  });
}

void UISearchLevelEndView::CloseWith(int index) {
  closing_ = true;
  closeIndex = index;
  SearchLevelEndController* end = SearchLevelEndController::Current();
  RoomManager* room = end ? end->Room() : nullptr;
  // Copied before the close, because the controller holds the room only weakly and the room may be
  // gone when the callback runs. Without a room the id is 0.
  const int chapterId = room ? room->ChapterID : 0;
  UIManager::getInstance().Close<UISearchLevelEndView>([index, chapterId] {
    RoomHost* game = RoomHost::Instance();
    if (game == nullptr) return;
    if (index == 0) {
      game->BattleRelease(false, true);
      return;
    }
    game->BattleRelease(false, false);
    // The restart comes after the release of the old battle. Only the chapter is carried over;
    // game and level are passed as -1.
    game->RestartGame(chapterId, -1, -1, GameType::SearchLevel);
  });
}
