/*
 * Plays a find level's pictures one after another along a horizontal strip. LoadLevel makes them
 * hidden, in order, one step apart; StartLevel shows the first, and once the player has found all
 * groups of the current picture, NextLevelItem slides the strip and makes the next one current.
 * The battle manager hears of a new picture through OnCurLevelItemChange, at once for the first
 * and after the slide for later ones. LevelDataItemArray, levelIdArray_ and ListLevelItem share
 * one index per picture, which CurLevelIndex follows.
 */
#include "battle/level/LevelManager.h"

#include "battle/level/IBattleScreen.h"
#include "battle/level/BattleManager.h"
#include "battle/room/ActorBattleData.h"
#include "battle/room/RoomManager.h"
#include "battle/level/LevelItem.h"
#include "battle/level/LevelItemTemplate.h"
#include "battle/level/UIFindMarkItem.h"
#include "foundation/GameConfig.h"
#include "foundation/RoomHost.h"
#include "foundation/ResourcesManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/NodeTweens.h"
#include "tables/DataModuleManger.h"
#include "ui/UIManager.h"

#include <stdexcept>

namespace {

std::shared_ptr<LevelDataItem> LevelRow(int levelId) {
  auto module = DataModuleManger::getInstance().GetDataModule<LevelDataModule>();
  return module ? module->GetData(levelId) : nullptr;
}

}  // namespace

LevelManager::LevelManager(RoomManager& room, BattleManager& battle)
    : room_(room), battle_(battle), levelIdArray_(room.LevelIdArray) {
  // Missing rows are kept as null so the array stays in step with levelIdArray_; LoadLevel reads
  // the rows again and throws if one is still missing.
  for (int id : levelIdArray_) LevelDataItemArray.push_back(LevelRow(id));
}

LevelManager::~LevelManager() = default;

platform::Task<void> LevelManager::LoadLevel() {
  bool hasSpecial = false;
  for (size_t i = 0; i < levelIdArray_.size(); ++i) {
    LevelDataItemArray[i] = LevelRow(levelIdArray_[i]);
    if (!LevelDataItemArray[i])
      throw std::runtime_error("LevelManager: no Level row " + std::to_string(levelIdArray_[i]));
    const Level_Item& row = *LevelDataItemArray[i]->DataTemp;
    PrefabRef prefab = co_await LevelItemTemplate::Load(row);
    LevelItem* item = ResourcesManager::Instantiate<LevelItem>(prefab, UIManager::getInstance().UIRoot());
    if (item == nullptr)
      throw std::runtime_error("LevelManager: the picture of level " + std::to_string(row.ID) +
                               " has no LevelItem");
    item->GetNode()->Transform().ResetLocal();
    item->GetNode()->SetActive(false);
    ListLevelItem.push_back(item);
    // The picture is hidden by now, so Init does the setup itself if Awake has not run; FindTotal
    // and the special marks read below depend on that.
    item->Init(*this);
    LevelFindTotal += item->FindTotal;
    hasSpecial = hasSpecial || !item->GetSpecialFindMarkArray().empty();
  }
  if (!LevelDataItemArray.empty()) CurLevelDataItem = LevelDataItemArray.front();
  for (size_t i = 0; i < ListLevelItem.size(); ++i) {
    // Picture 0 sits at 0 and picture 2 at two steps; a later slide moves the whole strip back by
    // one step.
    if (LevelItem* item = ListLevelItem[i].Get())
      item->GetNode()->Transform().SetLocalPosition({kStripStep * static_cast<float>(i), 0, 0});
  }
  // A special item's flight draws from the public atlas: load it now, not mid-round.
  if (hasSpecial) co_await ResourcesManager::GetSpriteAtlas(GameConfig::AtlasPublic);
}

platform::Node* LevelManager::LevelRoot() const {
  IBattleScreen* screen = battle_.Screen();
  platform::Node* root = screen ? screen->PictureParent() : nullptr;
  return root ? root : UIManager::getInstance().UIRoot();
}

void LevelManager::StartLevel() {
  if (ListLevelItem.empty()) {
    platform::Log::Error("LevelManager: StartLevel without pictures");
    return;
  }
  IBattleScreen* screen = battle_.Screen();
  LevelItem* first = ListLevelItem[CurLevelIndex].Get();
  // OpenSpecialClues is tested last because calling it opens the prompt. When it opens, no picture
  // is shown here and the start waits for a later call of YieldStartLevel.
  if (room_.BattleType != BattleType::PVP && first && !first->GetSpecialFindMarkArray().empty() && screen &&
      screen->OpenSpecialClues())
    return;
  YieldStartLevel();
}

void LevelManager::YieldStartLevel() {
  if (CurLevelIndex < 0 || CurLevelIndex >= static_cast<int>(ListLevelItem.size())) {
    platform::Log::Error("LevelManager: no picture {} of {}", CurLevelIndex, ListLevelItem.size());
    return;
  }
  ChangeCurLevelItem(ListLevelItem[CurLevelIndex].Get(), false);
}

