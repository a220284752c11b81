/*
 * Runs the battle clock, the round's pauses, the penalty countdown and the player's item use, and
 * passes the results to the battle view. The time left is kept in the BattleManager:
 * BattleTimeChange sets it and starts a tween from it, and the tween's frames step it down through
 * OnTimeFrame. Pause requests meet in ApplyPause, which holds or resumes that tween. View, round
 * and room are borrowed and may be null, so methods look them up on each call. SetRound has to
 * come before SetBattleType, which reads the room.
 */
#include "battle/view/BattleController.h"

#include "battle/level/BattleManager.h"
#include "battle/level/LevelItem.h"
#include "battle/level/LevelManager.h"
#include "battle/room/RoomManager.h"
#include "battle/view/UIBattleView.h"
#include "battle/view/UIBottomMarkItem.h"
#include "battle/level/UIFindMarkItem.h"
#include "battle/search/SearchElement.h"
#include "battle/search/SearchLevel.h"
#include "foundation/EventManager.h"
#include "foundation/EventNames.h"
#include "foundation/GameConfig.h"
#include "foundation/ControllerManager.h"
#include "foundation/GameManager.h"
#include "foundation/RoomHost.h"
#include "foundation/GameServices.h"
#include "foundation/GameTool.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Tweener.h"
#include "player/PlayerInfo.h"
#include "player/PlayerStages.h"
#include "tables/DataModuleManger.h"
#include "tables/modules/ChaptersDataModule.h"
#include "tables/modules/ItemDataModule.h"
#include "ui/UIManager.h"

#include <algorithm>

// Undoes whatever still holds this pointer: both sets of event handlers, the tween whose setter
// captures it, the penalty routine, and last the view, which can outlive the round.
BattleController::~BattleController() {
  UnRegister();
  ViewClose();
  TimeTweener.Kill();
  yieldClose.Stop();
  if (UIBattleView* view = battleView.Get()) view->ForgetController(this);
}

platform::Task<void> BattleController::OpenView() {
  // Nothing of this controller is touched once the view is open: a round
  // released meanwhile has taken it with it.
  UIValues values;  // named: a braced temporary in a co_await trips the compiler
  // UIBattleView::Open reads the first value back with any_cast, which needs the exact type, so it
  // must be stored as a BattleController*.
  values.emplace_back(this);
  co_await UIManager::getInstance().Open<UIBattleView>(std::move(values));
}

// Starts a round with no pause left over. The chapter row is cleared before the early return, so a
// versus or search round cannot keep the row of an earlier story round.
void BattleController::SetBattleType(::BattleType battleType) {
  IsGamePause = false;
  pauseAsked_ = false;
  IsPauseForNet = false;
  BattleType = battleType;
  ChaptersDataItem = nullptr;
  RoomManager* room = room_;
  if (room == nullptr || battleType != ::BattleType::PVE || room->GameType != GameType::FindLevel) return;
  if (auto chapters = DataModuleManger::getInstance().GetDataModule<ChaptersDataModule>())
    ChaptersDataItem = chapters->GetData(room->ChapterID);
}

// The flag keeps a second call from subscribing again; handled twice, one use of add-time would
// cost two items.
void BattleController::ViewOpen() {
  if (viewOpen_) return;
  viewOpen_ = true;
  EventManager::ActionOnUseGameItem.Add(
      GameAction<int, int, int>::Bind(this, &BattleController::OnActionOnUseGameItem));
  EventManager::ActionOnBattleEnd.Add(GameAction<>::Bind(this, &BattleController::OnActionOnBattleEnd));
}

void BattleController::ViewClose() {
  if (!viewOpen_) return;
  viewOpen_ = false;
  EventManager::ActionOnUseGameItem.Remove(
      GameAction<int, int, int>::Bind(this, &BattleController::OnActionOnUseGameItem));
  EventManager::ActionOnBattleEnd.Remove(GameAction<>::Bind(this, &BattleController::OnActionOnBattleEnd));
}

SearchLevelManager* BattleController::CurSearch() const {
  return battle_ ? battle_->SearchLevelManager.get() : nullptr;
}

SearchLevel* BattleController::CurSearchLevel() const {
  ::SearchLevelManager* search = CurSearch();
  return search ? search->CurLevel.Get() : nullptr;
}

bool BattleController::IsPlayer(int actorId) const {
  return actorId == (room_ ? room_->PlayerId() : PlayerInfo::kPlayerId);
}

