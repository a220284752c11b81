// SearchLevelManager: the search picture of one round of a chapter's search
// game. Made by the round's battle manager for the room's chapter at the
// chapter's search difficulty: it picks the row of that level, draws the kind
// of search (names or silhouettes, 50 : 50) and loads the row's picture
// template, hidden, before the round starts. StartLevel shows it in the
// battle screen, makes the game's selection and starts the countdown.
//
//   auto search = std::make_unique<SearchLevelManager>(room, battle);   // the room's chapter
//   co_await search->LoadLevel();        // "Prefab/Level/SearchLevel/<PrefabName>.prefab"
//   search->StartLevel();                // selection made, first targets asked, clock running
//   search->OnCheckSearch(104);          // the player tapped an element of group 104
//   search->ReleaseLevelItem();          // the round is left
#pragma once

#include "battle/level/IRoundLevel.h"
#include "foundation/GameResult.h"
#include "foundation/SearchType.h"
#include "platform/routine/Task.h"
#include "platform/scene/Ref.h"

#include <memory>

namespace platform {
class Node;
}
class BattleManager;
class RoomManager;
class SearchLevel;
class SearchLevelDataItem;

class SearchLevelManager : public IRoundLevel {
 public:
  // The room's chapter at its search difficulty (RoomHooks::GetChapterDifficult).
  // Throws std::invalid_argument when the chapter has no row for that level:
  // such a chapter cannot start a search game.
  SearchLevelManager(RoomManager& room, BattleManager& battle);
  ~SearchLevelManager() override;
  SearchLevelManager(const SearchLevelManager&) = delete;
  SearchLevelManager& operator=(const SearchLevelManager&) = delete;

  platform::Ref<SearchLevel> CurLevel;
  std::shared_ptr<SearchLevelDataItem> LevelData;
  ::SearchType SearchType = ::SearchType::Text;

  void RandomSearchType();
  platform::Task<void> LoadLevel() override;
  void StartLevel() override;
  void OnCheckSearch(int groupIndex) override;
  void ReleaseLevelItem() override;

  // --- IRoundLevel ---
  // The Time of the chosen row.
  int LevelTime() const override;
  bool HasFindMarkItem(int, int) const override { return false; }
  int GetLevelDifficulty(int) const override { return 0; }
  int FindTotal() const override { return 0; }
  bool IsAllFound(int) const override { return false; }
  bool CheckGameEnd(int) override { return false; }
  void OnPlayerFind() override {}
  // The picture's result; a loss without a picture.
  GameResult SearchResult() const override;
  // How many elements the picture asks for; 0 without a picture.
  int SearchCount() const override;
  // The first element being asked for.
  platform::Node* TipTarget() const override;
  platform::Node* LevelRoot() const;

  // The room and the round this picture plays in.
  RoomManager& Room() const { return room_; }
  BattleManager& Battle() const { return battle_; }

 private:
  RoomManager& room_;
  BattleManager& battle_;
};
