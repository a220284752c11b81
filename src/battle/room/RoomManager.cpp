#include "battle/room/RoomManager.h"

#include "battle/room/ScoreRules.h"
#include "foundation/EventManager.h"
#include "foundation/RoomHost.h"
#include "foundation/SavePoints.h"
#include "foundation/GameServices.h"
#include "foundation/PlayerPrefsTools.h"
#include "platform/assets/AssetLoader.h"
#include "platform/assets/PackFetch.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/routine/Waits.h"
#include "player/PlayerInfo.h"
#include "player/PlayerStages.h"
#include "tables/DataModuleManger.h"
#include "tables/TableDataError.h"
#include "tables/modules/ChapterGameDataModule.h"
#include "tables/modules/MatchLevelDataModule.h"
#include "tables/modules/SearchLevelDataModule.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

namespace {

// Clears the room's InitBattle flag when the routine ends, however it ends.
// The room's scope stops the routine before the room's members go, so the
// flag is still there when a stopped routine's frame is destroyed.
class InitBattleFlag {
 public:
  // Keeps a reference, so the flag must outlive the guard.
  explicit InitBattleFlag(bool& flag) : flag_(flag) { flag_ = true; }
  ~InitBattleFlag() { flag_ = false; }
  InitBattleFlag(const InitBattleFlag&) = delete;
  InitBattleFlag& operator=(const InitBattleFlag&) = delete;

 private:
  bool& flag_;
};

// Gives null, after logging, both when the module is not there and when the row is missing;
// callers check before reading.
std::shared_ptr<ChapterGameDataItem> ChapterGameRow(int chapterGameId) {
  auto games = DataModuleManger::getInstance().GetDataModule<ChapterGameDataModule>();
  auto row = games ? games->GetData(chapterGameId) : nullptr;
  if (!row) platform::Log::Error("RoomManager: no ChapterGame row {}", chapterGameId);
  return row;
}

// ResultSearchGame calls this before and after adding experience, since the difficulty may have
// changed in between.
std::shared_ptr<SearchLevelDataItem> SearchLevelRow(int chapterId, int difficult) {
  auto search = DataModuleManger::getInstance().GetDataModule<SearchLevelDataModule>();
  auto row = search ? search->GetData(chapterId, difficult) : nullptr;
  if (!row)
    platform::Log::Error("RoomManager: no SearchLevel row for chapter {} level {}", chapterId, difficult);
  return row;
}

}  // namespace

// --- making and finding rooms ---

std::shared_ptr<RoomManager> RoomManager::CreateRoom(
    int roomID, int chapterId, int chapterGameId, ::GameType gameType, ::BattleType battleType,
    const std::vector<std::shared_ptr<ActorBattleData>>& actors, const std::vector<int>& levelId) {
  RoomHost* game = RoomHost::Instance();
  if (game && game->RoomManager()) {
    // One room at most: the room in play stays, and no power is charged for one that is not made.
    platform::Log::Error("RoomManager: a {} room for chapter {} while a room is in play; refused",
                         battleType == ::BattleType::PVP ? "versus" : "single-player", chapterId);
    return nullptr;
  }
  auto room = std::make_shared<RoomManager>(roomID, chapterId, chapterGameId, gameType, battleType, levelId);
  if (game) game->SetRoomManager(room);
  room->routines.Start(room->InitBattle(), "InitBattle");
  if (battleType == ::BattleType::PVE) {
    if (PlayerInfo* player = Player()) room->AddActor(*player);
  } else {
    for (const auto& actor : actors) room->AddActorBattleData(actor);
  }
  return room;
}

std::string RoomManager::PackName(::BattleType battleType, int chapterId) {
  return battleType == ::BattleType::PVP ? "versus" : "chapter" + std::to_string(chapterId);
}

RoomManager* RoomManager::Current() {
  RoomHost* game = RoomHost::Instance();
  return game ? dynamic_cast<RoomManager*>(game->RoomManager().get()) : nullptr;
}

RoomManager::RoomManager(int roomId, int chapterId, int chapterGameId, ::GameType gameType,
                         ::BattleType battleType, std::vector<int> levelIdArray)
    : RoomId(roomId),
      GameType(gameType),
      ChapterID(chapterId),
      ChapterGameId(chapterGameId),
      BattleType(battleType),
      LevelIdArray(std::move(levelIdArray)) {
  PlayerInfo* player = Player();
  playerId = player ? player->ID : PlayerInfo::kPlayerId;
  if (BattleType == ::BattleType::PVE) ChargePower();
}

RoomManager::~RoomManager() {
  // Robots may outlive the room with their cards: their finds end here.
  for (const auto& [id, actor] : DicActorBattleData) actor->room = nullptr;
  // This list can hold cards that EliminateActor has taken out of the map, so the map alone is not
  // enough.
  for (const auto& actor : ListActorResult) actor->room = nullptr;
}