// The weak pointer caches the card without keeping it alive. Once the card is gone, or SetRound
// has reset the cache, the next call searches the room again.
ActorBattleData* BattleController::Self() const {
  if (auto self = self_.lock()) return self.get();
  if (room_ == nullptr) return nullptr;
  auto at = room_->DicActorBattleData.find(room_->PlayerId());
  if (at == room_->DicActorBattleData.end()) return nullptr;
  self_ = at->second;
  return at->second.get();
}

// In versus without a current level row the id falls back to 0, giving "pvp_0"; without a room the
// value is empty.
std::string BattleController::ItemLogValue() const {
  RoomManager* room = room_;
  if (room == nullptr) return {};
  BattleManager* battle = battle_;
  if (room->BattleType == ::BattleType::PVP) {
    const auto& first = battle && battle->LevelManager ? battle->LevelManager->CurLevelDataItem : nullptr;
    return "pvp_" + std::to_string(first ? first->DataTemp->ID : 0);
  }
  return std::to_string(room->ChapterGameId);
}

static void LogItemEvent(const std::string& name, const std::string& value) {
  GameServices::Instance().LogEvent(name, value);
}

// Events aimed at another actor are ignored. CostRes is the gate for both items: when it fails,
// nothing is logged and nothing takes effect.
void BattleController::OnActionOnUseGameItem(int itemId, int /*user*/, int target) {
  if (!IsPlayer(target)) return;
  if (itemId == static_cast<int>(GameItemType::ItemTip)) {
    UseTipItem();
    return;
  }
  if (itemId != static_cast<int>(GameItemType::ItemAddTime)) return;
  PlayerInfo* player = PlayerStages::GetPlayerInfo();
  if (player == nullptr || !player->CostRes(itemId, 1)) return;
  LogItemEvent("Item_Clock_Num", ItemLogValue());
  auto items = DataModuleManger::getInstance().GetDataModule<ItemDataModule>();
  auto item = items ? items->GetData(itemId) : nullptr;
  if (!item)
    platform::Log::Warning("BattleController: no Item row {}; the add-time item adds nothing", itemId);
  // A change of 0 is still a valid call: it adds no time and restarts the countdown from the time
  // left.
  BattleTimeChange(item ? item->DataTemp->ItemSP : 0, false);
}

// View and target are checked before CostRes, so no item is spent on a hint that has nowhere to
// fly.
void BattleController::UseTipItem() {
  UIBattleView* view = battleView.Get();
  BattleManager* battle = battle_;
  IRoundLevel* level = battle ? battle->Level() : nullptr;
  platform::Node* target = level ? level->TipTarget() : nullptr;
  if (view == nullptr || target == nullptr) return;
  PlayerInfo* player = PlayerStages::GetPlayerInfo();
  if (player == nullptr || !player->CostRes(static_cast<int>(GameItemType::ItemTip), 1)) return;
  LogItemEvent("Item_Prompt_Num", ItemLogValue());
  view->ShowTipEffect(target);
}

platform::Node* BattleController::GetBottomMarkNode(int groupIndex) const {
  UIBattleView* view = battleView.Get();
  UIBottomMarkItem* mark = view ? view->GetBottomMarkItem(groupIndex) : nullptr;
  return mark ? mark->GetNode() : nullptr;
}

UIBottomSearchBase* BattleController::GetBottomSearch(int groupIndex) const {
  UIBattleView* view = battleView.Get();
  return view ? view->GetBottomSearch(groupIndex) : nullptr;
}

void BattleController::Register() {
  if (registered_) return;
  registered_ = true;
  EventManager::ActionOnHaveNetChange.Add(
      GameAction<bool>::Bind(this, &BattleController::OnActionOnHaveNetChange));
  EventManager::Add(EventNames::OnPopupBoxShow, GameEventListener::Bind(this, &BattleController::OnPopupBoxShow));
}

void BattleController::UnRegister() {
  if (!registered_) return;
  registered_ = false;
  EventManager::ActionOnHaveNetChange.Remove(
      GameAction<bool>::Bind(this, &BattleController::OnActionOnHaveNetChange));
  EventManager::Remove(EventNames::OnPopupBoxShow, GameEventListener::Bind(this, &BattleController::OnPopupBoxShow));
  // The closing of the box is no longer heard from here on, so a flag left set would let a later,
  // unrelated box resume the round.
  IsPauseForBox = false;
}

