/*
 * Finds the running game's registered controller and decides whether the chapter's search
 * experience can still grow.
 */
#include "battle/levelend/SearchLevelEndController.h"

#include "foundation/ControllerManager.h"
#include "tables/DataModuleManger.h"
#include "tables/modules/SearchLevelDataModule.h"

SearchLevelEndController* SearchLevelEndController::Current() {
  ControllerManager* registry = ControllerManager::Game();
  return registry ? registry->GetController<SearchLevelEndController>() : nullptr;
}

bool SearchLevelEndController::IsMax() const {
  if (!CurLevelData) return false;
  const SearchLevel_Item& row = *CurLevelData->DataTemp;
  auto search = DataModuleManger::getInstance().GetDataModule<SearchLevelDataModule>();
  // A row one difficulty higher leaves room to climb, so full experience at this level is not yet
  // the maximum.
  const bool hasNext = search && search->GetData(row.ChapterID, row.Difficult + 1);
  return !hasNext && CurExp == row.LevelUpExp;
}