void RoomManager::ChargePower() {
  PlayerInfo* player = Player();
  if (player == nullptr) return;
  // Games other than find levels cost 1. A find level costs its row's EnergyUse, or 0 when the row
  // or its data is missing.
  int cost = 1;
  if (GameType == ::GameType::FindLevel) {
    auto row = ChapterGameRow(ChapterGameId);
    cost = row && row->DataTemp ? row->DataTemp->EnergyUse : 0;
  }
  // Without enough power nothing is taken: the callers check the power first.
  player->CostRes(static_cast<int>(GameItemType::Power), cost);
}

PlayerInfo* RoomManager::Player() {
  return PlayerStages::GetPlayerInfo();
}

int RoomManager::PlayerId() const {
  return playerId;
}

void RoomManager::LogEvent(const char* name, const std::string& value) {
  GameServices::Instance().LogEvent(name, value);
}

// --- actors ---

void RoomManager::AddActor(::ActorInfo& actorInfo) {
  // The card points at the profile without owning it: PlayerStages does.
  AddActorBattleData(
      std::make_shared<ActorBattleData>(std::shared_ptr<::ActorInfo>(std::shared_ptr<void>(), &actorInfo)));
}

void RoomManager::AddActorBattleData(std::shared_ptr<ActorBattleData> actor) {
  if (!actor) {
    platform::Log::Error("RoomManager: a missing actor card is not added");
    return;
  }
  // Read before the card is moved into the map, which leaves the pointer empty.
  int id = actor->ID();
  if (DicActorBattleData.contains(id)) {
    platform::Log::Error("RoomManager: actor {} is in the room already; the first card stays", id);
    return;
  }
  // Set after both checks, so a refused duplicate keeps the room it had.
  actor->room = this;
  DicActorBattleData.emplace(id, std::move(actor));
}

// The map owns the card: the pointer can dangle once the actor is eliminated or the room released.
ActorBattleData* RoomManager::GetActorData(int actorId) const {
  auto found = DicActorBattleData.find(actorId);
  return found == DicActorBattleData.end() ? nullptr : found->second.get();
}

ActorBattleData* RoomManager::GetSelfActorData() const {
  ActorBattleData* self = GetActorData(PlayerId());
  if (self == nullptr) platform::Log::Error("RoomManager: the player is not in the room");
  return self;
}

// Counts the place in the list, not the card's Rank, so it is meaningful once ResultPVP has sorted
// the list. At index 1 the result is 2; a player missing from a list of 4 gets 4.
int RoomManager::GetSelfRank() const {
  int id = PlayerId();
  auto at = std::find_if(ListActorResult.begin(), ListActorResult.end(),
                         [id](const auto& actor) { return actor->ID() == id; });
  return static_cast<int>(at == ListActorResult.end() ? ListActorResult.size()
                                                      : at - ListActorResult.begin() + 1);
}

void RoomManager::TriggerActionOnSearchElement(int actorId, int groupIndex) {
  EventManager::TriggerActionOnSearchElement(actorId, groupIndex);
}

// Sorts a copy of the pointers, so the map keeps its order. Ranks are distinct even on a tie:
// totals 30, 50, 50 get ranks 3, 1, 2.
void RoomManager::ActorSort() {
  std::vector<std::shared_ptr<ActorBattleData>> sorted;
  sorted.reserve(DicActorBattleData.size());
  for (const auto& [id, actor] : DicActorBattleData) sorted.push_back(actor);
  std::stable_sort(sorted.begin(), sorted.end(), ScoreRules::IsBetter);
  for (std::size_t i = 0; i < sorted.size(); ++i) sorted[i]->SetRank(static_cast<int>(i) + 1);
  EventManager::TriggerActionOnActorBattleRankChange();
}

// --- rounds ---

