// EventManager: the game's event bus. Fifteen typed events for the happenings
// of play, and one bus keyed by name whose listeners take one untyped value.
// Everything runs on the main thread; a raise runs its listeners at once, in
// subscription order (see MulticastAction.h for the subscription rules).
//
//   // typed: subscribe with a bound method so that removal finds it again
//   EventManager::ActionOnHaveNetChange.Add(GameAction<bool>::Bind(this, &RobotManager::OnNet));
//   EventManager::TriggerActionOnHaveNetChange(false);
//   EventManager::ActionOnHaveNetChange.Remove(GameAction<bool>::Bind(this, &RobotManager::OnNet));
//
//   // by name: the argument travels as std::any
//   GameEventListener onPause([](const std::any& data) { bool paused = std::any_cast<bool>(data); });
//   EventManager::Add(EventNames::APPLICATION_PAUSE, onPause);
//   EventManager::Call(EventNames::APPLICATION_PAUSE, true);
//   EventManager::Remove(EventNames::APPLICATION_PAUSE, onPause);
//
// Listeners must remove themselves before they go away: nothing clears the bus,
// and it outlives every listener, static ones included.
#pragma once

#include "foundation/GameAction.h"
#include "foundation/MulticastAction.h"

#include <any>
#include <map>
#include <string>
#include <string_view>
#include <vector>

using GameEventListener = GameAction<const std::any&>;
using GameEvent = MulticastAction<const std::any&>;

class EventManager {
  // The bus lives as long as the process and is never destroyed. Listeners
  // owned by statics of other files (the matchmaking in VersusStages)
  // remove themselves when those statics go at exit, and the order in which
  // the statics of different files are destroyed is not fixed: a bus destroyed
  // first would have them remove from freed memory.
  template <typename T>
  static T& Lasting() {
    return *new T();
  }

 public:
  EventManager() = delete;

  // --- name-keyed bus ---
  static void Add(std::string_view key, const GameEventListener& ac);
  // The key disappears with its last listener; an unknown key is ignored.
  static void Remove(std::string_view key, const GameEventListener& ac);
  static void Call(std::string_view key, const std::any& data = {});
  static bool HasKey(std::string_view key) { return mEventDic.find(key) != mEventDic.end(); }

  static inline auto& mEventDic = Lasting<std::map<std::string, GameEvent, std::less<>>>();

  // --- typed events ---
  static inline auto& ActionOnActorBattleRankChange = Lasting<MulticastAction<>>();
  static inline auto& ActionOnSearchElement = Lasting<MulticastAction<int, int>>();  // actorId, groupIndex
  static inline auto& ActionOnActorFind =
      Lasting<MulticastAction<int, int, int>>();  // actorId, levelId, groupIndex
  static inline auto& ActionOnCurLevelItemChange = Lasting<MulticastAction<int>>();  // levelId
  static inline auto& ActionOnUseGameItem =
      Lasting<MulticastAction<int, int, int>>();  // itemId, userId, targetId
  static inline auto& ActionOnResNumChanged = Lasting<MulticastAction<int, int>>();  // itemId, num
  static inline auto& ActionOnHaveNetChange = Lasting<MulticastAction<bool>>();      // isHaveNet
  static inline auto& ActionOnStartGame = Lasting<MulticastAction<>>();
  static inline auto& ActionOnBattleEnd = Lasting<MulticastAction<>>();
  static inline auto& ActionOnBattleRelease = Lasting<MulticastAction<>>();
  static inline auto& ActionOnStartBattle = Lasting<MulticastAction<>>();
  static inline auto& ActionOnEliminateActor =
      Lasting<MulticastAction<const std::vector<int>&>>();  // listActor
  static inline auto& ActionOnSelectPlayerResult =
      Lasting<MulticastAction<bool, int>>();                                    // isSelect, actorId
  static inline auto& ActionOnSelectPlayer = Lasting<MulticastAction<bool>>();  // isCanSelect
  static inline auto& ActionOnRankReward = Lasting<MulticastAction<bool>>();    // isReward

  static void TriggerActionOnActorBattleRankChange() { ActionOnActorBattleRankChange.Invoke(); }
  static void TriggerActionOnSearchElement(int actorId, int groupIndex) {
    ActionOnSearchElement.Invoke(actorId, groupIndex);
  }
  static void TriggerActionOnActorFind(int actorId, int levelId, int groupIndex) {
    ActionOnActorFind.Invoke(actorId, levelId, groupIndex);
  }
  static void TriggerActionOnCurLevelItemChange(int levelId) { ActionOnCurLevelItemChange.Invoke(levelId); }
  static void TriggerActionOnUseGameItem(int itemId, int userId, int targetId) {
    ActionOnUseGameItem.Invoke(itemId, userId, targetId);
  }
  static void TriggerActionOnResNumChanged(int itemId, int num) { ActionOnResNumChanged.Invoke(itemId, num); }
  static void TriggerActionOnHaveNetChange(bool isHaveNet) { ActionOnHaveNetChange.Invoke(isHaveNet); }
  static void TriggerActionOnStartGame() { ActionOnStartGame.Invoke(); }
  static void TriggerActionOnBattleEnd() { ActionOnBattleEnd.Invoke(); }
  static void TriggerActionOnBattleRelease() { ActionOnBattleRelease.Invoke(); }
  static void TriggerActionOnStartBattle() { ActionOnStartBattle.Invoke(); }
  static void TriggerActionOnEliminateActor(const std::vector<int>& listActor) {
    ActionOnEliminateActor.Invoke(listActor);
  }
  static void TriggerActionOnSelectPlayerResult(bool isSelect, int actorId) {
    ActionOnSelectPlayerResult.Invoke(isSelect, actorId);
  }
  static void TriggerActionOnSelectPlayer(bool isCanSelect) { ActionOnSelectPlayer.Invoke(isCanSelect); }
  static void TriggerActionOnRankReward(bool isReward) { ActionOnRankReward.Invoke(isReward); }
};