void LevelManager::ChangeCurLevelItem(LevelItem* levelItem, bool isDelay) {
  if (levelItem == nullptr) return;
  CurLevelItem = levelItem;
  platform::Node& node = *levelItem->GetNode();
  // The picture keeps its place in the strip, in the root's units: the root
  // is scaled down in versus to make room for the cards, and every picture
  // must sit where the first one does.
  if (platform::Node* root = LevelRoot()) node.SetParent(root, false);
  node.SetActive(true);
  levelItem->Init(*this);
  levelItem->EnterItem();
  const int itemId = levelItem->ItemId;
  if (!isDelay) {
    battle_.OnCurLevelItemChange(itemId);
    return;
  }
  // The wait covers the tween's delay and its duration, so the battle hears of the picture once it
  // has slid in: a delay of 0.5 s and a slide of 1 s make 1.5 s.
  routines.Start(YieldCurLevelItemChange(itemId, nextTweenDelay + nextTweenDuration), "the next picture");
}

platform::Task<void> LevelManager::YieldCurLevelItemChange(int itemId, float delay) {
  co_await platform::WaitForSeconds(delay);
  // The pictures done have slid out; the scaled-down versus root would show
  // their edge beside the current one.
  for (const auto& item : ListLevelItem)
    if (item && item.Get() != CurLevelItem.Get()) item->GetNode()->SetActive(false);
  battle_.OnCurLevelItemChange(itemId);
}

void LevelManager::AddFindMarkItem() {
  NextLevelItem();
}

void LevelManager::NextLevelItem() {
  ActorBattleData* self = room_.GetActorData(room_.PlayerId());
  LevelItem* current = CurLevelItem.Get();
  if (self == nullptr || current == nullptr) return;
  // The count is for the current picture alone; a picture of five groups holds the strip until it
  // reaches 5.
  if (self->FindCountByCurFindItem < current->FindTotal) return;
  ++CurLevelIndex;
  // After the last picture the index stays past the end and that picture stays current; ending the
  // game is left to CheckGameEnd.
  if (CurLevelIndex >= static_cast<int>(ListLevelItem.size())) return;
  // Without this reset the old count, say 5, would already satisfy a next picture of five groups,
  // and the following call would skip it.
  self->ResetFindCountByCurFindItem();
  ChangeCurLevelItem(ListLevelItem[CurLevelIndex].Get(), true);
  platform::Engine* engine = platform::Engine::Get();
  if (engine == nullptr) return;
  for (const auto& item : ListLevelItem) {
    if (!item) continue;
    platform::Node& node = *item->GetNode();
    // Read after ChangeCurLevelItem has put the new picture under the root, since the goal is one
    // step back from the present place. Hidden pictures move too, to be in line for their turn:
    // places 0, 1, 2 become -1, 0, 1 steps.
    platform::Vec3 at = node.Transform().LocalPosition();
    platform::NodeTweens::DOLocalMove(engine->Tweens(), node, {at.x - kStripStep, at.y, at.z},
                                      nextTweenDuration)
        .SetDelay(nextTweenDelay);
  }
}

void LevelManager::ReleaseLevelItem() {
  CurLevelItem = nullptr;
  for (auto it = ListLevelItem.rbegin(); it != ListLevelItem.rend(); ++it)
    if (LevelItem* item = it->Get()) platform::Destroy(item->GetNode());
  ListLevelItem.clear();
}

UIFindMarkItem* LevelManager::GetFindMarkItem(int levelId, int groupIndex) const {
  for (const auto& item : ListLevelItem)
    if (item && item->ItemId == levelId) return item->GetFindMarkItem(groupIndex, true);
  return nullptr;
}

std::shared_ptr<LevelDataItem> LevelManager::GetLevelData(int levelId) const {
  // Matched by the row's PrefabItemId, the number in the template's name, and not by the ids in
  // levelIdArray_.
  for (const auto& row : LevelDataItemArray)
    if (row && row->DataTemp->PrefabItemId == levelId) return row;
  return nullptr;
}

bool LevelManager::CheckGameEnd(int findCount) {
  if (!IsAllFound(findCount)) return false;
  // The caller gets true at once; the game itself ends a second later, in the routine.
  routines.Start(YieldEndGame(), "YieldEndGame");
  return true;
}

// Ends this round's room, and only while it is the current one: the routine
// dies with the round, so a released room is never ended by it.
platform::Task<void> LevelManager::YieldEndGame() {
  co_await platform::WaitForSeconds(1.0);
  RoomHost* rooms = RoomHost::Instance();
  if (rooms && rooms->RoomManager().get() == &room_) rooms->EndGame(true);
}

int LevelManager::LevelTime() const {
  int time = 0;
  // Rows of 60 and 90 seconds give a budget of 150; missing rows add nothing.
  for (const auto& row : LevelDataItemArray)
    if (row) time += row->DataTemp->Time;
  return time;
}

int LevelManager::GetLevelDifficulty(int levelId) const {
  std::shared_ptr<LevelDataItem> level = GetLevelData(levelId);
  return level && level->DataTemp ? level->DataTemp->Difficulty : 0;
}

void LevelManager::OnCheckSearch(int groupIndex) {
  platform::Log::Warning("LevelManager: a find level has no search group {} to check", groupIndex);
}

platform::Node* LevelManager::TipTarget() const {
  LevelItem* level = CurLevelItem.Get();
  const LevelItem::MarkPair* pair = level ? level->GetNotFindMarkItem() : nullptr;
  // Slot 1 is the second mark collected for the group, the bottom half's, so the hint points
  // there.
  if (pair == nullptr || (*pair)[1].Get() == nullptr) return nullptr;
  return (*pair)[1]->GetNode();
}