platform::Task<void> RoomManager::InitBattle() {
  InitBattleFlag running(initBattleRunning);
  if (BattleType == ::BattleType::PVP) {
    auto match = DataModuleManger::getInstance().GetDataModule<MatchLevelDataModule>();
    PlayerInfo* player = Player();
    auto levels = match ? match->GetLevelID(player ? player->RankIndex : 0, 2, LevelIdArray) : std::nullopt;
    if (levels)
      LevelIdArray = std::move(*levels);
    else
      platform::Log::Error("RoomManager: no versus levels drawn; the round keeps levels {}",
                           LevelIdArray.size());
  }
  // The round reads from its pack: in the browser it may still be on its way
  // (a chapter's loading view says why it waits, and offers a retry after
  // repeated failures; a versus round, which no view offers one for, tries
  // again itself); on a disk it is there, and no frame passes.
  if (platform::Engine* engine = platform::Engine::Get()) {
    const platform::PackFetch packs(engine->Assets().Root(), {PackName(BattleType, ChapterID)});
    if (!packs.Poll().Ready()) {
      const bool retry = BattleType == ::BattleType::PVP;
      platform::WaitUntil fetched([&packs, retry] {
        const platform::PackProgress now = packs.Poll();
        if (retry && now.state == platform::PackProgress::State::Failed) packs.Retry();
        return now.Ready();
      });
      co_await fetched;
    }
  }
  if (play_ == nullptr) {
    platform::Log::Error("RoomManager: nothing makes rounds (no IRoomPlay); room {} has none", RoomId);
    co_return;
  }
  round = co_await play_->MakeRound(*this);
}

void RoomManager::StartGame() {
  routines.Start(YieldStartGame(), "StartGame");
}

platform::Task<void> RoomManager::YieldStartGame() {
  if (initBattleRunning) {
    // A restart from an end view starts at once, while its InitBattle still loads.
    // A named wait: the compiler destroys a temporary awaiter holding captures twice.
    platform::WaitUntil initBattleDone([this] { return !initBattleRunning; });
    co_await initBattleDone;
  }
  if (round == nullptr) {
    platform::Log::Error("RoomManager: the round was not prepared; the game does not start");
    if (play_) play_->RoundNotPrepared();
    co_return;
  }
  if (BattleType == ::BattleType::PVP)
    LogEvent("Game_PVP_Enter", "");
  else if (GameType == ::GameType::FindLevel)
    LogEvent("Game_Story_Enter", std::to_string(ChapterGameId));
  ++RoundIndex;
  StartGameTime = platform::DateTime::Now();
  for (const auto& [id, actor] : DicActorBattleData) actor->Reset();
  ActorSort();
  ListActorResult.clear();
  for (const auto& [id, actor] : DicActorBattleData) ListActorResult.push_back(actor);
  PlayerPrefsTools::SetData(kPVPGameKey, std::string_view());
  if (BattleType == ::BattleType::PVP) GameServices::Instance().CloseMainView();
  if (round) co_await round->OpenScreen();
  roundRunning = true;
  if (round) round->StartLevel();
  EventManager::TriggerActionOnStartBattle();
  isBattleEnd = false;
}

void RoomManager::BattleEnd(bool isResult) {
  if (!roundRunning) {
    // The time away on a round-end board, a second time-up, the network's
    // return: a round that has ended is never ended (or scored) again.
    platform::Log::Warning("RoomManager: round {} has ended already; it is not ended again", RoundIndex);
    return;
  }
  roundRunning = false;
  if (round) round->BattleEnd();
  if (!isResult) return;
  if (GameType == ::GameType::SearchLevel)
    routines.Start(ResultSearchGame(), "ResultSearchGame");
  else if (BattleType == ::BattleType::PVP)
    ResultPVP();
  else
    routines.Start(ResultPVE(), "ResultPVE");
}

void RoomManager::ContinueGame() {
  routines.Start(YieldContinueGame(), "ContinueGame");
}

platform::Task<void> RoomManager::YieldContinueGame() {
  // The old round goes first. If InitBattle then brings no new one, YieldStartGame finds null and
  // refuses, instead of replaying the finished round. Cards and RoundIndex are kept.
  BattleManagerRelease(false, false);
  co_await InitBattle();
  co_await YieldStartGame();
}

void RoomManager::OffLine(int seconds) {
  // Only a round in play loses the time away: not the board after it, nor a round still loading.
  if (round && roundRunning) round->OffLine(seconds);
}

// --- results ---

platform::Task<void> RoomManager::ResultPVE() {
  isBattleEnd = true;
  PlayerInfo* player = Player();
  bool isComplete = player && player->IsChapterGameIdComplete(ChapterID, ChapterGameId);
  if (play_) play_->SetLevelEndComplete(*this, isComplete);
  ActorBattleData* self = GetSelfActorData();
  if (self && round && round->IsAllFound(self->FindCount)) {
    GameResult = ::GameResult::Win;
    // The profile and the story learn of the win together, so the next save
    // point writes both (they are one transaction).
    if (player) player->LevelComplete(ChapterID, ChapterGameId);
    if (Hooks.RecordChapterGameWin) Hooks.RecordChapterGameWin(ChapterID, ChapterGameId);
  } else {
    GameResult = ::GameResult::Lose;
  }
  // Paid before the view opens: the chapter game counts as complete from now
  // on, so a reward left for later would be lost if the view never opened.
  SendReward(isComplete);
  if (GameResult == ::GameResult::Win) SavePoints::SavePoint("a won chapter game");
  if (play_) co_await play_->OpenLevelEndView();
}