void BattleController::OnPopupBoxShow(const std::any& isShow) {
  const bool* shown = std::any_cast<bool>(&isShow);
  BattleManager* battle = battle_;
  if (shown == nullptr || battle == nullptr) return;
  if (*shown) {
    // The pause box's own question (or a second box) finds the round paused.
    // A round the network's loss stopped is still the box's to hold.
    if (pauseAsked_ || (room_ && room_->IsBattleEnd())) return;
    battle->OnBattlePause(true);  // alone only: a versus round goes on
    // Read back after the call: the box owns the pause only if the round really took it. Where it
    // did not, closing the box resumes nothing.
    IsPauseForBox = pauseAsked_;
    return;
  }
  if (!IsPauseForBox) return;
  IsPauseForBox = false;
  battle->OnBattlePause(false);
}

void BattleController::RefreshUI() {
  if (UIBattleView* view = battleView.Get()) view->Refresh(BattleType);
}

// StopTime comes first so that a pending choice of a target ends with the old picture; the
// countdown then starts again with the time unchanged.
void BattleController::OnChangeCurLevelItem() {
  StopTime();
  BattleTimeChange(0, false);
}

// With isReset, change is the new time itself, otherwise it is added to the time left. Either way
// the result stays within 0 and AllGameTime: 45 left of 60 plus 30 gives 60, and 3 left minus 5
// gives 0, which goes on to OnTimeUp.
void BattleController::BattleTimeChange(int change, bool isReset) {
  BattleManager* battle = battle_;
  if (battle == nullptr || (room_ && room_->IsBattleEnd())) return;
  // A penalty on a clock already at zero must not run the time-up a second time.
  if (change < 0 && battle->GameTime <= 0) return;
  if (change != 0) {
    battle->GameTime = std::clamp(isReset ? change : battle->GameTime + change, 0, battle->AllGameTime);
    // The clock shows the time the round has at once, also the 0 of a
    // penalty that takes the last seconds.
    if (UIBattleView* view = battleView.Get()) {
      if (battle->AllGameTime > 0)
        view->RefreshTimeSlider(static_cast<float>(battle->GameTime) / static_cast<float>(battle->AllGameTime));
      view->RefreshTime(battle->GameTime);
    }
  }
  if (battle->GameTime <= 0) {
    OnTimeUp();
    return;
  }
  // The old tween goes first, or two of them would step the same GameTime.
  TimeTweener.Kill();
  platform::Engine* engine = platform::Engine::Get();
  if (engine == nullptr) return;
  const float from = static_cast<float>(battle->GameTime);
  // Start value and duration are the same number, so the value falls by one per second: 45 runs to
  // 0 in 45 seconds.
  TimeTweener = engine->Tweens()
                    .FromTo([this](float value) { OnTimeFrame(value); }, from, 0.f, from)
                    .SetEase(platform::Ease::Linear)
                    .SetTarget(this);
  // The new tween does not know of a pause already in force, so the pause is applied to it again.
  if (IsGamePause) TimeTweener.Pause();
}

void BattleController::OnTimeFrame(float value) {
  BattleManager* battle = battle_;
  UIBattleView* view = battleView.Get();
  if (battle == nullptr || view == nullptr) return;
  // Adding 0.9 before the cut to an integer keeps a second on show for most of its length: 29.5
  // gives 30, 29.05 gives 29. The round gets the difference to its own time, which is 0 on frames
  // where the second stays the same.
  battle->AddGameTime(static_cast<int>(value + 0.9f) - battle->GameTime);
  // The bar follows the fractional value and moves smoothly, while the label shows whole seconds.
  if (battle->AllGameTime > 0) view->RefreshTimeSlider(value / static_cast<float>(battle->AllGameTime));
  view->RefreshTime(battle->GameTime);
}

void BattleController::StopTime() {
  // Stopping a clock that does not run (the round's end after its time-up,
  // a new picture before the countdown started) ends no choice again.
  const bool running = TimeTweener.IsActive();
  TimeTweener.Kill();
  TimeTweener = {};
  if (!running) return;
  if (GameManager* game = GameManager::Instance()) game->InvokeOnSelectPlayer(false);
}

void BattleController::OnGamePause(bool isPause) {
  pauseAsked_ = isPause;
  ApplyPause();
}

void BattleController::OnActionOnHaveNetChange(bool isHaveNet) {
  IsPauseForNet = !isHaveNet;
  // Versus pauses only for the network (the robots pause a round that starts
  // offline through OnGamePause): its return resumes the round as before.
  if (isHaveNet && BattleType == ::BattleType::PVP) pauseAsked_ = false;
  ApplyPause();
}

