// RoomFixture: a headless engine with a player profile and the few table rows
// a room reads, and StandInRound, a round in play whose clock, marks and
// difficulties the test sets and whose calls it records.
#pragma once

#include "player/PlayerStages.h"
#include "RowText.h"
#include "SpineFixture.h"
#include "battle/room/IScoreRound.h"
#include "battle/room/RoomManager.h"
#include "RoomPlayProbe.h"
#include "player/PlayerInfo.h"
#include "tables/DataModuleManger.h"
#include "tables/modules/ChapterGameDataModule.h"
#include "tables/modules/ItemDataModule.h"
#include "tables/modules/RewardPoolDataModule.h"
#include "tables/modules/SearchLevelDataModule.h"

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace room_test {

struct StandInRound : IScoreRound {
  int gameTime = 120;
  int allGameTime = 120;
  int steps = 4;
  int difficulty = 2;
  int findTotal = 6;
  std::set<std::pair<int, int>> marks;  // (level, group) shown in the pictures
  GameResult searchResult = GameResult::Win;
  std::vector<std::pair<int, int>> finds;  // (actor, group) told to the battle
  std::vector<int> gameEndChecks;
  int startLevels = 0;
  std::vector<int> offline;  // the seconds away handed to the round
  int* exits = nullptr;  // outlives the round, which the room drops on exit

  int GameTime() const override { return gameTime; }
  int AllGameTime() const override { return allGameTime; }
  int GameTimeInsertTotal() const override { return steps; }
  bool HasFindMarkItem(int levelId, int groupIndex) const override {
    return marks.contains({levelId, groupIndex});
  }
  int GetLevelDifficulty(int) const override { return difficulty; }
  int LevelFindTotal() const override { return findTotal; }
  bool IsAllFound(int findCount) const override { return findTotal > 0 && findCount == findTotal; }
  void OnActorFind(int actorId, int, int groupIndex) override { finds.emplace_back(actorId, groupIndex); }
  void CheckGameEnd(int findCount) override { gameEndChecks.push_back(findCount); }
  void OnCheckSearch(int) override {}
  GameResult SearchResult() const override { return searchResult; }
  int SearchCount() const override { return 0; }
  void BattleEnd() override {}
  void OffLine(int seconds) override { offline.push_back(seconds); }
  void StartLevel() override { ++startLevels; }
  void UseGameItem(int, int, int) override {}
  void OnBattlePause(bool) override {}
  void BattleExit(bool, bool) override {
    if (exits) ++*exits;
  }
};

// Chapter 1: game 101 costs 2 power and pays 50 gold and 1 tip on its first
// win; its search game pays reward bundle 9 (30 gold) and 40 experience.
inline constexpr int kChapter = 1;
inline constexpr int kChapterGame = 101;
inline constexpr int kLevel = 7;

class RoomFixture : public SpineFixture {
 public:
  void SetUp() override {
    SpineFixture::SetUp();
    auto& registry = DataModuleManger::getInstance();
    ItemDataModule::Rows items;
    for (int id = 0; id <= 4; ++id) {
      auto row = std::make_shared<Item_Item>();
      row->ID = id;
      row->ItemName = RowText("item" + std::to_string(id));
      items.push_back(row);
    }
    registry.Register(std::make_shared<ItemDataModule>(items));
    auto game = std::make_shared<ChapterGame_Item>();
    game->ID = kChapterGame;
    game->ChapteLevelID = kLevel;
    game->EnergyUse = 2;
    game->LvlRewardID = "1,3";
    game->LvlRewardNum = "50,1";
    registry.Register(std::make_shared<ChapterGameDataModule>(ChapterGameDataModule::Rows{game}));
    auto bundle = std::make_shared<RewardPool_Item>();
    bundle->ID = 9;
    bundle->Reward = "1,30";
    registry.Register(std::make_shared<RewardPoolDataModule>(RewardPoolDataModule::Rows{bundle}));
    registry.Register(std::make_shared<SearchLevelDataModule>(
        SearchLevelDataModule::Rows{SearchRow(1, 100), SearchRow(2, 200)}));

    player = std::make_unique<PlayerInfo>(PlayerInfo::kPlayerId, 1, "侦探");
    player->dicPlayerPackge = {{0, 5}, {1, 0}};
    RoomManager::Hooks = {};
    RoomManager::UsePlay(&play);
    PlayerStages::UsePlayerInfo(player.get());
  }

  void TearDown() override {
    RoomManager::Hooks = {};
    RoomManager::UsePlay(nullptr);
    PlayerStages::UsePlayerInfo(nullptr);
    DataModuleManger::getInstance().ClearAll();
    SpineFixture::TearDown();
  }

  static std::shared_ptr<SearchLevel_Item> SearchRow(int difficult, int levelUpExp) {
    auto row = std::make_shared<SearchLevel_Item>();
    row->ChapterID = kChapter;
    row->Difficult = difficult;
    row->AddExp = 40;
    row->LevelUpExp = levelUpExp;
    row->Reward = 9;
    return row;
  }

  // A room with a stand-in round already in play; alone, the player is in it.
  std::shared_ptr<RoomManager> MakeRoom(BattleType battleType, GameType gameType = GameType::FindLevel) {
    auto room = MakeRoomFor(battleType, gameType);
    if (battleType == BattleType::PVE) room->AddActor(*player);
    return room;
  }

  // The same without actors.
  std::shared_ptr<RoomManager> MakeRoomFor(BattleType battleType, GameType gameType = GameType::FindLevel) {
    auto room =
        std::make_shared<RoomManager>(1, kChapter, gameType == GameType::FindLevel ? kChapterGame : -1,
                                      gameType, battleType, std::vector<int>{kLevel});
    auto stand = std::make_unique<StandInRound>();
    round = stand.get();
    round->exits = &exits;
    room->SetRound(std::move(stand));
    return room;
  }

  static std::shared_ptr<ActorBattleData> Robot(int id) {
    return std::make_shared<ActorBattleData>(
        std::make_shared<ActorInfo>(id, "robot" + std::to_string(id), "head"));
  }

  std::unique_ptr<PlayerInfo> player;
  RoomPlayProbe play;  // what the rooms made in a test ask of the game
  StandInRound* round = nullptr;
  int exits = 0;
};

}  // namespace room_test
