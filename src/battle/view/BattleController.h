// BattleController: the battle's feature controller. It links the battle
// logic to the battle screen, serving the round as its IBattleScreen: one is
// made for every round and owned by it (the battle's IRoomPlay::MakeRound),
// and the round hands it itself and its room. It opens the battle view on the
// round, handing the view itself, and holds the open battle view, the parent
// of the current picture, the battle type, the pending hint group, the pause
// flag and the countdown. The countdown is a linear tween of the time left from
// GameTime down to 0 over GameTime seconds; every frame of it turns the
// value into a whole-second step of BattleManager::AddGameTime.
//
//   round->SetScreen(std::make_unique<BattleController>());  // the round owns it
//   IBattleScreen* battle = round->Screen();
//   co_await battle->OpenView();            // UIBattleView, handed this controller
//   battle->BattleTimeChange(0, false);     // restart the countdown from the time left
//   battle->BattleTimeChange(+30, false);   // the add-time item
//   battle->OnGamePause(true);              // the settings view is open
//   battle->StopTime();
//
// While a battle view is open the controller also carries out the items the
// player uses on himself: add time takes one item and adds its seconds; the
// tip takes one item and sends the view's hint to the first group of the
// picture that is not found yet.
//
//   battle->ViewOpen();                                    // the battle view opened
//   EventManager::TriggerActionOnUseGameItem(3, 1001, 1001);  // the tip, on the player
//   if (battle->TipGroupIndex != -1) ...                   // a hint is pending
#pragma once

#include "battle/level/IBattleScreen.h"
#include "foundation/ControllerBase.h"
#include "foundation/BattleType.h"
#include "platform/core/Math.h"
#include "platform/engine/RoutineScope.h"
#include "platform/routine/Task.h"
#include "platform/routine/TaskHandle.h"
#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

#include <any>
#include <functional>
#include <memory>
#include <string>

namespace platform {
class Node;
}
class ActorBattleData;
class BattleManager;
class RoomManager;
class SearchLevel;
class SearchLevelManager;
class UIBattleView;
class UIBottomSearchBase;
class ChaptersDataItem;

class BattleController : public ControllerBase, public IBattleScreen {
 public:
  BattleController() = default;
  // Goes with its round: no handler, tween, routine or view is left pointing at it.
  ~BattleController() override;
  BattleController(const BattleController&) = delete;
  BattleController& operator=(const BattleController&) = delete;

  platform::Ref<UIBattleView> battleView;
  ::BattleType BattleType = ::BattleType::PVE;
  // The room's chapter row, set for story find levels.
  std::shared_ptr<::ChaptersDataItem> ChaptersDataItem;
  platform::NodeRef LevelRoot;
  platform::Tween TimeTweener;
  int TipGroupIndex = -1;
  bool IsGamePause = false;
  bool IsPauseForBox = false;  // the pause is the open box's, and goes with it
  bool IsPauseForNet = false;  // the network is lost: the clock stands until it is back
  int PenaltyTime = 0;
  platform::TaskHandle yieldClose;

  // Alone, at time-up: the resurrection offer. Unset: the offer is taken as
  // declined and the game ends with its result.
  std::function<void()> ShowResurrectionView;
  // Alone, a first picture with special items: the special-clues prompt,
  // whose closing calls LevelManager::YieldStartLevel. Unset: no prompt.
  std::function<void()> ShowSpecialCluesPrompt;
  // The bottom-bar mark of a group, where a special item flies to; null
  // without a battle view or such a mark.
  std::function<platform::Node*(int groupIndex)> GetBottomMarkItem = [this](int groupIndex) {
    return GetBottomMarkNode(groupIndex);
  };

  // The round on screen and the room it plays in: handed by the round while
  // it lives (BattleManagerRound), so the screen asks them of nobody else;
  // both nullptr between rounds.
  void SetRound(RoomManager* room, ::BattleManager* battle) override {
    room_ = room;
    battle_ = battle;
    self_.reset();
  }
  RoomManager* Room() const { return room_; }
  ::BattleManager* Battle() const override { return battle_; }
  // The round's search game and its picture; nullptr in a find level or between rounds.
  ::SearchLevelManager* CurSearch() const;
  SearchLevel* CurSearchLevel() const;
  // Whether the actor is the player of the round's room.
  bool IsPlayer(int actorId) const;
  // The player's score card in the round's room; nullptr without one.
  ActorBattleData* Self() const;

