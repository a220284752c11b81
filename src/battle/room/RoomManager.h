// RoomManager: one game, whatever its kind: a story find level or a chapter's
// search game played alone, or a versus match against robots. It holds one
// score card per actor, the round in play, counts rounds, sorts the
// actors, pays the round reward by rank and cuts a versus field down to the
// two best, decides the result and pays its reward.
//
//   auto room = RoomManager::CreateRoom(1, chapterId, chapterGameId, GameType::FindLevel,
//                                       BattleType::PVE, {}, {levelId});   // charges power
//   room->StartGame();               // a routine; waits for a still running InitBattle
//   ...                              // finds score through ActorBattleData::AddFindCount
//   room->BattleEnd(true);           // scores: ResultPVE, ResultPVP or ResultSearchGame
//   room->ContinueGame();            // versus: the second round
//   room->BattleRelease(false, true);
//
// CreateRoom is GameManager.CreateRoom: it makes the room current, starts
// InitBattle and adds the actors (alone the player; versus the matched cards).
// Nothing of a room is persisted; GameManager saves after every release.
#pragma once

#include "battle/room/ActorBattleData.h"
#include "battle/room/IRoomPlay.h"
#include "battle/room/IRoundEnd.h"
#include "battle/room/IScoreRound.h"
#include "battle/room/RoomHooks.h"
#include "foundation/BattleType.h"
#include "foundation/GameResult.h"
#include "foundation/GameType.h"
#include "foundation/IRoomManager.h"
#include "platform/core/DateTime.h"
#include "platform/engine/RoutineScope.h"
#include "platform/routine/Task.h"
#include "platform/routine/TaskHandle.h"

#include <tsl/ordered_map.h>

#include <map>
#include <memory>
#include <vector>

class PlayerInfo;
class SearchLevelDataItem;

class RoomManager : public IRoomManager, public std::enable_shared_from_this<RoomManager> {
 public:
  static constexpr const char* kPVPGameKey = "PVPGame";
  static inline RoomHooks Hooks;
  // What the rooms made from now on ask of the game: their rounds and level
  // ends (BattleInstall::Wire hands the battle's; tests their own). nullptr:
  // a room makes no round and opens no end view.
  static void UsePlay(IRoomPlay* play) { nextPlay = play; }
  // The play in use when this room was made.
  IRoomPlay* Play() const { return play_; }

  // GameManager.CreateRoom: the new room becomes GameManager's current one,
  // InitBattle starts, and the actors come in: alone the player, versus the
  // given cards in order. While a room is in play nothing is made (nullptr,
  // an error in the log): there is one room at most.
  static std::shared_ptr<RoomManager> CreateRoom(int roomID, int chapterId, int chapterGameId,
                                                 ::GameType gameType, ::BattleType battleType,
                                                 const std::vector<std::shared_ptr<ActorBattleData>>& actors,
                                                 const std::vector<int>& levelId);
  // GameManager's current room when it is one of ours; nullptr between games.
  static RoomManager* Current();
  // The shipped pack a round reads its pictures from, as the packager names
  // it: "versus" for a versus round, else "chapter<N>" ("chapter1").
  static std::string PackName(::BattleType battleType, int chapterId);

  // Charges the power of a game played alone (see ChargePower).
  RoomManager(int roomId, int chapterId, int chapterGameId, ::GameType gameType, ::BattleType battleType,
              std::vector<int> levelIdArray);
  ~RoomManager() override;
  RoomManager(const RoomManager&) = delete;
  RoomManager& operator=(const RoomManager&) = delete;

