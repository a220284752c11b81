/*
 * Asks a player whose time ran out whether to go on, and turns the answer into more time, a
 * rewarded video or the end of the game. Opening keeps the handed battle controller, shows the
 * offer panel and fills in its numbers. Using the item closes the view, while quitting swaps the
 * offer for a question: No returns to the offer, Yes closes the view and then ends the game. busy_
 * blocks taps during these changes and is released by the callbacks given to PlayPanel, or by the
 * next opening.
 */
#include "battle/levelend/UIResurrectionView.h"

#include "battle/room/ActorBattleData.h"
#include "battle/level/BattleManager.h"
#include "battle/view/BattleController.h"
#include "battle/levelend/LevelEndTools.h"
#include "battle/level/LevelManager.h"
#include "battle/room/RoomManager.h"
#include "foundation/GameConfig.h"
#include "foundation/RoomHost.h"
#include "foundation/SavePoints.h"
#include "foundation/GameTool.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Animator.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/NodeTweens.h"
#include "platform/ui/Text.h"
#include "player/PlayerInfo.h"
#include "tables/DataModuleManger.h"
#include "tables/modules/ItemDataModule.h"
#include "ui/AnimationPlayTools.h"
#include "ui/UIManager.h"

#include <fmt/format.h>

#include <memory>

namespace {

constexpr int kAddTime = static_cast<int>(GameItemType::ItemAddTime);
constexpr int kPower = static_cast<int>(GameItemType::Power);

}  // namespace

UIResurrectionView::UIResurrectionView() {
  Bind(lblPrompt, "lblPrompt");
  Bind(lblNum, "lblNum");
  Bind(btnUse, "btnUse");
  Bind(btnBuy, "btnBuy");
  Bind(btnQuit, "btnQuit");
  Bind(btnYes, "btnYes");
  Bind(btnNo, "btnNo");
  Bind(lblPowerNum, "lblPowerNum");
  Bind(lblFindCount, "lblFindCount");
  Bind(lblExcitation, "lblExcitation");
  Bind(picX1, "picX1");
  Bind(picX2, "picX2");
  Bind(picCloseMask, "picCloseMask");
  Bind(infoAnimator, "infoAnimator");
  Bind(tipsAnimator, "tipsAnimator");
  Bind(targetAnimator, "targetAnimator");
}

void UIResurrectionView::InitView() {
  UIBase::InitView();
  GameTool::SetBtnFunc(btnUse, [this] { OnClickUse(); });
  GameTool::SetBtnFunc(btnBuy, [this] { OnClickBuy(); });
  GameTool::SetBtnFunc(btnQuit, [this] { OnClickQuit(); });
  GameTool::SetBtnFunc(btnYes, [this] { OnClickYes(); });
  GameTool::SetBtnFunc(btnNo, [this] { OnClickNo(); });
  platform::Engine* engine = platform::Engine::Get();
  if (engine == nullptr) return;
  // The clock's glow turns and the item breathes while the question is asked.
  if (auto* energy = GetChildElement<platform::Node>("picEnergyGlow")) {
    // One full turn takes 6 seconds. The even speed and the restart after exactly 360 degrees hide
    // the seam between two loops.
    energyTween = platform::NodeTweens::DORotate(engine->Tweens(), *energy, -360.f, 6.f)
                      .SetEase(platform::Ease::Linear)
                      .SetLoops(-1, platform::LoopType::Restart);
    // Both tweens are created paused; PlayDecorations starts them when the question appears.
    energyTween.Pause();
  }
  if (auto* item = GetChildElement<platform::Node>("picItemIcon")) {
    // Yoyo runs each second loop backwards: 0.6 seconds up to 1.12, then 0.6 seconds down again.
    itemTween = platform::NodeTweens::DOScale(engine->Tweens(), *item, 1.12f, 0.6f)
                    .SetEase(platform::Ease::InOutQuad)
                    .SetLoops(-1, platform::LoopType::Yoyo);
    itemTween.Pause();
  }
}

void UIResurrectionView::Open(const UIValues& values) {
  // Cleared first, so that an opening without a controller does not go on using the one from an
  // earlier round.
  screen_ = nullptr;
  if (!values.empty())
    if (BattleController* const* handed = std::any_cast<BattleController*>(&values.front())) screen_ = *handed;
  busy_ = false;
  LevelEndTools::SetShown(tipsAnimator, false);
  LevelEndTools::SetShown(picCloseMask, false);
  ShowOffer();
  Refresh();
}

