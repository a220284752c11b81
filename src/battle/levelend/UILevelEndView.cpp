/*
 * Shows the result of a finished find level and carries out the player's choice of what comes
 * next. Opening starts two independent routines, one for the result, texts and reward and one for
 * the clue list, and both read the shared LevelEndController. The button handlers check power
 * where the next step needs it and end in CloseWith, which copies the ids out of the controller
 * and passes them to AfterClose once the view is closed. Opening resets closing_ and videoPaid_,
 * which keep a repeated tap or reward from acting twice.
 */
#include "battle/levelend/UILevelEndView.h"

#include "battle/levelend/LevelEndController.h"
#include "battle/levelend/LevelEndHooks.h"
#include "battle/levelend/LevelEndTools.h"
#include "foundation/GameConfig.h"
#include "foundation/GameTool.h"
#include "foundation/RoomHost.h"
#include "foundation/SavePoints.h"
#include "platform/assets/SpriteAtlas.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerInfo.h"
#include "tables/modules/ChapterGameDataModule.h"
#include "ui/UIManager.h"

#include <string>

namespace {

constexpr const char* kWinInfoBg = "UI_TC_tanchuang_04";
constexpr const char* kWinTitle = "UI_ZJM_hengfu_01_01";
constexpr const char* kLoseInfoBg = "UI_TC_tanchuang_04_02";
constexpr const char* kLoseTitle = "UI_YXJS_hengfu_01";
constexpr int kPower = static_cast<int>(GameItemType::Power);
constexpr int kGold = static_cast<int>(GameItemType::Gold);

// A game without a table row counts as costing 0 power.
int EnergyUse(int chapterGameId) {
  auto row = LevelEndTools::ChapterGameRow(chapterGameId);
  return row ? row->DataTemp->EnergyUse : 0;
}

// Without a player profile the answer is no, so the callers show the power box instead of going
// on.
bool HasPower(int chapterGameId) {
  PlayerInfo* player = LevelEndTools::Player();
  return player && player->IsHaveRes(kPower, EnergyUse(chapterGameId));
}

// A missing image, atlas or sprite leaves the picture as it was, so the texts and the reward still
// appear when the atlas fails to load.
void SetSprite(platform::Image* image, const platform::SpriteAtlasRef& atlas, const char* name) {
  if (image == nullptr || !atlas) return;
  if (platform::SpriteRef sprite = atlas->GetSprite(name)) image->SetSprite(sprite);
}

}  // namespace

UILevelEndView::UILevelEndView() {
  Bind(btnTrue, "btnTrue");
  Bind(btnRestart, "btnRestart");
  Bind(btnBack, "btnBack");
  Bind(btnVideo, "btnVideo");
  Bind(picTitle, "picTitle");
  Bind(picInfoBg, "picInfoBg");
  Bind(lblDes, "lblDes");
  Bind(lblLoseText, "lblLoseText");
  Bind(groupReward, "groupReward");
  Bind(groupReceived, "groupReceived");
  Bind(groupLose, "groupLose");
  Bind(GroupSpecialClues, "GroupSpecialClues");
  Bind(content, "content");
}

void UILevelEndView::InitView() {
  UIBase::InitView();
  // Emptied first so that a second run does not append the same nodes again. The order matters:
  // the first reward entry goes to RewardItem1, the second to RewardItem2.
  rewardItems.clear();
  for (int i = 1; i <= kRewardItemCount; ++i)
    rewardItems.push_back(GetChildElement<platform::Node>("RewardItem" + std::to_string(i)));
  GameTool::SetBtnFunc(btnTrue, [this] { OnClickTrue(); });
  GameTool::SetBtnFunc(btnRestart, [this] { OnClickRestart(); });
  GameTool::SetBtnFunc(btnBack, [this] { OnClickBack(); });
  GameTool::SetBtnFunc(btnVideo, [this] { OnClickVideo(); });
}

void UILevelEndView::Open(const UIValues& /*values*/) {
  closing_ = false;
  videoPaid_ = false;
  // CloseWith hides this button, so a view that is opened again has to bring it back.
  LevelEndTools::SetShown(btnBack, true);
  routines_.Start(RefreshInfo(), "the level-end information");
  routines_.Start(RefreshSpecialClues(), "the level-end clues");
}

