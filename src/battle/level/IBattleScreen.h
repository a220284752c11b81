// IBattleScreen: the battle screen as the round's logic sees it. The round's
// find level and search picture call down into their own objects and signal
// up through this, so nothing of level/ or search/ knows the battle view.
// BattleController (battle/view/) serves it; one is made for every round and
// owned by it (the battle's IRoomPlay::MakeRound); a round without a
// screen (a tool, a test) plays on and shows nothing.
//
//   if (IBattleScreen* screen = battle.Screen()) screen->BattleTimeChange(0, false);
//   if (IBattleScreen* screen = battle.Screen()) screen->RefreshPenaltyGauge(0.4f);
#pragma once

#include "foundation/BattleType.h"
#include "platform/routine/Task.h"

namespace platform {
class Node;
}
class BattleManager;
class RoomManager;
class UIBottomSearchBase;

class IBattleScreen {
 public:
  virtual ~IBattleScreen() = default;

  // The round in play and its room while the round lives; nullptr, nullptr when it goes.
  virtual void SetRound(RoomManager* room, ::BattleManager* battle) = 0;
  virtual ::BattleManager* Battle() const = 0;

  // The battle view opens on this round, awaited until it is open.
  virtual platform::Task<void> OpenView() = 0;
  // The round's start, its countdown and its end.
  virtual void SetBattleType(::BattleType battleType) = 0;
  virtual void Register() = 0;
  virtual void UnRegister() = 0;
  virtual void RefreshUI() = 0;
  virtual void BattleEnd() = 0;
  virtual void OnChangeCurLevelItem() = 0;
  virtual void BattleTimeChange(int change, bool isReset) = 0;
  virtual void StopTime() = 0;
  virtual void OnGamePause(bool isPause) = 0;
  virtual bool IsPaused() const = 0;
  virtual void OnTimeUp() = 0;
  virtual void ShowPenaltyMask(bool isShow) = 0;

  // What the open battle view shows; nothing without one.
  // An actor found a group: the counter, and the player's hint and bottom
  // mark or a rival's flash. The round tells it before it raises ActionOnActorFind.
  virtual void OnActorFind(int actorId, int levelId, int groupIndex) = 0;
  virtual void PlayPropAnimation(bool isPlay) = 0;
  virtual void RefreshPenaltyGauge(float value) = 0;
  virtual void ShowGroupMask(bool isShow) = 0;
  virtual void CloseView() = 0;
  // The parent of the round's picture, and the layer a flying copy crosses; nullptr without a view.
  virtual platform::Node* PictureParent() const = 0;
  virtual platform::Node* ViewNode() const = 0;
  // The special-clues prompt before a first picture with special items; false when none opens.
  virtual bool OpenSpecialClues() = 0;
  // The bottom-bar mark of a group (where a special item flies to), and the clue landing in it.
  virtual platform::Node* BottomMarkNode(int groupIndex) const = 0;
  virtual void RefreshBottomSpecial(int groupIndex) = 0;
  // The search bar's slot showing the group; nullptr without a view or such a slot.
  virtual UIBottomSearchBase* GetBottomSearch(int groupIndex) const = 0;
};
