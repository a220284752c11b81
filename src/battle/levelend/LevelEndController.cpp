/*
 * Answers the end view's questions from the weakly held room and the story tables. Each getter
 * asks for the room anew, so after its release the answers turn into fixed fallbacks instead of
 * failing. Table rows and the choice of the next game come from LevelEndTools.
 */
#include "battle/levelend/LevelEndController.h"

#include "battle/levelend/LevelEndTools.h"
#include "battle/room/RoomManager.h"
#include "foundation/ControllerManager.h"
#include "tables/modules/ChapterGameDataModule.h"

LevelEndController* LevelEndController::Current() {
  ControllerManager* registry = ControllerManager::Game();
  return registry ? registry->GetController<LevelEndController>() : nullptr;
}

int LevelEndController::ChapterId() const {
  RoomManager* room = Room();
  return room ? room->ChapterID : 0;
}

int LevelEndController::ChapterGameID() const {
  RoomManager* room = Room();
  return room ? room->ChapterGameId : 0;
}

::GameResult LevelEndController::GameResult() const {
  RoomManager* room = Room();
  return room ? room->GameResult : ::GameResult::Lose;
}

::BattleType LevelEndController::BattleType() const {
  RoomManager* room = Room();
  return room ? room->BattleType : ::BattleType::PVE;
}

int LevelEndController::FirstLevelId() const {
  RoomManager* room = Room();
  return room && !room->LevelIdArray.empty() ? room->LevelIdArray.front() : -1;
}

std::shared_ptr<ChapterGameDataItem> LevelEndController::GetCurChapterGameData() const {
  return LevelEndTools::ChapterGameRow(ChapterGameID());
}

// Without a room this asks for chapter 0.
int LevelEndController::NextChapterGameId() const {
  return LevelEndTools::GetNextChapterGame(ChapterId());
}

// Tests -1 before the lookup, because ChapterGameRow logs an error for an id without a row, and a
// finished chapter is no error.
std::shared_ptr<ChapterGameDataItem> LevelEndController::GetNextChapterGameData() const {
  const int next = NextChapterGameId();
  return next == -1 ? nullptr : LevelEndTools::ChapterGameRow(next);
}