// Either reason alone holds the clock. If the player paused and the network then drops and
// returns, pauseAsked_ is still true when playing alone and the clock stays put.
void BattleController::ApplyPause() {
  IsGamePause = pauseAsked_ || IsPauseForNet;
  if (IsGamePause)
    TimeTweener.Pause();
  else
    TimeTweener.Play();
}

// The clock is stopped before the outcome is decided, so no further frame steps the time while the
// offer is open.
void BattleController::OnTimeUp() {
  StopTime();
  RoomHost* game = RoomHost::Instance();
  if (BattleType == ::BattleType::PVP || !ShowResurrectionView) {
    if (game) game->EndGame(true);
    return;
  }
  ShowResurrectionView();
}

void BattleController::ShowPenaltyMask(bool isShow) {
  // An earlier countdown must end first, or two routines would both lower PenaltyTime.
  yieldClose.Stop();
  UIBattleView* view = battleView.Get();
  BattleManager* battle = battle_;
  if (!isShow || view == nullptr || battle == nullptr) {
    if (view) view->ShowPenalty(false);
    return;
  }
  // By the header's figures a PenaltyNum of 2 gives 2 x 10 - 5 = 15 seconds, and each further
  // penalty adds 10.
  PenaltyTime = battle->PenaltyNum * GameConfig::PenaltyAddTimeForNum - GameConfig::PenaltyTime;
  view->ShowPenalty(true);
  view->RefreshPenaltyTime(GameTool::TimeToString(PenaltyTime));
  yieldClose = routines.Start(YieldClosePenalty(), "BattleController::YieldClosePenalty");
}

// Counts one step per wait and looks the view up again after each, since it may have closed
// meanwhile. A start value of 0 or less skips the loop and lifts the mask at once.
platform::Task<void> BattleController::YieldClosePenalty() {
  while (PenaltyTime > 0) {
    co_await GameConfig::WaitForSecondsByOne();
    --PenaltyTime;
    UIBattleView* view = battleView.Get();
    if (view == nullptr) co_return;
    view->RefreshPenaltyTime(GameTool::TimeToString(PenaltyTime));
  }
  if (UIBattleView* view = battleView.Get()) view->ShowPenalty(false);
}

void BattleController::PlayPropAnimation(bool isPlay) {
  if (UIBattleView* view = battleView.Get()) view->PlayPropAnimation(isPlay);
}

void BattleController::RefreshPenaltyGauge(float value) {
  if (UIBattleView* view = battleView.Get()) view->RefreshPenaltyGauge(value);
}

void BattleController::ShowGroupMask(bool isShow) {
  if (UIBattleView* view = battleView.Get()) view->ShowGroupMask(isShow);
}

void BattleController::OnActorFind(int actorId, int levelId, int groupIndex) {
  if (UIBattleView* view = battleView.Get()) view->OnActionOnActorFind(actorId, levelId, groupIndex);
}

void BattleController::CloseView() {
  UIManager::getInstance().Close<UIBattleView>(nullptr);
}

platform::Node* BattleController::ViewNode() const {
  UIBattleView* view = battleView.Get();
  return view ? view->GetNode() : nullptr;
}

// False tells the caller that no prompt was opened, so no closing of one will follow.
bool BattleController::OpenSpecialClues() {
  if (!ShowSpecialCluesPrompt) return false;
  ShowSpecialCluesPrompt();
  return true;
}

// Finding another group leaves the hint pending. While it is, the view's OnBtnProp refuses a new
// one; -1 frees it.
void BattleController::OnGroupFound(int groupIndex) {
  if (TipGroupIndex == groupIndex) TipGroupIndex = -1;
}

// Goes through the replaceable callback, which by default leads to GetBottomMarkNode.
platform::Node* BattleController::BottomMarkNode(int groupIndex) const {
  return GetBottomMarkItem ? GetBottomMarkItem(groupIndex) : nullptr;
}

void BattleController::RefreshBottomSpecial(int groupIndex) {
  platform::Node* slot = BottomMarkNode(groupIndex);
  UIBottomMarkItem* mark = slot ? slot->GetComponent<UIBottomMarkItem>() : nullptr;
  if (mark == nullptr) return;
  LevelItem* picture = battle_ && battle_->LevelManager ? battle_->LevelManager->CurLevelItem.Get() : nullptr;
  UIFindMarkItem* found = picture ? picture->GetFindMarkItem(groupIndex, true) : nullptr;
  mark->specialIcon = found ? found->SpecialIcon() : std::string();
  mark->RefreshSpecialItem();
}