platform::Task<void> UILevelEndView::RefreshInfo() {
  LevelEndController* end = LevelEndController::Current();
  if (end == nullptr) {
    platform::Log::Error("UILevelEndView: no LevelEndController; the view stays empty");
    co_return;
  }
  const bool win = end->GameResult() == GameResult::Win;
  const int chapterGameId = end->ChapterGameID();
  LevelEndTools::SetShown(groupLose, !win);
  LevelEndTools::SetShown(btnRestart, !win);
  LevelEndTools::SetShown(btnTrue, win);
  // Until the atlas is in, nothing of the other result may show.
  LevelEndTools::SetShown(groupReward, false);
  LevelEndTools::SetShown(groupReceived, false);
  LevelEndTools::SetShown(btnVideo, false);

  // The view can be destroyed while the atlas loads. The handle tells this after the wait, and no
  // member may be touched before it is checked.
  platform::Ref<UILevelEndView> self = this;
  const platform::SpriteAtlasRef atlas =
      co_await LevelEndTools::LoadAtlas(GameConfig::AtlasEndView, "UILevelEndView");
  if (!self) co_return;

  const bool alone = end->BattleType() == BattleType::PVE;
  if (win) {
    LevelEndTools::PlaySound(SoundName::Success);
    if (lblDes) lblDes->SetText("成功！");
    // A game completed before shows the received group in place of the reward, so exactly one of
    // the two groups is visible after a win.
    LevelEndTools::SetShown(groupReceived, end->IsComplete);
    LevelEndTools::SetShown(groupReward, !end->IsComplete);
    // The video doubles the reward's gold: without gold it would pay nothing.
    LevelEndTools::SetShown(btnVideo, !end->IsComplete && VideoGold(chapterGameId) > 0);
    SetSprite(picInfoBg, atlas, kWinInfoBg);
    SetSprite(picTitle, atlas, kWinTitle);
    if (alone) LevelEndTools::LogEvent("Game_Story_Success", std::to_string(chapterGameId));
    if (lblLoseText) lblLoseText->SetText(LevelEndTools::PickLine(GameConfig::ListWinExcitationText()));
    auto row = end->GetCurChapterGameData();
    // The filling is awaited last, so the pictures and texts of the win are already in place while
    // it runs.
    if (!end->IsComplete && row) co_await LevelEndTools::FillRewardItems(rewardItems, row->dicReward);
  } else {
    LevelEndTools::PlaySound(SoundName::Failed);
    if (lblDes) lblDes->SetText("失败！");
    SetSprite(picInfoBg, atlas, kLoseInfoBg);
    SetSprite(picTitle, atlas, kLoseTitle);
    if (alone) LevelEndTools::LogEvent("Game_Story_False", std::to_string(chapterGameId));
    if (lblLoseText) {
      auto [found, total] = LevelEndTools::FoundOfTotal(end->Room());
      lblLoseText->SetText(LevelEndTools::PickLine(LevelEndTools::LoseLines(found, total)));
    }
  }
}

// The clue group is shown only for a win whose chapter has at least one icon. A missing controller
// counts as no win.
platform::Task<void> UILevelEndView::RefreshSpecialClues() {
  LevelEndController* end = LevelEndController::Current();
  const bool win = end && end->GameResult() == GameResult::Win;
  LevelEndTools::SetShown(GroupSpecialClues, win);
  if (!win) co_return;
  auto icons = LevelEndTools::GetChapterSpecialIcon(end->ChapterId());
  if (icons.empty()) {
    LevelEndTools::SetShown(GroupSpecialClues, false);
    co_return;
  }
  co_await UISpecialCluesItem::FillList(content, listItem, end->ChapterId(), std::move(icons));
}

// A row with 50 gold gives 100. No row, or a reward without gold, gives 0, and RefreshInfo then
// keeps the video button hidden.
int UILevelEndView::VideoGold(int chapterGameId) {
  auto row = LevelEndTools::ChapterGameRow(chapterGameId);
  if (!row) return 0;
  auto gold = row->dicReward.find(kGold);
  return gold == row->dicReward.end() ? 0 : 2 * gold->second;
}