void UIResurrectionView::Close() {
  // The tweens loop without end, so they are paused here or they would keep running behind the
  // closed view.
  PlayDecorations(false);
}

// Puts the offer into its starting state, both on opening and when the player answers No, so it
// also undoes what the question changed: the crosses, the moving decorations and the hidden quit
// button.
void UIResurrectionView::ShowOffer() {
  // The panel is made visible before its animation is asked for, because PlayPanel skips the
  // animation of an inactive node.
  LevelEndTools::SetShown(infoAnimator, true);
  PlayPanel(infoAnimator, true, nullptr);
  PlayDecorations(false);
  LevelEndTools::SetShown(picX1, false);
  LevelEndTools::SetShown(picX2, false);
  LevelEndTools::SetShown(btnQuit, true);
  PlayPanel(targetAnimator, true, nullptr);
}

void UIResurrectionView::Refresh() {
  RoomManager* room = screen_ ? screen_->Room() : nullptr;
  PlayerInfo* player = LevelEndTools::Player();
  if (lblFindCount) {
    auto [found, total] = LevelEndTools::FoundOfTotal(room);
    lblFindCount->SetText(fmt::format("{0}/{1}", found, total));
  }
  if (lblPowerNum)
    lblPowerNum->SetText(
        fmt::format("{0}/{1}", player ? player->GetResNum(kPower) : 0, GameConfig::MaxAddPower));

  const int count = player ? player->GetResNum(kAddTime) : 0;
  auto item = LevelEndTools::ItemRow(kAddTime);
  const std::string name = item ? item->DataTemp->ItemName.str() : std::string();
  // The stock decides the whole offer. With 3 items the view says to use one, shows a stock of 3
  // and the use button; with 0 it offers to get one, shows 1 and the buy button.
  isUse = count > 0;
  if (lblPrompt) lblPrompt->SetText((isUse ? "使用一个" : "购买一个") + name);
  if (lblNum) lblNum->SetText(isUse ? fmt::format("库存：{0}", count) : std::string("1"));
  LevelEndTools::SetShown(btnUse, isUse);
  LevelEndTools::SetShown(btnBuy, !isUse);

  if (room && lblExcitation) {
    // Chapter 3 with game 7 gives the key 307.
    const int key = room->ChapterGameId + room->ChapterID * 100;
    lblExcitation->SetText(fmt::format("有大约{0}位侦探为这个案子付出了更多的时间。",
                                       LevelEndTools::RoughCount(GetShowActorNum(room->GameType, key))));
  }
}

// There is one slot per game type. If key 307 has drawn a number, key 308 replaces it, and coming
// back to 307 draws anew. A remembered number of 0 counts as not drawn yet. The map is static, so
// it outlives the view, and it is filled from GameConfig while it is empty.
int UIResurrectionView::GetShowActorNum(GameType gameType, int key) {
  if (LoseShowActorNum.empty()) LoseShowActorNum = GameConfig::LoseShowActorNum();
  auto remembered = LoseShowActorNum.find(gameType);
  if (remembered != LoseShowActorNum.end() && remembered->second.first == key &&
      remembered->second.second != 0)
    return remembered->second.second;
  const int number =
      platform::Random::Range(GameConfig::ShowActorNumRange[0], GameConfig::ShowActorNumRange[1]);
  LoseShowActorNum[gameType] = {key, number};
  return number;
}

void UIResurrectionView::PlayDecorations(bool isPlay) {
  for (platform::Tween* tween : {&energyTween, &itemTween}) {
    if (isPlay)
      tween->Play();
    else
      tween->Pause();
  }
}

// A panel without the animation component, or one that is not active, runs done at once. Callers
// depend on this: their callbacks close the view or clear busy_, and without the call the view
// would stay locked.
void UIResurrectionView::PlayPanel(platform::Animator* panel, bool isOpen, std::function<void()> done) {
  auto* tools = panel ? panel->GetNode()->GetComponent<::AnimationPlayTools>() : nullptr;
  if (tools == nullptr || !panel->GetNode()->ActiveInHierarchy()) {
    if (done) done();
    return;
  }
  if (isOpen)
    tools->OnPlayOpen(std::move(done));
  else
    tools->OnPlayClose(std::move(done));
}