void RoomManager::SendReward(bool isComplete) {
  // A chapter game pays once: a loss, or a win of a game that was complete before, gives nothing.
  if (GameResult != ::GameResult::Win || isComplete) return;
  PlayerInfo* player = Player();
  auto row = ChapterGameRow(ChapterGameId);
  if (player && row) player->AddResList(row->dicReward, false);
}

void RoomManager::ResultPVP() {
  for (const auto& [id, actor] : DicActorBattleData)
    actor->RoundRewardScore = ScoreRules::RoundReward(actor->Rank);
  if (ActorBattleData* self = GetSelfActorData()) DicRoundScore[RoundIndex] = self->ScoreTotal();
  listEliminateActor.clear();
  ListActorResultTemp = ListActorResult;
  std::stable_sort(ListActorResult.begin(), ListActorResult.end(), ScoreRules::IsBetter);
  if (DicActorBattleData.size() < 3 || GetSelfRank() > 2) {
    isBattleEnd = true;
  } else {
    EliminateActor();
    EventManager::TriggerActionOnEliminateActor(listEliminateActor);
  }
  PlayerPrefsTools::SetData(kPVPGameKey, std::string_view());
  // The round is scored and the eliminated are known before anything shows it.
  if (roundEnd) roundEnd->OnRoundEnd();
}

void RoomManager::EliminateActor() {
  while (DicActorBattleData.size() >= 3) {
    // Searches from the worst place upwards and skips cards that an earlier pass erased. From a
    // ranking A, B, C, D it removes D, then C, and stops at two.
    auto last = std::find_if(ListActorResult.rbegin(), ListActorResult.rend(),
                             [this](const auto& actor) { return DicActorBattleData.contains(actor->ID()); });
    // Actors that joined after the round started are not ranked: stop rather than guess.
    if (last == ListActorResult.rend()) {
      platform::Log::Error("RoomManager: {} actors left, none of them ranked this round",
                           DicActorBattleData.size());
      return;
    }
    int id = (*last)->ID();
    (*last)->room = nullptr;
    // The card itself lives on in ListActorResult, so the ranking keeps its full length.
    DicActorBattleData.erase(id);
    listEliminateActor.push_back(id);
  }
}

platform::Task<void> RoomManager::ResultSearchGame() {
  isBattleEnd = true;
  auto difficult = [this] { return Hooks.GetChapterDifficult ? Hooks.GetChapterDifficult(ChapterID) : 1; };
  auto exp = [this] { return Hooks.GetChapterDifficultExp ? Hooks.GetChapterDifficultExp(ChapterID) : 0; };
  SearchLevelEndData end;
  end.LastExp = exp();
  end.LastLevelData = SearchLevelRow(ChapterID, difficult());
  GameResult = round ? round->SearchResult() : ::GameResult::Lose;
  if (GameResult == ::GameResult::Win && end.LastLevelData) {
    if (Hooks.AddChapterDifficultExp)
      Hooks.AddChapterDifficultExp(ChapterID, end.LastLevelData->DataTemp->AddExp);
    SendReward(*end.LastLevelData);
    SavePoints::SavePoint("a won search game");
  }
  end.CurLevelData = SearchLevelRow(ChapterID, difficult());
  end.CurExp = exp();
  end.Room = weak_from_this();
  if (play_) {
    play_->SetSearchLevelEnd(end);
    co_await play_->OpenSearchLevelEndView();
  }
}

void RoomManager::SendReward(const SearchLevelDataItem& row) {
  PlayerInfo* player = Player();
  if (player == nullptr) return;
  try {
    // A table error is caught here, so ResultSearchGame still goes on to open its end view.
    player->AddResList(row.GetReward(), false);
  } catch (const TableDataError& error) {
    platform::Log::Error("RoomManager: the search reward of chapter {} is not paid: {}", ChapterID,
                         error.what());
  }
}

// --- release ---

void RoomManager::BattleRelease(bool isShowOpera, bool isExit) {
  // Cards may be held elsewhere too, so their back pointers are cleared before the lists let go of
  // them.
  for (const auto& actor : ListActorResult) actor->room = nullptr;
  for (const auto& [id, actor] : DicActorBattleData) actor->room = nullptr;
  ListActorResult.clear();
  ListActorResultTemp.clear();
  DicActorBattleData.clear();
  BattleManagerRelease(isShowOpera, isExit);
}

void RoomManager::BattleManagerRelease(bool isShowOpera, bool isExit) {
  // BattleExit needs the round alive, so it runs before the reset. A second call finds null and
  // does nothing.
  if (round) round->BattleExit(isShowOpera, isExit);
  round.reset();
}