void UILevelEndView::OnClickTrue() {
  if (closing_) return;
  // closeIndex only records the choice here; what follows the close is decided by the index handed
  // to CloseWith.
  closeIndex = 0;
  LevelEndController* end = LevelEndController::Current();
  const int next = end ? end->NextChapterGameId() : -1;
  // -1 means there is no next game, so no power is asked for. When power is short the view stays
  // open and nothing is passed to the power box, so the player has to tap again afterwards.
  if (next != -1 && !HasPower(next)) {
    LevelEndTools::ShowNoPowerTip(nullptr);
    return;
  }
  CloseWith(0);
}

void UILevelEndView::OnClickRestart() {
  LevelEndController* end = LevelEndController::Current();
  // A retry exists only for a game played alone; in other battle types the tap does nothing.
  if (closing_ || end == nullptr || end->BattleType() != BattleType::PVE) return;
  if (HasPower(end->ChapterGameID())) {
    Retry();
    return;
  }
  platform::Ref<UILevelEndView> self = this;
  // The box may outlast this view, hence the handle. Retry tests closing_ once more, because
  // another button may have closed the view while the box was open.
  LevelEndTools::ShowNoPowerTip([self] {
    if (self) self->Retry();
  });
}

void UILevelEndView::Retry() {
  if (closing_) return;
  closeIndex = 1;
  CloseWith(1);
}

void UILevelEndView::OnClickBack() {
  if (closing_) return;
  LevelEndController* end = LevelEndController::Current();
  if (end && end->GameResult() == GameResult::Win) {
    LevelEndHooks& hooks = LevelEndTools::Hooks;
    // Going back after a win reports the finished game to the save hook before the close begins.
    // The hook is optional and is skipped when nobody has set it.
    if (hooks.SaveComplateChapterGameData)
      hooks.SaveComplateChapterGameData(end->ChapterId(), end->ChapterGameID());
  }
  closeIndex = 2;
  CloseWith(2);
}

void UILevelEndView::OnClickVideo() {
  if (videoPaid_ || closing_) return;
  LevelEndController* end = LevelEndController::Current();
  // The amount is fixed before the video starts, so the reward callback does not depend on the
  // controller still describing this game.
  const int gold = end ? VideoGold(end->ChapterGameID()) : 0;
  platform::Ref<UILevelEndView> self = this;
  LevelEndTools::ShowVideo("LevelEndVideo", [self, gold] {
    // One video pays once, even when the provider reports the reward twice.
    if (!self || self->videoPaid_) return;
    self->videoPaid_ = true;
    if (PlayerInfo* player = LevelEndTools::Player()) player->AddRes(kGold, gold, true);
    // The save point follows the payment so that the added gold is part of it.
    SavePoints::SavePoint("the level-end video's gold");
    LevelEndTools::SetShown(self->btnVideo, false);
  });
}

// Each way out ends here. closing_ is set first, which makes the button handlers ignore further
// taps, and the ids are copied before the close, so AfterClose needs neither the view nor the
// controller. Without a controller the ids are 0 and 0, and the level is -1.
void UILevelEndView::CloseWith(int index) {
  closing_ = true;
  LevelEndTools::SetShown(btnBack, false);
  LevelEndController* end = LevelEndController::Current();
  const int chapterId = end ? end->ChapterId() : 0;
  const int chapterGameId = end ? end->ChapterGameID() : 0;
  const int levelId = end ? end->FirstLevelId() : -1;
  UIManager::getInstance().Close<UILevelEndView>(
      [index, chapterId, chapterGameId, levelId] { AfterClose(index, chapterId, chapterGameId, levelId); });
}

// Static because it runs after the close and must not rely on the view. Without a RoomHost nothing
// follows.
void UILevelEndView::AfterClose(int index, int chapterId, int chapterGameId, int levelId) {
  RoomHost* game = RoomHost::Instance();
  if (game == nullptr) return;
  switch (index) {
    case 0:
      game->BattleRelease(true, false);
      break;
    case 1:
      // The old battle is released before the same game starts again; in the other order the
      // release would come after the new start.
      game->BattleRelease(false, false);
      game->RestartGame(chapterId, chapterGameId, levelId, GameType::FindLevel);
      break;
    default:
      game->BattleRelease(false, true);
      break;
  }
}