  // UIBattleView opened on this round (the view is handed this controller).
  platform::Task<void> OpenView() override;
  void SetBattleType(::BattleType battleType) override;
  // The countdown pauses while the network is lost (from the round's start to
  // its end). Registering twice subscribes once.
  void Register() override;
  void UnRegister() override;
  // The network's loss is a pause of its own: its return resumes a round
  // alone only when nothing else (the pause box, a box that asks) holds it,
  // and a round answered while offline waits for the network. In versus the
  // network is the only pause, and its return resumes the round.
  void OnActionOnHaveNetChange(bool isHaveNet);
  // A box the player must answer (EventNames::OnPopupBoxShow) pauses a round
  // played alone while it is open, unless the round was paused already.
  void OnPopupBoxShow(const std::any& isShow);
  void RefreshUI() override;
  void SetLevelRoot(platform::Node* root) { LevelRoot = root; }
  void OnChangeCurLevelItem() override;
  void BattleEnd() override { StopTime(); }
  // Item and round-end subscriptions while a battle view is open.
  void ViewOpen();
  void ViewClose();
  void OnActionOnUseGameItem(int itemId, int user, int target);
  void OnActionOnBattleEnd() { ShowPenaltyMask(false); }
  // The tip: nothing without a battle view, without a group left to find or
  // without a tip item; otherwise one item is taken and the hint flies.
  void UseTipItem();
  platform::Node* GetBottomMarkNode(int groupIndex) const;
  // The search bar's slot showing the group; nullptr without a battle view or such a slot.
  UIBottomSearchBase* GetBottomSearch(int groupIndex) const override;

  // --- IBattleScreen: what the round's logic shows through the battle view ---
  bool IsPaused() const override { return IsGamePause; }
  void PlayPropAnimation(bool isPlay) override;
  void RefreshPenaltyGauge(float value) override;
  void ShowGroupMask(bool isShow) override;
  void CloseView() override;
  void OnActorFind(int actorId, int levelId, int groupIndex) override;
  platform::Node* PictureParent() const override { return LevelRoot.Get(); }
  platform::Node* ViewNode() const override;
  bool OpenSpecialClues() override;
  // The player found a group (the battle view is told by this controller): a
  // hint pointing at it is spent.
  void OnGroupFound(int groupIndex);
  platform::Node* BottomMarkNode(int groupIndex) const override;
  void RefreshBottomSpecial(int groupIndex) override;

  void BattleTimeChange(int change, bool isReset) override;
  // Stops the countdown; a running one also ends a pending choice of a
  // target (ActionOnSelectPlayer(false)), once.
  void StopTime() override;
  // The pause the player, a box or the robots ask for; the clock stands
  // while it or the network's loss holds it (IsGamePause).
  void OnGamePause(bool isPause) override;
  // Versus: covers the picture for PenaltyNum x 10 - 5 seconds, counting down.
  void ShowPenaltyMask(bool isShow) override;

  // Time is up: versus ends the game, alone the resurrection offer opens.
  void OnTimeUp() override;

 private:
  void OnTimeFrame(float value);
  platform::Task<void> YieldClosePenalty();

  // "pvp_" + the first picture's level id in versus, the chapter game id alone.
  std::string ItemLogValue() const;

  // IsGamePause from the asked pause and the network's.
  void ApplyPause();

  RoomManager* room_ = nullptr;
  ::BattleManager* battle_ = nullptr;
  // The player's card, found once (the room holds it for the round).
  mutable std::weak_ptr<ActorBattleData> self_;
  bool registered_ = false;
  bool viewOpen_ = false;
  bool pauseAsked_ = false;  // OnGamePause's own, apart from the network's

 public:
  // The penalty count-down and the offers it opens (resurrection, special
  // clues) go with the round's controller. The last member: stopped first.
  platform::RoutineScope routines;
};