  int RoomId = 0;
  ::GameType GameType = ::GameType::FindLevel;
  int ChapterID = 0;
  int ChapterGameId = 0;
  ::BattleType BattleType = ::BattleType::PVE;
  std::vector<int> LevelIdArray;
  platform::DateTime StartGameTime;
  tsl::ordered_map<int, std::shared_ptr<ActorBattleData>> DicActorBattleData;
  int RoundIndex = 0;
  std::map<int, int> DicRoundScore;
  std::vector<std::shared_ptr<ActorBattleData>> ListActorResult;
  std::vector<std::shared_ptr<ActorBattleData>> ListActorResultTemp;
  ::GameResult GameResult = ::GameResult::Win;
  std::vector<int> listEliminateActor;

  // --- IRoomManager ---
  ::BattleType GetBattleType() const override { return BattleType; }
  bool IsBattleEnd() const override { return isBattleEnd; }
  ::GameResult GetGameResult() const override { return GameResult; }
  // Starts YieldStartGame on the engine's routines; not waited for.
  void StartGame() override;
  // Ends the round in play; once it has ended, a second end does nothing (a warning).
  void BattleEnd(bool isResult) override;
  void BattleRelease(bool isShowOpera, bool isExit) override;
  // The time away comes off the round in play; nothing between rounds.
  void OffLine(int seconds) override;
  // From the round's start (its first picture) to its end.
  bool IsRoundRunning() const { return roundRunning; }

  // Prepares the next round; versus rounds draw two new levels first.
  platform::Task<void> InitBattle();
  // One round: scores reset, battle view open, first picture, ActionOnStartBattle.
  platform::Task<void> YieldStartGame();
  // True while an InitBattle runs.
  bool IsInitBattleRunning() const { return initBattleRunning; }

  // Adding an actor id twice is an error (logged; the first card stays).
  void AddActor(::ActorInfo& actorInfo);
  void AddActorBattleData(std::shared_ptr<ActorBattleData> actor);
  ActorBattleData* GetActorData(int actorId) const;
  void TriggerActionOnSearchElement(int actorId, int groupIndex);

  // Every actor's Rank from a best-first sort of the map (ties: map order).
  void ActorSort();
  platform::Task<void> ResultPVE();
  void ResultPVP();
  platform::Task<void> ResultSearchGame();
  // Removes the last of ListActorResult from the map until two remain.
  void EliminateActor();
  void SendReward(bool isComplete);
  void SendReward(const SearchLevelDataItem& row);
  void SetGameResult(::GameResult result) { GameResult = result; }
  void SetIsBattleEnd(bool value) { isBattleEnd = value; }
  // Versus: the battle manager goes, InitBattle is awaited, the next round starts.
  void ContinueGame();
  platform::Task<void> YieldContinueGame();
  void BattleManagerRelease(bool isShowOpera, bool isExit);

  // The player's place in ListActorResult (1 is best); the list's count when
  // the player is not in it.
  int GetSelfRank() const;
  // The player's card; nullptr (logged) when the player is not in the room.
  ActorBattleData* GetSelfActorData() const;
  // The player's id, taken from the profile when the room is made.
  int PlayerId() const;

  // The round in play, or nullptr between rounds.
  IScoreRound* Round() const { return round.get(); }
  // Puts a round in play without InitBattle (a stand-in for tests and tools).
  void SetRound(std::unique_ptr<IScoreRound> value) { round = std::move(value); }

  // Versus: the match, made with the room by matchmaking; it goes with the room.
  void SetRoundEnd(std::unique_ptr<IRoundEnd> value) { roundEnd = std::move(value); }
  IRoundEnd* RoundEnd() const { return roundEnd.get(); }

 private:
  void ChargePower();
  static PlayerInfo* Player();
  static void LogEvent(const char* name, const std::string& value);

  std::unique_ptr<IScoreRound> round;
  std::unique_ptr<IRoundEnd> roundEnd;
  int playerId = 0;
  bool isBattleEnd = false;
  bool roundRunning = false;
  bool initBattleRunning = false;
  // The room's routines (InitBattle, StartGame, results): stopped with the room.
  static inline IRoomPlay* nextPlay = nullptr;
  IRoomPlay* play_ = nextPlay;
  platform::RoutineScope routines;
};