void UIResurrectionView::OnClickUse() {
  if (busy_ || !isUse) return;
  BattleController* screen = screen_;
  RoomManager* room = screen ? screen->Room() : nullptr;
  ActorBattleData* self = room ? room->GetActorData(room->PlayerId()) : nullptr;
  BattleManager* battle = screen ? screen->Battle() : nullptr;
  // Checked before the item is used, so that none is spent when there is no player data or no
  // battle whose time could be read afterwards.
  if (self == nullptr || battle == nullptr) return;
  self->UseItem(kAddTime, self->ID());
  // Nobody served the item (no battle screen to add the time): the offer stays,
  // or the game would stand at 0 with no way on.
  if (battle->GameTime <= 0) {
    platform::Log::Warning("UIResurrectionView: the add-time item added no time; the offer stays");
    Refresh();
    return;
  }
  busy_ = true;
  // Two panels close side by side, and the view may go only after the second has finished. The
  // count is shared through a pointer because the lambda is copied for each panel; a plain
  // captured number would reach 1 in each copy and never 2.
  auto closed = std::make_shared<int>(0);
  auto closeWhenBoth = [closed] {
    if (++*closed == 2) UIManager::getInstance().Close<UIResurrectionView>();
  };
  PlayPanel(infoAnimator, false, closeWhenBoth);
  PlayPanel(targetAnimator, false, closeWhenBoth);
}

void UIResurrectionView::OnClickBuy() {
  if (busy_) return;
  platform::Ref<UIResurrectionView> view = this;
  LevelEndTools::ShowVideo("GetClock", [view] {
    // The item is paid and saved even if the view has gone in the meantime; only the redraw needs
    // it. With the new item in stock, Refresh switches the offer from buy to use.
    if (PlayerInfo* player = LevelEndTools::Player()) player->AddRes(kAddTime, 1, true);
    SavePoints::SavePoint("the video's add-time item");
    if (view && view->GetNode()->ActiveInHierarchy()) view->Refresh();
  });
}

void UIResurrectionView::OnClickQuit() {
  if (busy_) return;
  // Set before PlayPanel, since the callback may run at once and clear it; setting it afterwards
  // would leave the buttons blocked.
  busy_ = true;
  LevelEndTools::SetShown(picCloseMask, true);
  platform::Ref<UIResurrectionView> view = this;
  PlayPanel(infoAnimator, false, [view] {
    if (!view) return;
    LevelEndTools::SetShown(view->picCloseMask, false);
    LevelEndTools::SetShown(view->infoAnimator, false);
    LevelEndTools::SetShown(view->tipsAnimator, true);
    PlayPanel(view->tipsAnimator, true, nullptr);
    view->PlayDecorations(true);
    LevelEndTools::SetShown(view->picX1, true);
    LevelEndTools::SetShown(view->picX2, true);
    // Quit is hidden while the question stands; ShowOffer brings it back.
    LevelEndTools::SetShown(view->btnQuit, false);
    view->busy_ = false;
  });
  PlayPanel(targetAnimator, true, nullptr);
}

void UIResurrectionView::OnClickNo() {
  if (busy_) return;
  busy_ = true;
  LevelEndTools::SetShown(picCloseMask, true);
  platform::Ref<UIResurrectionView> view = this;
  PlayPanel(tipsAnimator, false, [view] {
    if (!view) return;
    LevelEndTools::SetShown(view->picCloseMask, false);
    // The question is hidden only after its closing animation has ended, then the offer is built
    // up again.
    LevelEndTools::SetShown(view->tipsAnimator, false);
    view->ShowOffer();
    view->busy_ = false;
  });
}

void UIResurrectionView::OnClickYes() {
  if (busy_) return;
  // Not cleared again in this handler, because the view is on its way out. The next Open resets
  // it.
  busy_ = true;
  auto closed = std::make_shared<int>(0);
  auto closeWhenBoth = [closed] {
    if (++*closed < 2) return;
    // The game is ended from the close callback, after the view is done, and the callback captures
    // nothing of the view.
    UIManager::getInstance().Close<UIResurrectionView>([] {
      if (RoomHost* rooms = RoomHost::Instance()) rooms->EndGame(true);
    });
  };
  PlayPanel(tipsAnimator, false, closeWhenBoth);
  PlayPanel(targetAnimator, false, closeWhenBoth);
}
