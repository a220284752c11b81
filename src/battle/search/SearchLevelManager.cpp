/*
 * Carries one search picture from its table row to a running game. The constructor fixes the row
 * and the kind of search, LoadLevel keeps the instantiated picture in CurLevel, and StartLevel
 * hands the picture that row, that kind and this manager. Later calls look CurLevel up anew and
 * have an answer ready for when no picture is there. LoadLevel must have finished before
 * StartLevel, which otherwise logs an error and returns.
 */
#include "battle/search/SearchLevelManager.h"

#include "battle/level/BattleManager.h"
#include "battle/room/RoomManager.h"
#include "battle/search/SearchElement.h"
#include "battle/search/SearchLevel.h"
#include "battle/level/IBattleScreen.h"
#include "foundation/GameConfig.h"
#include "foundation/GameTool.h"
#include "foundation/ResourcesManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "tables/DataModuleManger.h"
#include "tables/modules/SearchLevelDataModule.h"
#include "ui/UIManager.h"

#include <stdexcept>
#include <string>

SearchLevelManager::SearchLevelManager(RoomManager& room, BattleManager& battle)
    : room_(room), battle_(battle) {
  const int chapterId = room.ChapterID;
  // With no hook set the difficulty is 1, so the chapter then needs a row for level 1.
  const int difficult =
      RoomManager::Hooks.GetChapterDifficult ? RoomManager::Hooks.GetChapterDifficult(chapterId) : 1;
  auto search = DataModuleManger::getInstance().GetDataModule<SearchLevelDataModule>();
  LevelData = search ? search->GetData(chapterId, difficult) : nullptr;
  // LoadLevel and LevelTime dereference LevelData unchecked, so a manager without a row must not
  // come into being.
  if (!LevelData)
    throw std::invalid_argument("SearchLevelManager: chapter " + std::to_string(chapterId) +
                                " has no search level " + std::to_string(difficult));
  RandomSearchType();
}

SearchLevelManager::~SearchLevelManager() = default;

void SearchLevelManager::RandomSearchType() {
  // An empty draw leaves SearchType as it was, which is Text on a new manager.
  const auto drawn = GameTool::GetListByWeight(GameConfig::DicSearchTypeWeight(), 1, false);
  if (!drawn.empty()) SearchType = drawn.begin()->first;
}

platform::Task<void> SearchLevelManager::LoadLevel() {
  const std::string prefabName = LevelData->DataTemp->PrefabName.str();
  PrefabRef prefab = co_await ResourcesManager::Load<PrefabRef>(prefabName, GameConfig::SearchLevelPath,
                                                                GameConfig::fileExtPrefabe);
  SearchLevel* level = ResourcesManager::Instantiate<SearchLevel>(prefab, UIManager::getInstance().UIRoot());
  if (level == nullptr) throw std::runtime_error("SearchLevelManager: " + prefabName + " has no SearchLevel");
  level->GetNode()->Transform().ResetLocal();
  // The picture waits hidden under the UI root until StartLevel moves it to the battle screen.
  level->GetNode()->SetActive(false);
  CurLevel = level;
}

// Looks the screen up on each call; the UI root serves when there is no screen or the screen has
// no picture parent.
platform::Node* SearchLevelManager::LevelRoot() const {
  IBattleScreen* screen = battle_.Screen();
  platform::Node* root = screen ? screen->PictureParent() : nullptr;
  return root ? root : UIManager::getInstance().UIRoot();
}

void SearchLevelManager::StartLevel() {
  SearchLevel* level = CurLevel.Get();
  if (level == nullptr) {
    platform::Log::Error("SearchLevelManager: StartLevel without a picture");
    return;
  }
  platform::Node& node = *level->GetNode();
  node.SetActive(true);
  if (platform::Node* root = LevelRoot()) node.SetParent(root, false);
  // Reset after the move, so that the zeroed local transform counts from the new parent.
  node.Transform().ResetLocal();
  level->Init(LevelData, SearchType, *this);
  // Told only after Init, so the screen finds the selection already made.
  if (IBattleScreen* screen = battle_.Screen()) screen->OnChangeCurLevelItem();
}

void SearchLevelManager::OnCheckSearch(int groupIndex) {
  if (SearchLevel* level = CurLevel.Get()) level->OnCheckSearch(groupIndex);
}

void SearchLevelManager::ReleaseLevelItem() {
  if (SearchLevel* level = CurLevel.Get()) platform::Destroy(level->GetNode());
  // Clearing the reference makes a second release do nothing and sends later queries to their
  // answers without a picture.
  CurLevel = nullptr;
}

int SearchLevelManager::LevelTime() const {
  return LevelData->DataTemp->Time;
}

GameResult SearchLevelManager::SearchResult() const {
  SearchLevel* level = CurLevel.Get();
  return level ? level->GetResult() : GameResult::Lose;
}

int SearchLevelManager::SearchCount() const {
  SearchLevel* level = CurLevel.Get();
  return level ? level->SearchCount() : 0;
}

platform::Node* SearchLevelManager::TipTarget() const {
  SearchLevel* level = CurLevel.Get();
  SearchElement* target = level ? level->GetNotSearchElement() : nullptr;
  return target ? target->GetNode() : nullptr;
}
